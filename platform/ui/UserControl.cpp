/*
 * Gives a control its container's font, or the application font when it has no parent, and its
 * window handle cut to 32 bits.
 */
#include "platform/ui/UserControl.h"

#include <QApplication>

UserControl::UserControl(QWidget* parent) : QWidget(parent) {}

UserControl::~UserControl() = default;

QFont UserControl::ambientFont() const {
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

qint32 UserControl::windowHandle32() const {
    return qint32(const_cast<UserControl*>(this)->winId());
}

#include "moc_UserControl.cpp"
