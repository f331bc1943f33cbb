#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;
class ZirbButton;

// The font windows are designed in, MS Sans Serif 8.25, plain or bold.
QFont designFont(bool bold);

// The controls that windows place by name, caption and place (in pixels), as a form designer would.
QLabel* placeLabel(const QString& name, const QString& caption, const QRect& place, QWidget* parent);
ZirbButton* placeButton(const QString& name, const QString& caption, const QRect& place, QWidget* parent);

// The picture buttons of windows that move items between two lists and up or down in one: one or two arrow heads
// pointing where the items go, the button's meaning in its tool tip.
enum class Arrow { Right, DoubleRight, Left, DoubleLeft, Up, Down };
ZirbButton* placeArrowButton(const QString& name, Arrow arrow, const QString& tip, const QRect& place, QWidget* parent);
