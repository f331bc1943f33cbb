// The saved selections of the selection window: criteria sets stored by name in tblSelecties.
#include "mainwindow/frmSelectie.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "core/SavedSelectionStore.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/ListHelpers.h"
#include "platform/db/Connection.h"
#include "platform/ui/DialogSeam.h"

#include <QTreeWidget>

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

// The lines of a stored list: every line ends in CR LF, so the text after the last one is no line.
QStringList storedLines(const QString& text) {
    QStringList lines = text.split(kLineEnd);
    lines.removeLast();
    return lines;
}
} // namespace

void frmSelectie::cmdSaveFilter_Click() {
    guarded("cmdSaveFilter_Click", [&] {
        if (ZirbFlexPager1->isHidden())
            return;
        const QString name = InputBox(this, cmdSaveFilter->tag(), g_sMelding, QString());
        if (name.isEmpty())
            return;
        Connection& db = database();
        SavedSelectionStore selections(db);
        if (*selections.exists(name).valueOrThrow()) {
            MsgBox(cmdResetCriteria->tag(), Vb::Information, g_sMelding);
            return;
        }
        const double key = g_clsConnection->GetID(QStringLiteral("tblSelecties"), QStringLiteral("SelectieID"));
        if (key <= 0)
            throw VbError(db.errorNumber(), db.lastError());
        QString conditions;
        QString lines;
        for (const SelectionQuery::Criterion& criterion : criteria()) {
            conditions += criterion.condition + kLineEnd;
            lines += criterion.line + QLatin1Char('\t') + criterion.connective + kLineEnd;
        }
        selections.add(SavedSelectionKey{qint64(key)}, name, conditions, lines).throwFailure();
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
        for (const QString& condition : storedLines(saved->conditions()))
            new QTreeWidgetItem(lvSelecties, {condition});
        for (const QString& line : storedLines(saved->lines())) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            addLine(tab < 0 ? line : line.left(tab), tab < 0 ? QString() : line.mid(tab + 1));
        }
        LoadResult();
        sizeCriterionColumns();
    });
}

void frmSelectie::cmdSelectieDelete_Click() {
    guarded("cmdSelectieDelete_Click", [&] {
        const QString name = cmbSelecties->text();
        if (name.isEmpty())
            return;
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
