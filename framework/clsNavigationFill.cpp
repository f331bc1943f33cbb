// Filling the window from the current row, and the drop-down key lookup.
#include "framework/clsNavigation.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "core/DeletedRows.h"
#include "core/SqlHelpers.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "framework/FieldText.h"
#include "framework/FormTranslation.h"
#include "framework/RichTextBox.h"
#include "framework/WindowHandovers.h"
#include "platform/db/Connection.h"
#include "platform/db/ForwardCursor.h"
#include "platform/db/RecordSet.h"
#include "platform/db/SqlClauses.h"
#include "platform/db/SqlText.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/ControlKind.h"
#include "platform/ui/ControlProperty.h"
#include "platform/ui/ControlTag.h"
#include "platform/ui/ControlText.h"
#include "platform/ui/RedrawLock.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QWidget>
#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcNavigation)

namespace {
// The pager and the flex grid are left as they are when the window is emptied for a missing row.
bool isGrid(ControlKind kind) {
    return kind == ControlKind::ZirbFlexPager || kind == ControlKind::MSHFlexGrid;
}

// What cannot be saved cannot be changed: a control is locked without the right to edit.
void lockByRight(QWidget* control, ControlKind kind, bool mayEdit) {
    // The pager is never locked or unlocked here, and a control tagged Locked keeps its state
    // whatever the user's rights are.
    if (kind == ControlKind::ZirbFlexPager || ControlTag::of(control).has(ControlTag::Locked))
        return;
    ControlProperty::setLocked(control, !mayEdit);
    // A check box is also enabled or disabled to follow the right.
    if (kind == ControlKind::CheckBox)
        control->setEnabled(mayEdit);
}

// What a bound control shows, in one text: enough to tell whether the user changed it.
QString shownState(const QWidget* control) {
    // The result is compared only with another result of this function, so each kind of control
    // just needs a stable text for the same shown state.
    switch (controlKind(control)) {
    case ControlKind::CheckBox:
        // This gives the Qt check state as a number, for example "2" for Qt::Checked, so a
        // partially checked box also counts as a different state.
        return QString::number(static_cast<const QCheckBox*>(control)->checkState());
    case ControlKind::RichTextBox:
        if (auto* memo = qobject_cast<const RichTextBox*>(control))
            return memo->textRtf();
        // A control of this kind that is not a RichTextBox falls through to the plain text read
        // below.
        break;
    case ControlKind::ZirbDrop: {
        // A drop-down without a key column shows and stores its text alone: a key it took on the way (a row the
        // list stood on, a value refused and put back) is no change.
        auto* drop = static_cast<const ZirbDrop*>(control);
        // With a key column the text and the key are joined with the 0x1f separator. For example,
        // text "Noord" with key 12 gives "Noord", 0x1f, "12", so choosing another row with the
        // same text still counts as a change.
        return drop->firstColumnIndex() ? drop->text() + QChar(0x1f) + drop->recordIndex().toString() : drop->text();
    }
    default:
        break;
    }
    return ControlText::read(control).value_or(QString());
}

// A key as the drop-downs keep it: a whole number as such.
QVariant keyValue(double key) {
    // A whole number below 9e15 in magnitude becomes a qlonglong, so 12.0 is kept as 12, while
    // 12.5, or a whole number too large to convert, stays a double.
    return key == std::floor(key) && std::fabs(key) < 9e15 ? QVariant(qlonglong(key)) : QVariant(key);
}
} // namespace

// This calls fill and discards its result.
void clsNavigation::FillForm() {
    fill();
}

// The result holds every tagged control whose binding names a field of the navigation recordset,
// in the window's order of controls. Tags naming an unknown field are skipped, and the result is
// empty without a recordset or a window.
QList<clsNavigation::Bound> clsNavigation::boundControls() const {
    QList<Bound> bound;
    if (!m_rsNav || !m_form)
        return bound;
    for (QWidget* control : controlsInOrder(m_form)) {
        const std::optional<QString> field = ControlTag::of(control).binding();
        if (!field)
            continue;
        if (const int index = m_rsNav->fieldIndex(*field); index >= 0)
            bound.append({control, index});
    }
    return bound;
}

// The guard lets the result be false when this navigator is deleted during the calls below, such
// as a detail load or the window's handler.
bool clsNavigation::fill() {
    QPointer<clsNavigation> self(this);
    bool rowThere = true;
    if (m_form) {
        RedrawLock lock(m_form);
        // User changes are read before the controls are overwritten, and only while
        // keepsUserChanges holds for the current SQL.
        const QList<UserChange> kept = keepsUserChanges() ? userChanges() : QList<UserChange>();
        // The window shows the row as it is stored now; a delete after this read is in the book's record of them.
        if (Connection* db = m_rsNav ? connection() : nullptr)
            m_readMark = DeletedRows::mark(*db);
        // Resync re-reads the current row. Only a failure of kind RowDeleted marks the row as
        // gone; other failures leave rowThere true and the window is filled from the row as it
        // was.
        if (m_rsNav && !m_rsNav->eof() && !m_rsNav->resync())
            rowThere = m_rsNav->lastErrorKind() != RecordSet::ErrorKind::RowDeleted;
        const bool noRow = !m_rsNav || m_rsNav->bof() || m_rsNav->eof();
        const bool mayEdit = userMay(&clsUser::bEdit);
        for (QWidget* control : controlsInOrder(m_form)) {
            const ControlKind kind = controlKind(control);
            // Only with m_bActivateRecordset is a window without a row emptied. Grids are spared.
            if (m_bActivateRecordset && noRow && !isGrid(kind)) {
                ControlText::write(control, QString());
                // A drop-down emptied of its text has no key either, or a new record would take the last one's.
                if (auto* drop = kind == ControlKind::ZirbDrop ? static_cast<ZirbDrop*>(control) : nullptr;
                    drop && drop->firstColumnIndex())
                    drop->setRecordIndex(0);
            }
            if (m_rsNav)
                if (const std::optional<QString> field = ControlTag::of(control).binding())
                    if (const int index = m_rsNav->fieldIndex(*field); index >= 0)
                        fillControl({control, index});
            lockByRight(control, kind, mayEdit);
        }
        // The shown state is recorded before the kept changes are put back. This makes
        // changedSinceShown true for them, so a later save still takes them.
        rememberShown();
        // Changes are put back only onto a row that still exists.
        if (!noRow && rowThere)
            putBack(kept);
    }

    // A Null key counts as 0 and the value is rounded to a whole number. Without a row,
    // m_currentKey keeps its previous value.
    if (m_rsNav && !m_rsNav->bof() && !m_rsNav->eof())
        m_currentKey = std::llround(NzNum(m_rsNav->value(m_sIndexOrg), 0).toDouble());
    if (m_form && m_position) {
        // A negative position, as the recordset may give off the rows, is shown as 0. For example,
        // row 3 of 10 shows "3 / 10".
        const int position = m_rsNav ? m_rsNav->absolutePosition() : 0;
        m_position->setText(QStringLiteral("%1 / %2").arg(qMax(position, 0)).arg(m_rsNav ? m_rsNav->recordCount() : 0));
    }
    for (Button b : {First, Next, Prev})
        enable(b, true);
    enable(Delete, userMay(&clsUser::bDelete));
    enable(Save, userMay(&clsUser::bEdit));
    enable(New, userMay(&clsUser::bNew));
    enable(Rapport, true);

    if (NavigatedWindow* window = navigatedWindow())
        window->setShownKey(m_currentKey);
    loadDetails();
    return self && rowThere;
}

// Without a row a text box, a rich box and a drop-down keep what they show (fill has already
// emptied them when m_bActivateRecordset is set), while a check box is unticked.
void clsNavigation::fillControl(const Bound& bound) {
    QWidget* control = bound.control;
    const Field& field = m_rsNav->fields().at(bound.field);
    const Variant value = m_rsNav->value(bound.field);
    const ControlTag tag = ControlTag::of(control);
    const bool row = !m_rsNav->bof() && !m_rsNav->eof();
    switch (controlKind(control)) {
    case ControlKind::TextBox:
    case ControlKind::ZirbText:
        if (!row)
            break;
        ControlText::write(control, FieldText::shown(field, value, tag.has(ControlTag::Tijd)));
        // A number's storage size is no limit on the digits one may type.
        if (auto* edit = qobject_cast<QLineEdit*>(control); edit && FieldText::isUnicodeText(field))
            edit->setMaxLength(field.definedSize);
        break;
    case ControlKind::RichTextBox:
        if (auto* memo = qobject_cast<RichTextBox*>(control); memo && row)
            memo->setTextRtf(value.toString());
        break;
    case ControlKind::CheckBox: {
        // A text field counts as ticked only when it holds exactly "X"; other fields go by their
        // truth value.
        const bool ticked =
            row && (FieldText::isUnicodeText(field) ? value.toString() == QLatin1String("X") : value.toBool());
        static_cast<QCheckBox*>(control)->setChecked(ticked);
        break;
    }
    case ControlKind::ZirbDrop: {
        if (!row)
            break;
        auto* drop = static_cast<ZirbDrop*>(control);
        // A drop-down with a key column looks up the text for the stored key, while one without a
        // key column shows the field's value as its text.
        if (drop->firstColumnIndex())
            FillDropDown(drop, bound.field);
        else
            drop->setText(value.toString());
        break;
    }
    default:
        break;
    }
    // A price tag overrides whatever the kind-specific fill wrote, with the priced form of the
    // same value.
    if (row && tag.has(ControlTag::Prijs))
        ControlText::write(control, FieldText::priced(value));
}

QString clsNavigation::StripSQLClauses(const QString& sql) {
    // ORDER BY is cut first and WHERE from the result, so a query keeps only the text before both,
    // ready for FillDropDown to add its own WHERE.
    return SqlClauses(SqlClauses(sql).before(SqlClauses::Clause::OrderBy)).before(SqlClauses::Clause::Where);
}

clsNavigation::DropColumns clsNavigation::dropColumns(ZirbDrop* control) {
    // Found columns are cached per control until it is destroyed. A failed probe is not cached, so
    // it is tried again on the next call.
    if (const auto known = m_dropColumns.constFind(control); known != m_dropColumns.constEnd())
        return *known;
    DropColumns columns;
    const std::optional<QString> query = ControlTag::of(control).listQuery();
    Connection* db = connection();
    if (!query || !db)
        return columns;
    // Only the probe's columns are wanted: it is prepared, never run.
    const SqlClauses cut(SqlClauses(StripOrderBY(*query)).withDistinct(false));
    // A TOP 1 is added unless the query already has a TOP, and DISTINCT is dropped, since only the
    // field list matters.
    const Statement probe = db->prepare(cut.hasTop() ? cut.text() : cut.withTop(1));
    if (!probe)
        return columns;
    const QList<Field> fields = probe.fields();
    // The column the drop-down itself shows: its text column, the first after the hidden key when that is 0.
    const int textColumn = control->tekstKolom().toInt();
    // For example, text column 0 over fields (id, name) displays field 1, while text column 2 over
    // two fields is out of range and nothing is found.
    const int display = textColumn == 0 && fields.size() > 1 ? 1 : textColumn;
    if (fields.isEmpty() || display < 0 || display >= fields.size())
        return columns;
    const Field& key = fields.first();
    columns.found = true;
    // The key column is qualified with its base table and base column, so the WHERE added by
    // FillDropDown reaches an aliased key. For example, a field "id" from base table Klant and
    // column KlantID gives "Klant.KlantID".
    columns.keyColumn = key.baseTable + QLatin1Char('.') + (key.baseColumn.isEmpty() ? key.name : key.baseColumn);
    columns.displayColumn = fields.at(display).name;
    m_dropColumns.insert(control, columns);
    // The cache entry is dropped when the control is destroyed. The connection is tied to this
    // navigator, so it ends with it.
    connect(control, &QObject::destroyed, this, [this](QObject* gone) { m_dropColumns.remove(gone); });
    return columns;
}

// A Null value looks up key 0. The text is emptied first, so a key with no matching row leaves the
// drop-down blank while still setting the key.
void clsNavigation::FillDropDown(ZirbDrop* control, int field) {
    const DropColumns columns = dropColumns(control);
    Connection* db = connection();
    if (!columns.found || !db)
        return;
    const double key = NzNum(m_rsNav->value(field), 0).toDouble();
    control->setText(QString());
    ForwardCursor lookup(*db);
    if (!lookup.open(StripSQLClauses(*ControlTag::of(control).listQuery()) + QStringLiteral(" WHERE ") +
                         columns.keyColumn + QStringLiteral("=?"),
                     {Variant(key)}))
        return;
    if (!lookup.eof())
        control->setText(lookup.value(columns.displayColumn).toString());
    control->setRecordIndex(keyValue(key));
}

QHash<const QWidget*, QString> clsNavigation::shownStates() const {
    QHash<const QWidget*, QString> states;
    for (const Bound& bound : boundControls())
        states.insert(bound.control, shownState(bound.control));
    return states;
}

// Only controls whose state differs from before are recorded as shown. A change made by code
// between the snapshot and now is thus accepted, and it does not count as the user's, while the
// user's earlier edits to other controls stay counted.
void clsNavigation::rememberChangedSince(const QHash<const QWidget*, QString>& before) {
    for (const Bound& bound : boundControls())
        if (const QString now = shownState(bound.control); before.value(bound.control) != now)
            m_shown.insert(bound.control, now);
}

void clsNavigation::rememberShown() {
    m_shown = shownStates();
    m_shownRow.clear();
    // The row's values are kept for conflictsWithStored. Without a row the list stays empty, which
    // turns that check off.
    if (m_rsNav && !m_rsNav->bof() && !m_rsNav->eof())
        for (int i = 0; i < m_rsNav->fields().size(); ++i)
            m_shownRow.push_back(m_rsNav->value(i));
}

bool clsNavigation::keepsUserChanges() const {
    // An empty m_keepChangesFor never matches, so changes are kept only for the one SQL text it
    // names.
    return !m_keepChangesFor.isEmpty() && m_keepChangesFor == m_sSQLGiven;
}

bool clsNavigation::holdsUserChanges() const {
    // Own changes come from the m_ownChanges callback, when one is set, besides the edits to bound
    // controls.
    return !userChanges().isEmpty() || (m_ownChanges && !m_ownChanges().isEmpty());
}

// Each change gives one "field: value" line. The field is the binding, or the object name when the
// control has none, and a check box is described by a translated word instead of its state number.
QStringList clsNavigation::typedLines() const {
    QStringList lines;
    for (const UserChange& change : userChanges()) {
        const QString field = ControlTag::of(change.control).binding().value_or(change.control->objectName());
        QString value;
        if (auto* box = qobject_cast<const QCheckBox*>(change.control))
            value = TranslateWord(box->isChecked() ? QStringLiteral("aangevinkt") : QStringLiteral("niet aangevinkt"));
        else
            value = ControlText::read(change.control).value_or(change.value.toString());
        lines << field + QStringLiteral(": ") + value;
    }
    if (m_ownChanges)
        for (const OwnChange& change : m_ownChanges())
            lines << change.field + QStringLiteral(": ") + change.wanted.toString();
    return lines;
}

// Each changed bound control gives the value in the form putBack expects. A check box gives its
// state as an int, and a drop-down gives its text with its key.
QList<clsNavigation::UserChange> clsNavigation::userChanges() const {
    QList<UserChange> changes;
    for (const Bound& bound : boundControls()) {
        QWidget* control = bound.control;
        if (!changedSinceShown(control))
            continue;
        switch (controlKind(control)) {
        case ControlKind::CheckBox:
            changes.append({control, int(static_cast<QCheckBox*>(control)->checkState()), {}});
            break;
        case ControlKind::RichTextBox:
            if (auto* memo = qobject_cast<const RichTextBox*>(control))
                changes.append({control, memo->textRtf(), {}});
            break;
        case ControlKind::ZirbDrop: {
            auto* drop = static_cast<const ZirbDrop*>(control);
            changes.append({control, drop->text(), drop->recordIndex()});
            break;
        }
        default:
            changes.append({control, ControlText::read(control).value_or(QString()), {}});
            break;
        }
    }
    return changes;
}

void clsNavigation::putBack(const QList<UserChange>& changes) {
    for (const UserChange& change : changes) {
        QWidget* control = change.control;
        switch (controlKind(control)) {
        case ControlKind::CheckBox:
            static_cast<QCheckBox*>(control)->setCheckState(Qt::CheckState(change.value.toInt()));
            break;
        case ControlKind::RichTextBox:
            if (auto* memo = qobject_cast<RichTextBox*>(control))
                memo->setTextRtf(change.value.toString());
            break;
        case ControlKind::ZirbDrop: {
            auto* drop = static_cast<ZirbDrop*>(control);
            drop->setText(change.value.toString());
            // The key is restored only to a drop-down with a key column, matching shownState.
            if (drop->firstColumnIndex())
                drop->setRecordIndex(change.key);
            break;
        }
        default:
            ControlText::write(control, change.value.toString());
            break;
        }
    }
}

bool clsNavigation::changedSinceShown(QWidget* control) const {
    const auto shown = m_shown.constFind(control);
    // A control never recorded as shown counts as changed.
    return shown == m_shown.constEnd() || *shown != shownState(control);
}

void clsNavigation::followRights() {
    if (!m_form)
        return;
    const bool mayEdit = userMay(&clsUser::bEdit);
    enable(New, userMay(&clsUser::bNew));
    enable(Save, mayEdit);
    enable(Edit, mayEdit);
    // A window emptied for a new record has no row of its own to delete.
    enable(Delete, userMay(&clsUser::bDelete) && !m_newRecord);
    // Undo follows Edit only when an Edit button exists.
    if (m_buttons[Edit])
        enable(Undo, isEnabled(Edit));
    // Controls are locked or unlocked by right only while m_bActivateRecordset is set; the buttons
    // above follow the rights regardless.
    if (!m_bActivateRecordset)
        return;
    for (QWidget* control : controlsInOrder(m_form))
        lockByRight(control, controlKind(control), mayEdit);
}
