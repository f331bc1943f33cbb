#pragma once

#include "records/CardIcons.h"

#include <QRect>
#include <QString>

class QPlainTextEdit;
class QWidget;
class ZirbButton;
class ZirbText;

// The controls that the address card, its panels and its child cards place by name and place (in pixels).
namespace CardControls {
// A button that shows its caption only; the tip when one is given.
ZirbButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                   const QString& tip = QString());
// A button that shows the picture only, its meaning in its tip.
ZirbButton* imageButton(QWidget* parent, const char* name, CardIcons::Picture picture, const QRect& place,
                        const QString& tip);
// A one-line input that the navigator fills and saves by its tag ("|column|" and the markers).
ZirbText* input(QWidget* parent, const char* name, const QString& tag, const QRect& place);
// A text of several lines, its vertical scroll bar always shown, filled and saved by its tag.
QPlainTextEdit* memo(QWidget* parent, const char* name, const QString& tag, const QRect& place);
} // namespace CardControls
