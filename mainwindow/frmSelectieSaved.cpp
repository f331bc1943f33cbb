// The saved selections of the selection window: criteria sets stored by name in tblSelecties.
#include "mainwindow/frmSelectie.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "core/CheckedWrite.h"
#include "core/DeletedRows.h"
#include "core/SavedSelectionStore.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/FormTranslation.h"
#include "framework/ListHelpers.h"
#include "framework/RightRefusal.h"
#include "framework/UnsavedTyping.h"
#include "platform/db/Connection.h"
#include "platform/ui/DialogSeam.h"

#include <QPointer>
#include <QTreeWidget>

namespace {
const QString kLineEnd = QStringLiteral("\r\n");
} // namespace

// The saved selections are shared by every workstation: saving one adds, as an address does, changing one edits, and
// deleting one deletes. Each right is asked before the question or the name box, and again by the write itself.
void frmSelectie::cmdSaveFilter_Click() {
    guarded("cmdSaveFilter_Click", [&] {
        const QString notDone = TranslateWord(QStringLiteral("De selectie is niet opgeslagen."));
        if (!RightRefusal::mayOrSay({&clsUser::bNew}, notDone))
            return;
        if (ZirbFlexPager1->isHidden()) {
            MsgBox(
                TranslateWord(QStringLiteral(
                    "Er is nog geen criterium om op te slaan. Voeg eerst een criterium toe met Criteria toevoegen.")),
                Vb::Information, g_sMelding);
            return;
        }
        const QString name = InputBox(this, cmdSaveFilter->tag(), g_sMelding, QString());
        if (name.isEmpty())
            return;
        QString conditions;
        QString lines;
        savedTexts(conditions, lines);
        Connection& db = database();
        SavedSelectionKey key;
        // The name is found free, and the key taken, in the transaction that stores the selection.
        const CheckedWrite::Kind saved = RightRefusal::writeOrSay(
            db, {&clsUser::bNew}, {}, {WindowName::frmSelectie, QStringLiteral("cmdSaveFilter_Click"), notDone},
            [&](Connection& inTransaction) {
                SavedSelectionStore selections(inTransaction);
                const CoreOutcome<std::optional<bool>> taken = selections.exists(name);
                if (!taken.value)
                    return CheckedWrite::ofStore({false, {}, taken.failure});
                if (*taken.value)
                    return WriteResult{WriteResult::Kind::RowChanged, 0, QString()};
                key = SavedSelectionKey{
                    g_clsConnection->GetID(QStringLiteral("tblSelecties"), QStringLiteral("SelectieID"))};
                if (!key.isValid())
                    return WriteResult{WriteResult::Kind::Failed, inTransaction.errorNumber(),
                                       inTransaction.lastError()};
                return CheckedWrite::ofStore(selections.add(key, name, conditions, lines));
            });
        if (saved == CheckedWrite::Kind::RowChanged)
            MsgBox(cmdResetCriteria->tag(), Vb::Information, g_sMelding);
        if (saved != CheckedWrite::Kind::Written)
            return;
        criteriaSaved({name, SavedSelectionStore::readRow(key, DeletedRows::mark(db))});
        MsgBox(cmdClose->tag(), Vb::OKOnly, g_sMelding);
        cmbSelecties->AddItem(name);
        cmbSelecties->setText(name);
    });
}

void frmSelectie::cmbSelecties_Changed() {
    // Criteria added or removed since the last pick or save are asked about before the picked selection replaces
    // them; kept, they are still no saved selection, and the box names none.
    const QString picked = cmbSelecties->text();
    const QPointer<frmSelectie> self(this);
    if (!mayLeaveTyping()) {
        if (self)
            cmbSelecties->setText(QString());
        return;
    }
    // A save on "Ja" named the selection saved in the box: it names the one picked again.
    cmbSelecties->setText(picked);
    guarded("cmbSelecties_Changed", [&] {
        const qint64 mark = DeletedRows::mark(database());
        const std::optional<SavedSelectionRecord> saved =
            SavedSelectionStore(database()).read(cmbSelecties->text()).valueOrThrow();
        if (!saved)
            return; // deleted meanwhile: the criteria stay as they are
        clearCriteria();
        const std::optional<QList<SelectionQuery::Criterion>> stored = saved->criteria();
        if (stored) {
            for (const SelectionQuery::Criterion& criterion : *stored)
                addCriterion(criterion);
        }
        LoadResult();
        sizeCriterionColumns();
        criteriaSaved({saved->name(), SavedSelectionStore::readRow(saved->key(), mark)});
        // The name stays in the box, so that the selection can be deleted from there.
        if (!stored)
            MsgBox(g_sMsgSelectieBeschadigd + QLatin1Char(' ') + saved->name(), Vb::Exclamation, g_sMelding);
    });
}

std::optional<frmSelectie::ShownSelection> frmSelectie::savedNamed(const QString& name) {
    if (name == m_selection.name)
        return m_selection;
    const qint64 mark = DeletedRows::mark(database());
    const std::optional<SavedSelectionRecord> saved = SavedSelectionStore(database()).read(name).valueOrThrow();
    if (!saved) {
        MsgBox(g_sMsgRecordNietGevonden, Vb::Information, g_sMelding);
        return std::nullopt;
    }
    return ShownSelection{saved->name(), SavedSelectionStore::readRow(saved->key(), mark)};
}

void frmSelectie::cmdSelectieDelete_Click() {
    guarded("cmdSelectieDelete_Click", [&] {
        const QString notDone = TranslateWord(QStringLiteral("De selectie is niet verwijderd."));
        if (!RightRefusal::mayOrSay({&clsUser::bDelete}, notDone))
            return;
        const QString name = cmbSelecties->text();
        if (name.isEmpty()) {
            MsgBox(TranslateWord(QStringLiteral("Kies eerst de opgeslagen selectie die u wilt verwijderen.")),
                   Vb::Information, g_sMelding);
            return;
        }
        // The selection the box names as it was read: one deleted and saved again under its name since is another.
        const std::optional<ShownSelection> selection = savedNamed(name);
        if (!selection) {
            cmbSelecties->setDataLoaded(false);
            return;
        }
        if (MsgBox(DeleteQuestion(cmdSelectieDelete->tag(), {name}), Vb::YesNo | Vb::Question | Vb::DefaultButton2,
                   g_sMelding) != Vb::Yes)
            return;
        // A refused delete keeps the name and the criteria, so that nothing looks deleted that is not; one deleted
        // elsewhere meanwhile is told and gone all the same.
        const CheckedWrite::Kind deleted = RightRefusal::writeOrSay(
            database(), {&clsUser::bDelete}, {selection->row},
            {WindowName::frmSelectie, QStringLiteral("cmdSelectieDelete_Click"), notDone},
            [&](Connection& inTransaction) {
                return CheckedWrite::ofStore(
                    SavedSelectionStore(inTransaction).remove(SavedSelectionKey{selection->row.key}));
            });
        if (deleted != CheckedWrite::Kind::Written && deleted != CheckedWrite::Kind::RowGone)
            return;
        cmbSelecties->setText(QString());
        clearCriteria();
        LoadResult();
        criteriaSaved();
        cmbSelecties->setDataLoaded(false);
    });
}

QStringList frmSelectie::criteriaTexts() const {
    QString conditions;
    QString lines;
    savedTexts(conditions, lines);
    return {conditions, lines};
}

void frmSelectie::savedTexts(QString& conditions, QString& lines) const {
    for (const SelectionQuery::Criterion& criterion : criteria()) {
        conditions += criterion.condition + kLineEnd;
        lines += criterion.line + QLatin1Char('\t') + criterion.connective + kLineEnd;
    }
}

void frmSelectie::criteriaSaved(const ShownSelection& selection) {
    m_selection = selection;
    m_savedCriteria = criteriaTexts();
    m_saveRefused = false;
}

bool frmSelectie::holdsTyping() const {
    const QStringList shown = criteriaTexts();
    // A user who may not save is not asked, unless a save of the criteria was refused: they count as before.
    return !m_selection.name.isEmpty() && !shown.first().isEmpty() && shown != m_savedCriteria &&
           (m_saveRefused || RightRefusal::text({&clsUser::bEdit}, QString()).isEmpty());
}

bool frmSelectie::saveTyping() {
    bool saved = false;
    guarded("saveTyping", [&] {
        const QString notDone = TranslateWord(QStringLiteral("De selectie is niet opgeslagen."));
        if (!RightRefusal::mayOrSay({&clsUser::bEdit}, notDone)) {
            m_saveRefused = true;
            return;
        }
        QString conditions;
        QString lines;
        savedTexts(conditions, lines);
        // Into the selection as it was read: deleted on another workstation meanwhile, also when one of its name was
        // saved since, there is nothing to save into, and the criteria stay.
        const CheckedWrite::Kind written = RightRefusal::writeOrSay(
            database(), {&clsUser::bEdit}, {m_selection.row},
            {WindowName::frmSelectie, QStringLiteral("saveTyping"), notDone}, [&](Connection& inTransaction) {
                const CoreOutcome<bool> replaced =
                    SavedSelectionStore(inTransaction)
                        .replace(SavedSelectionKey{m_selection.row.key}, conditions, lines);
                if (!replaced.failed() && !replaced.value)
                    return WriteResult{WriteResult::Kind::RowDeleted, 0, QString()};
                return CheckedWrite::ofStore(replaced);
            });
        if (written != CheckedWrite::Kind::Written) {
            m_saveRefused = true;
            return;
        }
        criteriaSaved(m_selection);
        cmbSelecties->setText(m_selection.name);
        MsgBox(cmdClose->tag(), Vb::OKOnly, g_sMelding);
        saved = true;
    });
    return saved;
}
