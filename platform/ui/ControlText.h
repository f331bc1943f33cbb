#pragma once

#include <QString>
#include <optional>

class QWidget;

// The Text of a control as the program reads and writes it: a control's own Text property where it has one
// (the library controls), else the text of Qt's edit boxes, editable combo boxes and grids. Controls without
// a text (labels, buttons, check boxes, lists) give none and take none.
namespace ControlText {
std::optional<QString> read(const QWidget* control);
// False when the control has no text to set.
bool write(QWidget* control, const QString& text);
// The control that has the keyboard focus; null when none has.
QWidget* focused();
} // namespace ControlText
