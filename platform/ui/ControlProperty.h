#pragma once

#include "platform/ui/VbColor.h"

#include <QMetaProperty>
#include <QVariant>
#include <optional>

class QObject;
class QWidget;

// Properties of a control as the program's rules set them by name: a library control (or any class) through
// the properties its class declares, a plain Qt widget through what stands for them in Qt: its back colour is a
// palette role (Base for edit boxes and lists, Button for push buttons, the filled Window for the rest; a label
// stays unfilled, as its back style decides), Locked is read-only.
namespace ControlProperty {
// The property the control's class declares under that name (invalid when none; never a dynamic property).
QMetaProperty declared(const QObject* control, const char* name);
// True when the control's class declares the property (never a dynamic property).
bool declares(const QObject* control, const char* name);
// Writes a property the class declares; false, and nothing written, when it has none or refuses the value.
bool setDeclared(QObject* control, const char* name, const QVariant& value);

OleColor backColor(const QWidget* control);
bool setBackColor(QWidget* control, OleColor color);
bool setForeColor(QWidget* control, OleColor color);

// Read-only for the user; none for a control that cannot be locked.
std::optional<bool> locked(const QWidget* control);
bool setLocked(QWidget* control, bool on);
} // namespace ControlProperty
