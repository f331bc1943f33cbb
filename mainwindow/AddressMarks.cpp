#include "mainwindow/AddressMarks.h"

#include "controls/ZirbFlexPager.h"
#include "core/AddressStore.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/SettingsOpener.h"
#include "framework/WindowHandovers.h"
#include "framework/WindowNames.h"
#include "mainwindow/AddressList.h"
#include "mainwindow/ListSupport.h"
#include "mainwindow/MainWindowParts.h"
#include "mainwindow/mdiMain.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

AddressMarks::AddressMarks(mdiMain* main, MainWindowParts* ui) : QObject(main), m(main), ui(ui) {
    connect(ui->mnuSelectieSelectAll, &QAction::triggered, this, &AddressMarks::mnuSelectieSelectAll_Click);
    connect(ui->mnuSelectieDeselect, &QAction::triggered, this, &AddressMarks::mnuSelectieDeselect_Click);
    connect(ui->mnuSelectieVerwijderen, &QAction::triggered, this, &AddressMarks::mnuSelectieVerwijderen_Click);
    connect(ui->mnuCopySelectie, &QAction::triggered, this, &AddressMarks::mnuCopySelectie_Click);
    connect(ui->mnuVeldindeling, &QAction::triggered, this, &AddressMarks::mnuVeldindeling_Click);
}

void AddressMarks::toggle() {
    const FlexGrid* grid = ui->AdresZirbFlexPager->grid();
    const std::optional<qint64> key = ListSupport::wholeKey(ui->AdresZirbFlexPager->recordIndex());
    if (!key)
        return;
    QString column = grid->textMatrix(0, grid->col());
    if (column == QLatin1String("Markering"))
        column = ListSupport::markColumn();
    const bool tick = grid->textMatrix(grid->row(), grid->col()).isEmpty();
    const QString procedure = QStringLiteral("AdresZirbFlexPager_DblClick");
    if (std::unique_ptr<AddressStore> store = ListSupport::addresses(procedure))
        ListSupport::shown(store->setTicked(AddressKey{*key}, column, tick), procedure);
}

void AddressMarks::applyRights() {
    ui->mnuSelectieVerwijderen->setEnabled(userMay(&clsUser::bDelete));
}

void AddressMarks::popup() {
    applyRights();
    ui->mnuSelectie->popup(QCursor::pos());
}

void AddressMarks::mnuSelectieSelectAll_Click() {
    const QString procedure = QStringLiteral("mnuSelectieSelectAll_Click");
    // The addresses the list shows: its query as it was loaded.
    if (std::unique_ptr<AddressStore> store = ListSupport::addresses(procedure))
        ListSupport::shown(store->tickAll(ListSupport::markColumn(), m->addressList()->listQuery()), procedure);
    m->LoadGridResult();
}

void AddressMarks::mnuSelectieDeselect_Click() {
    const QString procedure = QStringLiteral("mnuSelectieDeselect_Click");
    if (std::unique_ptr<AddressStore> store = ListSupport::addresses(procedure))
        ListSupport::shown(store->clearTicks(ListSupport::markColumn()), procedure);
    m->LoadGridResult();
}

void AddressMarks::mnuSelectieVerwijderen_Click() {
    // The list's own Delete needs the delete right; deleting every marked address needs it all the more.
    if (!userMay(&clsUser::bDelete)) {
        MsgBox(g_sMsgNietGemachtigd, Vb::Exclamation, g_sMelding);
        return;
    }
    const QString procedure = QStringLiteral("mnuSelectieVerwijderen_Click");
    std::unique_ptr<AddressStore> store = ListSupport::addresses(procedure);
    if (!store)
        return;
    // The question says how many addresses go; with none marked there is nothing to ask.
    const CoreOutcome<std::optional<qint64>> counted = store->countTicked(ListSupport::markColumn());
    if (!ListSupport::shown(counted, procedure))
        return;
    const std::optional<qint64>& marked = counted.value;
    if (*marked == 0) {
        MsgBox(g_sMsgGeenItem, Vb::Information, g_sMelding);
        return;
    }
    const QString count = *marked == 1
                              ? TranslateWord(QStringLiteral("1 adres"))
                              : QString::number(*marked) + QLatin1Char(' ') + TranslateWord(QStringLiteral("adressen"));
    // Every marked address goes, also those the filter keeps out of the list: the question says how many those are.
    const CoreOutcome<std::optional<qint64>> listed =
        store->countTickedListed(ListSupport::markColumn(), m->addressList()->listQuery());
    if (!ListSupport::shown(listed, procedure))
        return;
    QString hidden;
    if (const qint64 unseen = *marked - *listed.value; unseen > 0)
        hidden = TranslateWord(QStringLiteral("Daarvan verborgen door het filter (ook die worden verwijderd): %1"))
                     .arg(unseen);
    if (!DeleteConfirmed(g_sMsgGemarkeerdeVerwijderen, {count, hidden}))
        return;
    ListSupport::shown(store->removeTicked(ListSupport::markColumn()), procedure);
    m->LoadGridResult();
}

void AddressMarks::mnuCopySelectie_Click() {
    QWidget* window = Forms::load(WindowName::frmCopySelectie);
    if (!window)
        return;
    Forms::show(window, Forms::Modality::Modeless, nullptr);
    window->activateWindow();
    window->setFocus();
}

void AddressMarks::mnuVeldindeling_Click() {
    openSettings(m, QStringLiteral("Veldindeling"));
}

#include "moc_AddressMarks.cpp"
