// The saved selections of the selection window: criteria sets stored by name in tblSelecties.
#include "mainwindow/frmSelectie.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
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

// The saved selections are shared by every workstation: saving one adds, as an address does, and deleting one
// deletes.
void frmSelectie::cmdSaveFilter_Click() {
    guarded("cmdSaveFilter_Click", [&] {
        if (!RightRefusal::mayOrSay({&clsUser::bNew}, TranslateWord(QStringLiteral("De selectie is niet opgeslagen."))))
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
        Connection& db = database();
        SavedSelectionStore selections(db);
        if (*selections.exists(name).valueOrThrow()) {
            MsgBox(cmdResetCriteria->tag(), Vb::Information, g_sMelding);
            return;
        }
        QString conditions;
        QString lines;
        savedTexts(conditions, lines);
        // The key is taken in the transaction that stores the selection.
        if (!db.beginTransaction())
            throw VbError(db.errorNumber(), db.lastError());
        const SavedSelectionKey key{
            g_clsConnection->GetID(QStringLiteral("tblSelecties"), QStringLiteral("SelectieID"))};
        const CoreOutcome<> added = key.isValid() ? selections.add(key, name, conditions, lines) : CoreOutcome<>{};
        if (!added.value || !db.commit()) {
            const VbError failure(added.failed() ? added.failure->number : db.errorNumber(),
                                  added.failed() ? added.failure->description : db.lastError());
            db.rollback();
            throw failure;
        }
        criteriaSaved(name);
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
        criteriaSaved(saved->name());
        // The name stays in the box, so that the selection can be deleted from there.
        if (!stored)
            MsgBox(g_sMsgSelectieBeschadigd + QLatin1Char(' ') + saved->name(), Vb::Exclamation, g_sMelding);
    });
}

void frmSelectie::cmdSelectieDelete_Click() {
    guarded("cmdSelectieDelete_Click", [&] {
        if (!RightRefusal::mayOrSay({&clsUser::bDelete},
                                    TranslateWord(QStringLiteral("De selectie is niet verwijderd."))))
            return;
        const QString name = cmbSelecties->text();
        if (name.isEmpty()) {
            MsgBox(TranslateWord(QStringLiteral("Kies eerst de opgeslagen selectie die u wilt verwijderen.")),
                   Vb::Information, g_sMelding);
            return;
        }
        if (MsgBox(DeleteQuestion(cmdSelectieDelete->tag(), {name}), Vb::YesNo | Vb::Question | Vb::DefaultButton2,
                   g_sMelding) != Vb::Yes)
            return;
        // A failed delete keeps the name and the criteria, so that nothing looks deleted that is not.
        SavedSelectionStore(database()).remove(name).throwFailure();
        cmbSelecties->setText(QString());
        clearCriteria();
        LoadResult();
        criteriaSaved(QString());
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

void frmSelectie::criteriaSaved(const QString& selection) {
    m_selection = selection;
    m_savedCriteria = criteriaTexts();
    m_saveRefused = false;
}

bool frmSelectie::holdsTyping() const {
    const QStringList shown = criteriaTexts();
    // A user who may not save is not asked, unless a save of the criteria was refused: they count as before.
    return !m_selection.isEmpty() && !shown.first().isEmpty() && shown != m_savedCriteria &&
           (m_saveRefused || RightRefusal::text({&clsUser::bEdit}, QString()).isEmpty());
}

bool frmSelectie::saveTyping() {
    bool saved = false;
    guarded("saveTyping", [&] {
        if (!RightRefusal::mayOrSay({&clsUser::bEdit},
                                    TranslateWord(QStringLiteral("De selectie is niet opgeslagen.")))) {
            m_saveRefused = true;
            return;
        }
        QString conditions;
        QString lines;
        savedTexts(conditions, lines);
        // Deleted on another workstation meanwhile: there is nothing to save into, and the criteria stay.
        if (!SavedSelectionStore(database()).replace(m_selection, conditions, lines).valueOrThrow()) {
            MsgBox(g_sMsgRecordNietGevonden, Vb::Information, g_sMelding);
            return;
        }
        criteriaSaved(m_selection);
        cmbSelecties->setText(m_selection);
        MsgBox(cmdClose->tag(), Vb::OKOnly, g_sMelding);
        saved = true;
    });
    return saved;
}
