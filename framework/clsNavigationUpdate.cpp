// What a save takes from the window's bound controls, and whether another workstation changed it meanwhile.
#include "framework/clsNavigation.h"

#include "controls/ZirbDrop.h"
#include "core/mdlMeldingen.h"
#include "framework/FieldText.h"
#include "framework/RichTextBox.h"
#include "platform/db/RecordSet.h"
#include "platform/db/RecordSetEditor.h"
#include "platform/ui/ControlKind.h"
#include "platform/ui/ControlTag.h"
#include "platform/ui/ControlText.h"

#include <QCheckBox>
#include <QWidget>

namespace {
// A drop-down's chosen key as its field takes it; Null for no choice.
Variant chosenKey(const QVariant& recordIndex) {
    // Spaces are trimmed before the check. For example, " 12" gives 12.0, "0" or blank gives Null
    // (no choice), and "AB" stays as text.
    const QString text = recordIndex.toString().trimmed();
    if (text.isEmpty())
        return Variant::null();
    bool number = false;
    const double key = text.toDouble(&number);
    if (number)
        return key == 0 ? Variant::null() : Variant(key);
    return Variant(text);
}
} // namespace

// A false result means the control offers nothing to store. For a text box this includes text that
// FieldText::stored refuses for the field.
bool clsNavigation::valueToStore(const Bound& bound, Variant& value) const {
    QWidget* control = bound.control;
    const Field& field = m_rsNav->fields().at(bound.field);
    switch (controlKind(control)) {
    case ControlKind::TextBox:
    case ControlKind::ZirbText: {
        const std::optional<Variant> typed = FieldText::stored(field, ControlText::read(control).value_or(QString()),
                                                               ControlTag::of(control).has(ControlTag::Tijd));
        if (!typed)
            return false;
        value = *typed;
        return true;
    }
    case ControlKind::RichTextBox:
        if (auto* memo = qobject_cast<const RichTextBox*>(control)) {
            value = Variant(memo->textRtf());
            return true;
        }
        return false;
    case ControlKind::CheckBox: {
        const bool ticked = static_cast<const QCheckBox*>(control)->checkState() == Qt::Checked;
        // For example, a ticked box stores "X" in a Unicode text field, true in a Boolean field,
        // and true in any other field; unticked gives Null in the first and last cases and false
        // in a Boolean field.
        if (FieldText::isUnicodeText(field))
            value = ticked ? Variant("X") : Variant::null();
        else if (field.type == AdoType::Boolean)
            value = Variant(ticked); // a Yes/No column holds -1 or 0, never Null
        else
            value = ticked ? Variant(true) : Variant::null();
        return true;
    }
    case ControlKind::ZirbDrop: {
        auto* drop = static_cast<const ZirbDrop*>(control);
        if (drop->firstColumnIndex()) {
            value = chosenKey(drop->recordIndex());
        } else {
            const QString text = drop->text();
            value = text.isEmpty() ? Variant::null() : Variant(text);
        }
        return true;
    }
    default:
        return false;
    }
}

// Only the first refused text control is reported in refused. A control of another kind that
// yields no value is passed over silently.
QList<clsNavigation::Typed> clsNavigation::typedValues(QWidget*& refused) const {
    refused = nullptr;
    QList<Typed> typed;
    if (!m_rsNav)
        return typed;
    // A stored row takes only what was changed here, so that another workstation's changes to the other fields
    // stay; a new row takes everything.
    for (const Bound& bound : boundControls()) {
        if (!m_newRecord && !changedSinceShown(bound.control))
            continue;
        if (Variant value; valueToStore(bound, value)) {
            typed.append({bound.control, bound.field, value});
            continue;
        }
        const ControlKind kind = controlKind(bound.control);
        // Values that are accepted are still collected after a refusal, so the caller must check
        // refused before storing them.
        if (!refused && (kind == ControlKind::TextBox || kind == ControlKind::ZirbText))
            refused = bound.control;
    }
    return typed;
}

// The field-specific refusal message is returned for a bound control. Any other control gets the
// general message about invalid characters.
QString clsNavigation::refusalOf(const QWidget* refused) const {
    for (const Bound& bound : boundControls())
        if (bound.control == refused)
            return FieldText::refusal(m_rsNav->fields().at(bound.field),
                                      ControlText::read(bound.control).value_or(QString()),
                                      ControlTag::of(bound.control).has(ControlTag::Tijd));
    return g_sMsgOngeldigeTekens;
}

// This compares the row as stored now with the copy taken when the window was filled. A field
// changed by someone else counts as a conflict unless it now holds the value this save would
// write.
bool clsNavigation::conflictsWithStored(const QList<Typed>& typed) const {
    if (m_newRecord || !m_rsNav || m_shownRow.empty())
        return false;
    for (const Typed& mine : typed) {
        // A field beyond the copied row cannot be compared and is not counted as a conflict.
        if (size_t(mine.field) >= m_shownRow.size())
            continue;
        const Variant stored = m_rsNav->value(mine.field);
        if (stored == m_shownRow[size_t(mine.field)])
            continue; // nobody else changed it
        // Both changed it to the same value: nothing is lost.
        if (Variant converted;
            RecordSetEditor::convert(m_rsNav->fields().at(mine.field), mine.value, converted) && converted == stored)
            continue;
        return true;
    }
    if (!m_ownChanges)
        return false;
    for (const OwnChange& change : m_ownChanges()) {
        // Own changes carry their own shown value, and a field name the recordset lacks is
        // skipped.
        const int field = m_rsNav->fieldIndex(change.field);
        if (field < 0)
            continue;
        const Variant stored = m_rsNav->value(field);
        Variant converted;
        if (stored == change.shown ||
            (RecordSetEditor::convert(m_rsNav->fields().at(field), change.wanted, converted) && converted == stored))
            continue;
        return true;
    }
    return false;
}
