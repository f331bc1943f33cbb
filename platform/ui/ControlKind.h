#pragma once

#include <QMetaType>

class QWidget;

// The kinds of control that the program's rules name (formatting, resizing, translation, undo), each Qt widget
// mapped to one of them by a single classifier, so that every rule reads a widget the same way.
enum class ControlKind {
    Other,
    Label,
    TextBox, // single- or multi-line plain text: see isMultiLine
    RichTextBox,
    CommandButton,
    CheckBox,
    OptionButton,
    ComboBox,
    ListBox,
    ListView,
    MSHFlexGrid,
    Frame,
    PictureBox,
    VScrollBar,
    HScrollBar,
    MonthView,
    Line,
    Shape,
    // The control libraries' controls, known by class name.
    ZirbText,
    ZirbDrop,
    ZirbButton,
    ZirbFlexPager,
    ZirbPrintPreview,
    OtherLibraryControl,
};

ControlKind controlKind(const QWidget* widget);

// A control of a control library: a unit whose inner widgets are its own, never controls of the window.
bool isLibraryControl(const QWidget* widget);

// A text box that holds several lines (a library control answers through its MultiLine property).
bool isMultiLine(const QWidget* widget);

Q_DECLARE_METATYPE(ControlKind)
