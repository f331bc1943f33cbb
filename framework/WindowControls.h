#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;
class ZirbButton;

// The controls that windows place by name, caption and place (in pixels), as a form designer would.
QLabel* placeLabel(const QString& name, const QString& caption, const QRect& place, QWidget* parent);
ZirbButton* placeButton(const QString& name, const QString& caption, const QRect& place, QWidget* parent);
