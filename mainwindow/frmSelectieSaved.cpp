// The saved selections of the selection window: criteria sets stored by name in tblSelecties.
#include "mainwindow/frmSelectie.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "core/SavedSelectionStore.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/FormTranslation.h"
#include "framework/ListHelpers.h"
#include "framework/RightRefusal.h"
#include "platform/db/Connection.h"
#include "platform/ui/DialogSeam.h"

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
        for (const SelectionQuery::Criterion& criterion : criteria()) {
            conditions += criterion.condition + kLineEnd;
            lines += criterion.line + QLatin1Char('\t') + criterion.connective + kLineEnd;
        }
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
        MsgBox(cmdClose->tag(), Vb::OKOnly, g_sMelding);
        cmbSelecties->AddItem(name);
        cmbSelecties->setText(name);
    });
}

void frmSelectie::cmbSelecties_Changed() {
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
        cmbSelecties->setDataLoaded(false);
    });
}
