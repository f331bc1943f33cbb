/*
 * Reads and writes the text of a control, first through a Text property its class declares and
 * otherwise through the matching Qt widget's own calls. read and write test the same Qt classes in
 * the same order. A declared Text that is readable but not writable is read through the property
 * but written through the Qt casts.
 */
#include "platform/ui/ControlText.h"

#include "platform/ui/ControlProperty.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ControlText {

std::optional<QString> read(const QWidget* control) {
    if (!control)
        return std::nullopt;
    // Only declared properties count, since declared looks at the meta-object alone.
    if (const QMetaProperty property = ControlProperty::declared(control, "Text"); property.isReadable())
        return property.read(control).toString();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(control))
        return edit->toPlainText();
    // A QTextEdit's content is read as plain text, so its formatting is lost on a read-then-write
    // round trip.
    if (auto* edit = qobject_cast<const QTextEdit*>(control))
        return edit->toPlainText();
    // A non-editable combo box also gives its current item's text, which is empty when nothing is
    // selected.
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* grid = qobject_cast<const FlexGrid*>(control))
        return grid->text();
    return std::nullopt;
}

bool write(QWidget* control, const QString& text) {
    if (!control)
        return false;
    // For a declared Text, write's own answer is returned, false when it refuses the value.
    if (const QMetaProperty property = ControlProperty::declared(control, "Text"); property.isWritable())
        return property.write(control, text);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
        return true;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
        edit->setPlainText(text);
        return true;
    }
    if (auto* edit = qobject_cast<QTextEdit*>(control)) {
        edit->setPlainText(text);
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A list-style combo box takes only a text of its list.
        if (combo->isEditable()) {
            combo->setEditText(text);
            return true;
        }
        // MatchFixedString compares the whole text without regard to case, so "ja" selects an item
        // "Ja". No match leaves the current item as it is.
        const int row = combo->findText(text, Qt::MatchFixedString);
        if (row < 0)
            return false;
        combo->setCurrentIndex(row);
        return true;
    }
    if (auto* grid = qobject_cast<FlexGrid*>(control)) {
        grid->setText(text);
        return true;
    }
    return false;
}

QWidget* focused() {
    // This is the application-wide focus widget, which may be an inner part such as a spin box's
    // editor rather than the control itself.
    return QApplication::focusWidget();
}

} // namespace ControlText
