/*
 * Reads and writes the colours and Locked state of a control. A property the control's class
 * declares is preferred; otherwise the matching Qt setting is used. declared looks the name up in
 * the meta-object, so dynamic properties set with setProperty are never consulted. For plain
 * widgets, backRole picks the palette role that shows the back colour and foreRole pairs a text
 * role with it. setRole converts the OLE colour against the widget's current palette before
 * storing it.
 */
#include "platform/ui/ControlProperty.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>

namespace {
// Edit boxes and lists show their back colour in Base; push buttons in Button; the rest in Window.
QPalette::ColorRole backRole(const QWidget* w) {
    // Scroll areas with a drawn viewport, such as text edits and item views, paint their content
    // in Base. QScrollArea is excluded, since it shows its child widget over the Window
    // background.
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QComboBox*>(w) ||
        (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w)))
        return QPalette::Base;
    // Check boxes and radio buttons draw no button face, so their back colour is the Window behind
    // them.
    if (qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QCheckBox*>(w) &&
        !qobject_cast<const QRadioButton*>(w))
        return QPalette::Button;
    return QPalette::Window;
}

QPalette::ColorRole foreRole(const QWidget* w) {
    switch (backRole(w)) {
    case QPalette::Base:
        return QPalette::Text;
    case QPalette::Button:
        return QPalette::ButtonText;
    default:
        return QPalette::WindowText;
    }
}

void setRole(QWidget* w, QPalette::ColorRole role, OleColor color) {
    QPalette palette = w->palette();
    palette.setColor(role, vbColorToQColor(color, palette));
    w->setPalette(palette);
}
} // namespace

namespace ControlProperty {

QMetaProperty declared(const QObject* control, const char* name) {
    if (!control)
        return {};
    // indexOfProperty also finds properties that base classes declare.
    const int index = control->metaObject()->indexOfProperty(name);
    return index >= 0 ? control->metaObject()->property(index) : QMetaProperty();
}

bool declares(const QObject* control, const char* name) {
    return declared(control, name).isValid();
}

bool setDeclared(QObject* control, const char* name, const QVariant& value) {
    const QMetaProperty property = declared(control, name);
    // isWritable is false for an invalid property, so a missing name writes nothing; write may
    // still refuse a value it cannot convert.
    return property.isWritable() && property.write(control, value);
}

OleColor backColor(const QWidget* control) {
    if (!control)
        return 0;
    // A declared BackColor is read as an unsigned number; a null control gives 0.
    if (const QMetaProperty property = declared(control, "BackColor"); property.isReadable())
        return OleColor(property.read(control).toUInt());
    // A plain widget reports the palette colour of its back role, converted to an OLE colour.
    return qColorToVbColor(control->palette().color(backRole(control)));
}

bool setBackColor(QWidget* control, OleColor color) {
    if (!control)
        return false;
    // A declared BackColor gets the value as an OleColor variant, and the palette is left alone.
    if (declares(control, "BackColor"))
        return setDeclared(control, "BackColor", QVariant::fromValue(color));
    const QPalette::ColorRole role = backRole(control);
    setRole(control, role, color);
    // A Window-role colour shows only when the widget fills its background. Labels stay unfilled
    // so their back style decides.
    if (role == QPalette::Window && !qobject_cast<QLabel*>(control))
        control->setAutoFillBackground(true);
    return true;
}

bool setForeColor(QWidget* control, OleColor color) {
    if (!control)
        return false;
    if (declares(control, "ForeColor"))
        return setDeclared(control, "ForeColor", QVariant::fromValue(color));
    // The text role follows the back role: Text with Base, ButtonText with Button, WindowText
    // otherwise.
    setRole(control, foreRole(control), color);
    return true;
}

// A null control gives none: declared is invalid and every cast yields null.
std::optional<bool> locked(const QWidget* control) {
    if (const QMetaProperty property = declared(control, "Locked"); property.isReadable())
        return property.read(control).toBool();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->isReadOnly();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(control))
        return edit->isReadOnly();
    if (auto* edit = qobject_cast<const QTextEdit*>(control))
        return edit->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return spin->isReadOnly();
    return std::nullopt;
}

// False for a control that cannot be locked, null included. For a declared Locked, the result is
// what setDeclared reports.
bool setLocked(QWidget* control, bool on) {
    if (declares(control, "Locked"))
        return setDeclared(control, "Locked", on);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setReadOnly(on);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        edit->setReadOnly(on);
    else if (auto* edit = qobject_cast<QTextEdit*>(control))
        edit->setReadOnly(on);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
        spin->setReadOnly(on);
    else
        return false;
    return true;
}

} // namespace ControlProperty
