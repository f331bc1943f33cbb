/*
 * The address list's Selectie popup menu and its mark commands: toggling the mark cell the list
 * stands on, marking or clearing every address, deleting all marked addresses, copying the
 * selection and opening the column layout. Each command reads the list's current cell or its
 * loaded query from AddressList, writes through an AddressStore, and most have the list reload
 * afterwards so its ticks match the store. The menu's items follow the user's delete and admin
 * rights, applied again on each popup.
 */
#include "mainwindow/AddressMarks.h"

#include "controls/ZirbFlexPager.h"
#include "core/AddressStore.h"
#include "core/CheckedWrite.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/RightRefusal.h"
#include "framework/SettingsOpener.h"
#include "framework/WindowNames.h"
#include "mainwindow/AddressList.h"
#include "mainwindow/ListSupport.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {
// Adds an item with that caption and object name, and returns it so the caller can connect its
// trigger.
QAction* item(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}
} // namespace

// The menu is a child of the window. The delete and layout items are kept as members so that
// applyRights can change them later.
AddressMarks::AddressMarks(QWidget* window, AddressList& list)
    : QObject(window), m_window(window), m_list(list), mnuSelectie(new QMenu(QStringLiteral("Selectie"), window)) {
    mnuSelectie->setObjectName(QStringLiteral("mnuSelectie"));
    connect(item(mnuSelectie, "mnuSelectieSelectAll", QStringLiteral("Alle selecteren")), &QAction::triggered, this,
            &AddressMarks::mnuSelectieSelectAll_Click);
    connect(item(mnuSelectie, "mnuSelectieDeselect", QStringLiteral("Alle deselecteren")), &QAction::triggered, this,
            &AddressMarks::mnuSelectieDeselect_Click);
    mnuSelectieVerwijderen = item(mnuSelectie, "mnuSelectieVerwijderen", QStringLiteral("Selectie verwijderen"));
    connect(mnuSelectieVerwijderen, &QAction::triggered, this, &AddressMarks::mnuSelectieVerwijderen_Click);
    connect(item(mnuSelectie, "mnuCopySelectie", QStringLiteral("Selectie kopiëren")), &QAction::triggered, this,
            &AddressMarks::mnuCopySelectie_Click);
    mnuVeldindeling = item(mnuSelectie, "mnuVeldindeling", QStringLiteral("Veldindeling"));
    connect(mnuVeldindeling, &QAction::triggered, this, &AddressMarks::mnuVeldindeling_Click);
}

void AddressMarks::toggle() {
    const std::optional<AddressList::MarkCell> cell = m_list.currentMarkCell();
    // On a row without a key there is no mark cell and nothing is written.
    if (!cell)
        return;
    const QString procedure = QStringLiteral("AdresZirbFlexPager_DblClick");
    // The cell is written with the opposite of its current tick. The list is not read again here.
    if (std::unique_ptr<AddressStore> store = ListSupport::addresses(procedure))
        ListSupport::shown(store->setTicked(cell->address, cell->column, !cell->ticked), procedure);
}

void AddressMarks::applyRights() {
    // Without the delete right the item stays in the menu, disabled.
    mnuSelectieVerwijderen->setEnabled(userMay(&clsUser::bDelete));
    // The page of the list's columns is an administrator's: it is offered to no one else.
    mnuVeldindeling->setVisible(userMay(&clsUser::bAdmin));
}

void AddressMarks::popup() {
    // Rights are applied again on every popup, so the menu reflects the user's rights at the
    // moment it opens.
    applyRights();
    mnuSelectie->popup(QCursor::pos());
}

void AddressMarks::mnuSelectieSelectAll_Click() {
    const QString procedure = QStringLiteral("mnuSelectieSelectAll_Click");
    // The addresses the list shows: its query as it was loaded.
    if (std::unique_ptr<AddressStore> store = ListSupport::addresses(procedure))
        ListSupport::shown(store->tickAll(ListSupport::markColumn(), m_list.listQuery()), procedure);
    // The list is read again whatever the write's outcome, so its ticks show what the store now
    // holds.
    m_list.LoadGridResult();
}

void AddressMarks::mnuSelectieDeselect_Click() {
    const QString procedure = QStringLiteral("mnuSelectieDeselect_Click");
    if (std::unique_ptr<AddressStore> store = ListSupport::addresses(procedure))
        ListSupport::shown(store->clearTicks(ListSupport::markColumn()), procedure);
    m_list.LoadGridResult();
}

void AddressMarks::mnuSelectieVerwijderen_Click() {
    // The list's own Delete needs the delete right; deleting every marked address needs it all the more: before the
    // question, and again when the delete is made.
    const QString notDone = TranslateWord(QStringLiteral("De gemarkeerde adressen zijn niet verwijderd."));
    if (!RightRefusal::mayOrSay({&clsUser::bDelete}, notDone))
        return;
    const QString procedure = QStringLiteral("mnuSelectieVerwijderen_Click");
    std::unique_ptr<AddressStore> store = ListSupport::addresses(procedure);
    Connection* db = ProgramConnection();
    if (!store || !db)
        return;
    // The question says how many addresses go; with none marked there is nothing to ask.
    const CoreOutcome<std::optional<qint64>> counted = store->countTicked(ListSupport::markColumn());
    if (!ListSupport::shown(counted, procedure))
        return;
    const std::optional<qint64>& marked = counted.value;
    // With nothing marked the user gets an information message and no question is asked.
    if (*marked == 0) {
        MsgBox(g_sMsgGeenItem, Vb::Information, g_sMelding);
        return;
    }
    // E.g. 1 gives "1 adres" and 5 gives "5 adressen".
    const QString count = *marked == 1
                              ? TranslateWord(QStringLiteral("1 adres"))
                              : QString::number(*marked) + QLatin1Char(' ') + TranslateWord(QStringLiteral("adressen"));
    // Every marked address goes, also those the filter keeps out of the list: the question says how many those are.
    const CoreOutcome<std::optional<qint64>> listed =
        store->countTickedListed(ListSupport::markColumn(), m_list.listQuery());
    if (!ListSupport::shown(listed, procedure))
        return;
    QString hidden;
    // E.g. 5 marked of which 3 are listed: unseen is 2, and the question names those 2 as well.
    // When every marked address is listed, the hidden line stays empty.
    if (const qint64 unseen = *marked - *listed.value; unseen > 0)
        hidden = TranslateWord(QStringLiteral("Daarvan verborgen door het filter (ook die worden verwijderd): %1"))
                     .arg(unseen);
    if (!DeleteConfirmed(g_sMsgGemarkeerdeVerwijderen, {count, hidden}))
        return;
    // The delete right is checked again at write time, and removeTicked runs on that connection.
    // Only a completed write reloads the list. Otherwise the menu's rights are applied again and
    // the list is left as it was.
    const CheckedWrite::Kind deleted = RightRefusal::writeOrSay(
        *db, {&clsUser::bDelete}, {}, {WindowName::mdiMain, procedure, notDone}, [](Connection& connection) {
            return CheckedWrite::ofStore(AddressStore(connection).removeTicked(ListSupport::markColumn()));
        });
    if (deleted == CheckedWrite::Kind::Written)
        m_list.LoadGridResult();
    else
        applyRights();
}

void AddressMarks::mnuCopySelectie_Click() {
    // The copy window opens modeless and takes focus. Nothing happens when it cannot be loaded.
    QWidget* window = Forms::load(WindowName::frmCopySelectie);
    if (!window)
        return;
    Forms::show(window, Forms::Modality::Modeless, nullptr);
    window->activateWindow();
    window->setFocus();
}

void AddressMarks::mnuVeldindeling_Click() {
    // The admin right is checked again on the click itself, not only through the item's
    // visibility.
    if (!RightRefusal::mayOrSay({&clsUser::bAdmin},
                                TranslateWord(QStringLiteral("De veldindeling van de adressenlijst is niet geopend."))))
        return;
    openSettings(m_window, QStringLiteral("Veldindeling"));
}

#include "moc_AddressMarks.cpp"
