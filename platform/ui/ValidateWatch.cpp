/*
 * Emits Validate when the application's focus moves from a widget the control owns to one it does
 * not own. Owned means the control itself, a widget below it in the parent chain, or a widget that
 * controlOf maps back to it.
 */
#include "platform/ui/ValidateWatch.h"

#include "platform/ui/ControlCollection.h"

#include <QApplication>
#include <QWidget>

ValidateWatch::ValidateWatch(QWidget* control, QObject* parent) : QObject(parent), m_control(control) {
    connect(qApp, &QApplication::focusChanged, this, &ValidateWatch::focusChanged);
}

ValidateWatch::~ValidateWatch() = default;

bool ValidateWatch::owns(const QWidget* widget) const {
    if (!m_control || !widget)
        return false;
    // A pop-up's parent chain leads back to the control that opened it.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == m_control)
            return true;
    // A widget outside the control's parent chain still counts when controlOf gives the control.
    return controlOf(const_cast<QWidget*>(widget)) == m_control;
}

void ValidateWatch::focusChanged(QWidget* old, QWidget* now) {
    // A null side means the focus came from or went to no widget of the program, such as when a
    // window loses the activation; that is no leaving.
    if (!now || !old)
        return;
    if (owns(old) && !owns(now))
        emit Validate();
}

#include "moc_ValidateWatch.cpp"
