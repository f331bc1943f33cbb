#pragma once

#include "mainwindow/MenuIcons.h"

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;
class ZirbButton;

// The controls of the address-list pane as its parts make them: each named, placed in pixels from the pane's top
// left corner, in the look the pane's design gives them.
namespace PaneControls {
template <typename T> T* named(T* widget, const char* name, const QRect& place) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(place);
    return widget;
}

// A caption on one line, left and centred in its height.
QLabel* label(QWidget* pane, const char* name, const QString& caption, const QRect& place);
// A button with its caption in MS Sans Serif 8.25, no picture.
ZirbButton* button(QWidget* pane, const char* name, const QString& caption, const QRect& place);
// A button with a picture alone, its meaning in its tool tip.
ZirbButton* imageButton(QWidget* pane, const char* name, MenuIcons::ListButton picture, const QString& tip,
                        const QRect& place);

// Places the control at that left edge and width in twips, keeping its top and height.
void place(QWidget* widget, int left, int width);
// Moves the control that many twips to the left of where the pane's design placed it.
void shiftLeft(QWidget* widget, int twips);
} // namespace PaneControls
