// The saved selections of the selection window: criteria sets stored by name in tblSelecties.
#include "mainwindow/frmSelectie.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/ListHelpers.h"
#include "platform/db/AdoError.h"
#include "platform/db/Connection.h"
#include "platform/db/ForwardCursor.h"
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
        const Variant count =
            db.scalar(QStringLiteral("select count(Selectie) as Aantal from tblSelecties where Selectie = ?"), {name});
        if (count.isEmpty())
            throw VbError(db.errorNumber(), db.lastError());
        if (count.toLong() != 0) {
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
        if (!db.execute(QStringLiteral("INSERT INTO tblSelecties(SelectieID,Selectie,lvSelecties,lvSelectiesUser)"
                                       "VALUES(?,?,?,?)"),
                        {Variant(qint64(key)), name, conditions, lines}))
            throw VbError(db.errorNumber(), db.lastError());
        MsgBox(cmdClose->tag(), Vb::OKOnly, g_sMelding);
        cmbSelecties->AddItem(name);
        cmbSelecties->setText(name);
    });
}

void frmSelectie::cmbSelecties_Changed() {
    guarded("cmbSelecties_Changed", [&] {
        ForwardCursor row(database());
        if (!row.open(QStringLiteral("select * from tblSelecties where Selectie = ?"), {cmbSelecties->text()}))
            throw VbError(AdoError::kCommandFailed, row.lastError());
        if (row.eof())
            return; // deleted meanwhile: the criteria stay as they are
        const Variant conditions = row.value(QStringLiteral("lvSelecties"));
        const Variant lines = row.value(QStringLiteral("lvSelectiesUser"));
        clearCriteria();
        for (const QString& condition : storedLines(conditions.isNull() ? QString() : conditions.toString()))
            new QTreeWidgetItem(lvSelecties, {condition});
        for (const QString& line : storedLines(lines.isNull() ? QString() : lines.toString())) {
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
        Connection& db = database();
        // A failed delete keeps the name and the criteria, so that nothing looks deleted that is not.
        if (!db.execute(QStringLiteral("DELETE FROM tblSelecties WHERE Selectie = ?"), {name}))
            throw VbError(db.errorNumber(), db.lastError());
        cmbSelecties->setText(QString());
        clearCriteria();
        LoadResult();
        cmbSelecties->m_bDataLoaded = false;
    });
}
