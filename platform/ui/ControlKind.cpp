/*
 * Classifies a widget as one ControlKind by testing types in a fixed order, and derives two
 * answers from that kind. Library controls are matched first by class name through Qt's
 * meta-object inheritance. Then come the program's own widget classes, then Qt's widget classes.
 * The first match wins, so the order settles overlaps. isLibraryControl and isMultiLine both go
 * through controlKind, so changing the classifier changes them too.
 */
#include "platform/ui/ControlKind.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Line.h"
#include "platform/ui/Shape.h"
#include "platform/ui/UserControl.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTreeView>

namespace {
// Pairs a meta-object class name with its kind; matching by name needs no header of the library.
struct LibraryClass {
    const char* className;
    ControlKind kind;
};
// The library controls the rules name, known by class name; any other control of a library is a UserControl.
constexpr LibraryClass kLibraryClasses[] = {
    {"ZirbText", ControlKind::ZirbText},
    {"ZirbDrop", ControlKind::ZirbDrop},
    {"ZirbButton", ControlKind::ZirbButton},
    {"ZirbFlexPager", ControlKind::ZirbFlexPager},
    {"ZirbPrintPreview", ControlKind::ZirbPrintPreview},
};

// A widget of exactly this class, not a subclass with a purpose of its own.
bool isPlain(const QWidget* widget, const QMetaObject& meta) {
    // Compares meta-objects exactly, so a subclass of QWidget or QFrame, such as a QGroupBox or a
    // QLabel, does not match.
    return widget->metaObject() == &meta;
}

bool holdsWidgets(const QWidget* widget) {
    // Only direct child widgets count, so an empty plain QWidget is Other, not PictureBox.
    return widget->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}
} // namespace

ControlKind controlKind(const QWidget* widget) {
    if (!widget)
        return ControlKind::Other;
    // inherits also matches a Q_OBJECT subclass of a listed class, which therefore gets the same
    // kind. The first entry that matches is taken.
    for (const LibraryClass& library : kLibraryClasses)
        if (widget->inherits(library.className))
            return library.kind;
    // Tested after the named classes, so a named library control keeps its own kind even if it
    // derives from UserControl.
    if (qobject_cast<const UserControl*>(widget))
        return ControlKind::OtherLibraryControl;
    if (qobject_cast<const Line*>(widget))
        return ControlKind::Line;
    if (qobject_cast<const Shape*>(widget))
        return ControlKind::Shape;
    if (qobject_cast<const QLabel*>(widget))
        return ControlKind::Label;
    // QPlainTextEdit does not derive from QTextEdit, so it reads as TextBox while a QTextEdit
    // reads as RichTextBox.
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget))
        return ControlKind::TextBox;
    if (qobject_cast<const QTextEdit*>(widget))
        return ControlKind::RichTextBox;
    if (qobject_cast<const QCheckBox*>(widget))
        return ControlKind::CheckBox;
    if (qobject_cast<const QRadioButton*>(widget))
        return ControlKind::OptionButton;
    if (qobject_cast<const QPushButton*>(widget))
        return ControlKind::CommandButton;
    if (qobject_cast<const QComboBox*>(widget))
        return ControlKind::ComboBox;
    // FlexGrid is tested before the item views, so it is never taken for a list even if it derives
    // from one.
    if (qobject_cast<const FlexGrid*>(widget))
        return ControlKind::MSHFlexGrid;
    // A tree view, QTreeWidget included, reads as ListView; a list view, QListWidget included,
    // reads as ListBox.
    if (qobject_cast<const QTreeView*>(widget))
        return ControlKind::ListView;
    if (qobject_cast<const QListView*>(widget))
        return ControlKind::ListBox;
    if (auto* bar = qobject_cast<const QScrollBar*>(widget))
        return bar->orientation() == Qt::Vertical ? ControlKind::VScrollBar : ControlKind::HScrollBar;
    if (qobject_cast<const QCalendarWidget*>(widget))
        return ControlKind::MonthView;
    if (qobject_cast<const QGroupBox*>(widget))
        return ControlKind::Frame;
    // Reached only when no class above matches. A plain QWidget or QFrame that holds child widgets
    // reads as PictureBox; for example, a QFrame holding two buttons.
    if ((isPlain(widget, QWidget::staticMetaObject) || isPlain(widget, QFrame::staticMetaObject)) &&
        holdsWidgets(widget))
        return ControlKind::PictureBox;
    return ControlKind::Other;
}

bool isLibraryControl(const QWidget* widget) {
    switch (controlKind(widget)) {
    case ControlKind::ZirbText:
    case ControlKind::ZirbDrop:
    case ControlKind::ZirbButton:
    case ControlKind::ZirbFlexPager:
    case ControlKind::ZirbPrintPreview:
    case ControlKind::OtherLibraryControl:
        return true;
    default:
        return false;
    }
}

// Qt's text edits always count as multi-line and a QLineEdit never does. A library control without
// a MultiLine property reads as false, since an invalid QVariant converts to false.
bool isMultiLine(const QWidget* widget) {
    if (qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget))
        return true;
    if (isLibraryControl(widget))
        return widget->property("MultiLine").toBool();
    return false;
}
