#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QWidget;
class ZirbButton;

// The controls of the label windows as they are designed: white bold captions and buttons in the designer's
// font, before the framework object gives them the theme.
namespace LabelWindowControls {
QLabel* whiteLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place);
ZirbButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& place);
} // namespace LabelWindowControls
