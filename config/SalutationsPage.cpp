#include "config/SalutationsPage.h"

#include "config/ConfigControls.h"
#include "config/frmConfig.h"
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/QueryRows.h"
#include "core/SqlHelpers.h"
#include "core/clsConnection.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/FormTranslation.h"
#include "framework/ListHelpers.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QTreeWidget>

using namespace ConfigControls;

namespace {
constexpr int kLeft = 5400;
constexpr int kSalutationsPageInputLeft = 6600;

// An empty box is stored as Null.
Variant boxValue(const ZirbText* box) {
    return NzStr(Variant(box->text()), Variant::null());
}
} // namespace

SalutationsPage::SalutationsPage(frmConfig& dialog, QWidget* frame) : QObject(&dialog), m_dialog(dialog) {
    label(frame, "lblKenmerk", QStringLiteral("Kenmerk"), kLeft, 120, 1100);
    AanhefLetter = text(frame, "AanhefLetter", kSalutationsPageInputLeft, 120, 480, QStringLiteral("*Verplicht*"));
    AanhefLetter->setMaxLength(1);
    label(frame, "lblTav", QStringLiteral("Tav."), kLeft, 525, 1100);
    Tav = text(frame, "Tav", kSalutationsPageInputLeft, 525, 3915);
    label(frame, "lblAanhef", QStringLiteral("Aanhef"), kLeft, 930, 1100);
    Aanhef = text(frame, "Aanhef", kSalutationsPageInputLeft, 930, 3915);

    cmdNewAanhef = button(frame, "cmdNewAanhef", QStringLiteral("Toevoegen"), kLeft, 1380, 1560,
                          QStringLiteral("Aanhef toevoegen"));
    cmdSaveAanhef = button(frame, "cmdSaveAanhef", QStringLiteral("Opslaan"), kLeft + 1680, 1380, 1560);
    cmdDeleteAanhef = button(frame, "cmdDeleteAanhef", QStringLiteral("Verwijderen"), kLeft + 3360, 1380, 1560,
                             QStringLiteral("Aanhef verwijderen"), QStringLiteral("Aanhef verwijderen?"));

    lvAanhef = new QTreeWidget(frame);
    lvAanhef->setObjectName(QStringLiteral("lvAanhef"));
    lvAanhef->setRootIsDecorated(false);
    lvAanhef->setUniformRowHeights(true);
    lvAanhef->setSelectionMode(QAbstractItemView::SingleSelection);
    lvAanhef->header()->setStretchLastSection(false);
    lvAanhef->setGeometry(twipsRectToPixels(kLeft, 1800, 10515 - kLeft, 4095));

    connect(lvAanhef, &QTreeWidget::itemClicked, this, &SalutationsPage::lvAanhef_ItemClick);
    connect(cmdNewAanhef, &ZirbButton::Click, this, &SalutationsPage::cmdNewAanhef_Click);
    connect(cmdSaveAanhef, &ZirbButton::Click, this, &SalutationsPage::cmdSaveAanhef_Click);
    connect(cmdDeleteAanhef, &ZirbButton::Click, this, &SalutationsPage::cmdDeleteAanhef_Click);
}

void SalutationsPage::LoadAanhef() {
    lvAanhef->setSortingEnabled(false);
    lvAanhef->clear();
    const QueryRows rows = readRows(ProgramConnection(), QStringLiteral("SELECT * FROM tblAanhef"));
    if (!rows.ok) {
        showDatabaseError(rows.error, QStringLiteral("LoadAanhef"));
        return;
    }
    if (!m_bHeaders) {
        m_bHeaders = true;
        lvAanhef->setHeaderLabels({TranslateWord(QStringLiteral("Kenmerk")), TranslateWord(QStringLiteral("Tav")),
                                   TranslateWord(QStringLiteral("Aanhef"))});
        // The code column takes at least what its caption needs: a twentieth of the list cuts "Kenmerk" and
        // the codes under it. The other two share the rest of the room as equals.
        const int width = lvAanhef->width();
        const int code = qMax(width * 5 / 100, lvAanhef->header()->sectionSizeHint(0));
        const int rest = width * 95 / 100 - code;
        lvAanhef->setColumnWidth(0, code);
        lvAanhef->setColumnWidth(1, rest / 2);
        lvAanhef->setColumnWidth(2, rest - rest / 2);
    }
    for (int r = 0; r < rows.rows.size(); ++r) {
        auto* item = new QTreeWidgetItem(lvAanhef, {rows.value(r, QStringLiteral("Aanhef")).toString(),
                                                    rows.value(r, QStringLiteral("Waarde")).toString(),
                                                    rows.value(r, QStringLiteral("Aanheftekst")).toString()});
        item->setData(0, ListItemTagRole, rows.value(r, QStringLiteral("ID_Aanhef")).toString());
    }
    lvAanhef->setSortingEnabled(true);
    lvAanhef->sortByColumn(0, Qt::AscendingOrder);
    // The list is sorted on its codes without a sort arrow beside "Kenmerk".
    lvAanhef->header()->setSortIndicatorShown(false);
    lvAanhef->clearSelection();
    lvAanhef->setCurrentItem(nullptr);
}

QTreeWidgetItem* SalutationsPage::selectedItem() const {
    return lvAanhef->selectedItems().value(0);
}

void SalutationsPage::lvAanhef_ItemClick(QTreeWidgetItem* Item) {
    if (!Item)
        return;
    const QueryRows row = readRows(ProgramConnection(), QStringLiteral("SELECT * FROM tblAanhef WHERE ID_Aanhef=?"),
                                   {NzNum(Variant(Item->data(0, ListItemTagRole).toString()), Variant(0))}, 1);
    if (!row.ok) {
        showDatabaseError(row.error, QStringLiteral("lvAanhef_ItemClick"));
        return;
    }
    if (row.rows.isEmpty())
        return;
    AanhefLetter->setText(row.value(0, QStringLiteral("Aanhef")).toString());
    Tav->setText(row.value(0, QStringLiteral("Waarde")).toString());
    Aanhef->setText(row.value(0, QStringLiteral("Aanheftekst")).toString());
}

qint64 SalutationsPage::rowWithCode(const QString& code, qint64 exceptId, const QString& procedure) {
    const QueryRows row =
        readRows(ProgramConnection(), QStringLiteral("SELECT ID_Aanhef FROM tblAanhef WHERE Aanhef=? AND ID_Aanhef<>?"),
                 {Variant(code), Variant(exceptId)}, 1);
    if (!row.ok) {
        showDatabaseError(row.error, procedure);
        return -1;
    }
    return row.rows.isEmpty() ? 0 : row.rows.first().first().toLong();
}

void SalutationsPage::cmdNewAanhef_Click() {
    const QString code = AanhefLetter->text();
    if (code.isEmpty())
        return;
    const qint64 existing = rowWithCode(code, 0, QStringLiteral("cmdNewAanhef_Click"));
    if (existing < 0)
        return;
    if (existing > 0) {
        MsgBox(g_sMsgItemBestaat, Vb::Information);
        AanhefLetter->setFocus();
        return;
    }
    Connection* db = ProgramConnection();
    if (!db || !db->execute(QStringLiteral("INSERT INTO tblAanhef(Aanhef,Waarde,Aanheftekst)VALUES(?,?,?)"),
                            {boxValue(AanhefLetter), boxValue(Tav), boxValue(Aanhef)})) {
        showDatabaseError(db ? db->lastError() : QString(), QStringLiteral("cmdNewAanhef_Click"));
        return;
    }
    LoadAanhef();
}

void SalutationsPage::cmdSaveAanhef_Click() {
    const QTreeWidgetItem* item = selectedItem();
    if (!item) {
        MsgBox(g_sMsgGeenItem, Vb::Information);
        return;
    }
    const qint64 id = NzNum(Variant(item->data(0, ListItemTagRole).toString()), Variant(0)).toLong();
    const QString code = AanhefLetter->text();
    if (!code.isEmpty()) {
        const qint64 other = rowWithCode(code, id, QStringLiteral("cmdSaveAanhef_Click"));
        if (other < 0)
            return;
        if (other > 0) {
            MsgBox(g_sMsgItemBestaat, Vb::Information);
            AanhefLetter->setFocus();
            return;
        }
    }
    Connection* db = ProgramConnection();
    if (!db || !db->execute(QStringLiteral("UPDATE tblAanhef SET Aanhef=?,Waarde=?,Aanheftekst=? WHERE ID_Aanhef=?"),
                            {boxValue(AanhefLetter), boxValue(Tav), boxValue(Aanhef), Variant(id)}))
        showDatabaseError(db ? db->lastError() : QString(), QStringLiteral("cmdSaveAanhef_Click"));
}

void SalutationsPage::cmdDeleteAanhef_Click() {
    const QTreeWidgetItem* item = selectedItem();
    if (!item) {
        MsgBox(g_sMsgGeenItem, Vb::Information);
        return;
    }
    const QString named = item->text(0) + QStringLiteral(" (") + item->text(1) + QLatin1Char(')');
    if (MsgBox(DeleteQuestion(cmdDeleteAanhef->tag(), {named}), Vb::YesNo | Vb::Question, g_sMelding) == Vb::Yes) {
        // A row the database does not let go stays in the list that is read again.
        if (Connection* db = ProgramConnection())
            db->execute(QStringLiteral("DELETE FROM tblAanhef WHERE ID_Aanhef=?"),
                        {NzNum(Variant(item->data(0, ListItemTagRole).toString()), Variant(0))});
    }
    LoadAanhef();
}

#include "moc_SalutationsPage.cpp"
