// The address card's lists of actions, contact-log entries and contact persons: their panels, their loading for
// the card's address, and their buttons, which open the rows in their own cards, delete them (with their calendar
// appointments while the calendar is mirrored) and export the lists.
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "core/ActionStore.h"
#include "core/CalendarLink.h"
#include "core/ChildLists.h"
#include "core/ContactLogStore.h"
#include "core/DeletedRows.h"
#include "core/PersonStore.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/DeleteQuestion.h"
#include "framework/FormTranslation.h"
#include "framework/Forms.h"
#include "framework/RightRefusal.h"
#include "framework/ShowOutcome.h"
#include "framework/WindowHelpers.h"
#include "framework/WindowNames.h"
#include "framework/clsNavigation.h"
#include "office/mdlExcel.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VbText.h"
#include "records/ActionAppointment.h"
#include "records/CardControls.h"
#include "records/ListColumns.h"
#include "records/StoredNames.h"
#include "records/frmActie.h"
#include "records/frmAdres.h"
#include "records/frmContact.h"
#include "records/frmContactpersoon.h"

#include <QTreeWidget>
#include <cmath>

namespace {
// The window name given as the source of every failure this file reports.
const QString kFrmAdresSubListsSource = WindowName::frmAdres;
// Equal to the card's panel width, so right-aligned buttons end on the panel's right edge: the
// record-card button at 8895 - 2040 = 6855 and the export icon at 8895 - 450 = 8445.
constexpr int kSubListsPanelWidth = 8895;

// One panel: Nieuw and the open button top left, the record-card button top right when there is one, the list in
// the middle, Verwijderen bottom left and the export icon bottom right.
struct PanelButtons {
    const char* item; // the open button's caption and the tips' subject
    const char* newName;
    const char* openName;
    const char* deleteName;
    const char* excelName;
    const char* recordCardName; // null without a record card
    const char* recordCardCaption;
};

// With item Actie the tips read Actie toevoegen, Actie bewerken and Actie verwijderen, and the
// delete question tag reads Actie verwijderen?. A null recordCardButton leaves out that button,
// and then names.recordCardName is not read. The grid runs from 480 to 4680, and the bottom
// buttons from 4815 to 5175, within the panel's 5235.
ZirbFlexPager* buildPanel(QWidget* panel, const char* gridName, const PanelButtons& names, ZirbButton*& newButton,
                          ZirbButton*& openButton, ZirbButton*& deleteButton, ZirbButton*& excelButton,
                          ZirbButton** recordCardButton) {
    const QString item = QString::fromLatin1(names.item);
    newButton = CardControls::button(panel, names.newName, QStringLiteral("Nieuw"), twipsRectToPixels(0, 0, 1080, 360),
                                     item + QStringLiteral(" toevoegen"));
    openButton = CardControls::button(panel, names.openName, item, twipsRectToPixels(1140, 0, 1680, 360),
                                      item + QStringLiteral(" bewerken"));
    if (recordCardButton)
        *recordCardButton =
            CardControls::button(panel, names.recordCardName, QLatin1String(names.recordCardCaption),
                                 twipsRectToPixels(kSubListsPanelWidth - 2040, 0, 2040, 360), QString());
    auto* grid = new ZirbFlexPager(panel);
    grid->setObjectName(QLatin1String(gridName));
    // The grid's Tag is the same as its object name.
    grid->setProperty("Tag", QLatin1String(gridName));
    grid->setGeometry(twipsRectToPixels(0, 480, kSubListsPanelWidth, 4200));
    ListColumns::setUpRowList(*grid);
    deleteButton = CardControls::button(panel, names.deleteName, QStringLiteral("Verwijderen"),
                                        twipsRectToPixels(0, 4815, 1200, 360), item + QStringLiteral(" verwijderen"));
    deleteButton->setTag(item + QStringLiteral(" verwijderen?"));
    excelButton = CardControls::imageButton(panel, names.excelName, CardIcons::Picture::Spreadsheet,
                                            twipsRectToPixels(kSubListsPanelWidth - 450, 4815, 450, 360),
                                            QStringLiteral("Exporteer lijst naar Excel"));
    return grid;
}

// The appointment of an action, from its start to its end.
CalendarLink::Removal removalOf(const ActionRecord& action, bool widened) {
    // The EntryID with the start date and time and the end date and time; widened is passed on
    // unchanged.
    return ActionAppointment::removal(action.value(QStringLiteral("EntryID")), action.datumAgendapunt(),
                                      action.starttijd(), action.einddatum(), action.eindtijd(), false, widened);
}

// Whether the read went well; the standard error box when it failed.
bool readOrShow(const CoreOutcome<std::optional<ActionRecord>>& action, const QString& procedure) {
    // ShowFailure is true when it showed a failure, so true here means the read went through. An
    // action that was not found gives true with an empty value.
    return !ShowFailure(action, kFrmAdresSubListsSource, procedure);
}
} // namespace

// The contact person panel is the only one without a record-card button, so both of its names are
// null and no button pointer is passed.
void frmAdres::buildSubListPanels() {
    ActieZirbFlexPager = buildPanel(fraActie, "ActieZirbFlexPager",
                                    {"Actie", "cmdNewActie", "cmdOpenActie", "cmdDeleteActie", "cmdExcelActie",
                                     "cmdStamkaartActies", "Stamkaart acties"},
                                    cmdNewActie, cmdOpenActie, cmdDeleteActie, cmdExcelActie, &cmdStamkaartActies);
    ContactZirbFlexPager =
        buildPanel(fraContact, "ContactZirbFlexPager",
                   {"Contact", "cmdNewContact", "cmdOpen_Contact", "cmdDeleteContact", "cmdExcelContact",
                    "cmdStamkaartContacten", "Stamkaart contacten"},
                   cmdNewContact, cmdOpen_Contact, cmdDeleteContact, cmdExcelContact, &cmdStamkaartContacten);
    ContactpersoonZirbFlexPager = buildPanel(fraContactpersoon, "ContactpersoonZirbFlexPager",
                                             {"Contactpersoon", "cmdNewContactpersoon", "cmdOpenContactpersoon",
                                              "cmdDeleteContactpersoon", "cmdExcelContactpersonen", nullptr, nullptr},
                                             cmdNewContactpersoon, cmdOpenContactpersoon, cmdDeleteContactpersoon,
                                             cmdExcelContactpersonen, nullptr);
}

// Each list: a double click opens the row as the open button does, and losing focus stores the
// column widths.
void frmAdres::connectSubLists() {
    connect(cmdNewActie, &ZirbButton::Click, this, &frmAdres::cmdNewActie_Click);
    connect(cmdOpenActie, &ZirbButton::Click, this, &frmAdres::cmdOpenActie_Click);
    connect(cmdDeleteActie, &ZirbButton::Click, this, &frmAdres::cmdDeleteActie_Click);
    connect(cmdExcelActie, &ZirbButton::Click, this, &frmAdres::cmdExcelActie_Click);
    connect(cmdStamkaartActies, &ZirbButton::Click, this, &frmAdres::cmdStamkaartActies_Click);
    connect(ActieZirbFlexPager, &ZirbFlexPager::DblClick, this, &frmAdres::ActieZirbFlexPager_DblClick);
    connect(ActieZirbFlexPager, &ZirbFlexPager::GridLostFocus, this, &frmAdres::ActieZirbFlexPager_LostFocus);
    connect(cmdNewContact, &ZirbButton::Click, this, &frmAdres::cmdNewContact_Click);
    connect(cmdOpen_Contact, &ZirbButton::Click, this, &frmAdres::cmdOpen_Contact_Click);
    connect(cmdDeleteContact, &ZirbButton::Click, this, &frmAdres::cmdDeleteContact_Click);
    connect(cmdExcelContact, &ZirbButton::Click, this, &frmAdres::cmdExcelContact_Click);
    connect(cmdStamkaartContacten, &ZirbButton::Click, this, &frmAdres::cmdStamkaartContacten_Click);
    connect(ContactZirbFlexPager, &ZirbFlexPager::DblClick, this, &frmAdres::ContactZirbFlexPager_DblClick);
    connect(ContactZirbFlexPager, &ZirbFlexPager::GridLostFocus, this, &frmAdres::ContactZirbFlexPager_LostFocus);
    connect(cmdNewContactpersoon, &ZirbButton::Click, this, &frmAdres::cmdNewContactpersoon_Click);
    connect(cmdOpenContactpersoon, &ZirbButton::Click, this, &frmAdres::cmdOpenContactpersoon_Click);
    connect(cmdDeleteContactpersoon, &ZirbButton::Click, this, &frmAdres::cmdDeleteContactpersoon_Click);
    connect(cmdExcelContactpersonen, &ZirbButton::Click, this, &frmAdres::cmdExcelContactpersonen_Click);
    connect(ContactpersoonZirbFlexPager, &ZirbFlexPager::DblClick, this,
            &frmAdres::ContactpersoonZirbFlexPager_DblClick);
    connect(ContactpersoonZirbFlexPager, &ZirbFlexPager::GridLostFocus, this,
            &frmAdres::ContactpersoonZirbFlexPager_LostFocus);
}

// ---- Loading ----

namespace {
// The address the card shows, whose rows the lists show: 0 (no rows) without a stored address.
qint64 listAddress(const clsNavigation* nav) {
    // For example, no navigator or a new record without a valid key gives 0, so the lists load
    // with no rows.
    const AddressKey shown = nav ? nav->currentKey<AddressKey>() : AddressKey{};
    return shown.isValid() ? shown.value : 0;
}

// Only the new and delete buttons follow the user's rights here; the open and export buttons stay
// as they are.
void setRights(ZirbButton* newButton, ZirbButton* deleteButton) {
    newButton->writeEnabled(userMay(&clsUser::bNew));
    deleteButton->writeEnabled(userMay(&clsUser::bDelete));
}
} // namespace

void frmAdres::followRights() {
    // The copy buttons and the selection list follow the edit right, and each list's buttons
    // follow the new and delete rights.
    const bool mayEdit = userMay(&clsUser::bEdit);
    for (ZirbButton* copy : {cmdCopyPostadres, cmdCopyBezoekadres, cmdCopyAfleveradres})
        setButtonEnabled(copy, mayEdit);
    // Undo stays at hand on every tab, also without the right to edit.
    setButtonEnabled(cmdUndo, true);
    setRights(cmdNewActie, cmdDeleteActie);
    setRights(cmdNewContact, cmdDeleteContact);
    setRights(cmdNewContactpersoon, cmdDeleteContactpersoon);
    showDocumentRights();
    lvSelectie->setEnabled(mayEdit);
}

void frmAdres::LoadActie() {
    // The statement is kept in m_sSQLActie, so that the export uses the query of the last load;
    // the rights are applied again after each load.
    const GridQuery actions = ChildLists::actionsOf(AddressKey{listAddress(oNav.get())});
    m_sSQLActie = actions.statement();
    ActieZirbFlexPager->LoadData(actions);
    setRights(cmdNewActie, cmdDeleteActie);
}

void frmAdres::LoadContact() {
    const GridQuery entries = ChildLists::contactLogOf(AddressKey{listAddress(oNav.get())});
    m_sSQLContact = entries.statement();
    ContactZirbFlexPager->LoadData(entries);
    setRights(cmdNewContact, cmdDeleteContact);
}

void frmAdres::LoadContactpersonen() {
    const GridQuery persons = ChildLists::personsOf(AddressKey{listAddress(oNav.get())});
    m_sSQLContactpersonen = persons.statement();
    ContactpersoonZirbFlexPager->LoadData(persons);
    setRights(cmdNewContactpersoon, cmdDeleteContactpersoon);
}

void frmAdres::reloadSubList(ZirbFlexPager* list, qint64 key) {
    // Read again, the list fits its columns anew; the widths stay as the user had them (ListColumns::setUpRowList).
    list->ReloadData();
    // A key of 0 or less only reads the list again; a positive key also selects that row.
    if (key > 0)
        list->FindRecord(QString::number(key));
}

ZirbFlexPager* frmAdres::rowList(RowList list) const {
    // RowList::Persons, and any value not listed, give the contact person list.
    switch (list) {
    case RowList::Actions:
        return ActieZirbFlexPager;
    case RowList::ContactLog:
        return ContactZirbFlexPager;
    case RowList::Persons:
        break;
    }
    return ContactpersoonZirbFlexPager;
}

// ---- Opening the rows in their cards ----

std::optional<qint64> frmAdres::currentRowKey(const ZirbFlexPager* grid) {
    // An empty grid has no current row.
    const FlexGrid* g = grid->grid();
    if (g->rows() == 0)
        return std::nullopt;
    // The key is read from column 0 of the current row, trimmed. For example, " 42 " gives 42; an
    // empty or non-numeric cell gives no key.
    const QString text = Vb::Trim(g->textMatrix(g->row(), 0));
    if (!Vb::IsNumeric(text))
        return std::nullopt;
    return qint64(std::llround(Vb::CDbl(text)));
}

bool frmAdres::mayOrSay(bool clsUser::*right, const char* notDone) {
    // When the right is missing, the user sees notDone, translated, and false comes back.
    return RightRefusal::mayOrSay({right}, TranslateWord(QString::fromUtf8(notDone)));
}

// Used for both new and existing rows: with a key the child card shows that row, without one it
// starts a new one.
template <class Card> void frmAdres::openChild(const QString& form, std::optional<typename Card::Key> key) {
    // A row hangs off a stored address: the card saves it under the key shown here.
    if (!shownAddress().isValid())
        return;
    auto* child = Forms::handover<Card>(Forms::load(form));
    if (!child)
        return;
    if (key)
        child->showRow(*key);
    else
        child->startNewRow();
    // This card and the main window are disabled before the child is shown modeless; nothing here
    // enables them again.
    SetMainWindowEnabled(false);
    setEnabled(false);
    Forms::show(child, Forms::Modality::Modeless, mainWindow());
}

void frmAdres::cmdNewActie_Click() {
    // Adding needs the new right; opening a row through the open buttons below has no right check
    // in this file.
    if (mayOrSay(&clsUser::bNew, "Er is geen actie toegevoegd."))
        openChild<frmActie>(WindowName::frmActie, std::nullopt);
}

void frmAdres::cmdOpenActie_Click() {
    if (const std::optional<qint64> key = currentRowKey(ActieZirbFlexPager))
        openChild<frmActie>(WindowName::frmActie, ActionKey{*key});
}

void frmAdres::ActieZirbFlexPager_DblClick() {
    cmdOpenActie_Click();
}

void frmAdres::cmdNewContact_Click() {
    if (mayOrSay(&clsUser::bNew, "Er is geen contact toegevoegd."))
        openChild<frmContact>(WindowName::frmContact, std::nullopt);
}

void frmAdres::cmdOpen_Contact_Click() {
    if (const std::optional<qint64> key = currentRowKey(ContactZirbFlexPager))
        openChild<frmContact>(WindowName::frmContact, ContactLogKey{*key});
}

void frmAdres::ContactZirbFlexPager_DblClick() {
    cmdOpen_Contact_Click();
}

void frmAdres::cmdNewContactpersoon_Click() {
    if (mayOrSay(&clsUser::bNew, "Er is geen contactpersoon toegevoegd."))
        openChild<frmContactpersoon>(WindowName::frmContactpersoon, std::nullopt);
}

void frmAdres::cmdOpenContactpersoon_Click() {
    if (const std::optional<qint64> key = currentRowKey(ContactpersoonZirbFlexPager))
        openChild<frmContactpersoon>(WindowName::frmContactpersoon, PersonKey{*key});
}

void frmAdres::ContactpersoonZirbFlexPager_DblClick() {
    cmdOpenContactpersoon_Click();
}

// ---- Deleting ----

bool frmAdres::askDelete(const ZirbButton* button, const QStringList& named) {
    // No is the default button, and only Yes gives true.
    return MsgBox(DeleteQuestion(button->tag(), named), Vb::YesNo | Vb::Question | Vb::DefaultButton2, g_sMelding) ==
           Vb::Yes;
}

QStringList frmAdres::deletedNames() const {
    // Two lines: the address name, then postcode and place together.
    return {StoredNames::line(oNav.get(), {QStringLiteral("Adresnaam")}),
            StoredNames::line(oNav.get(), {QStringLiteral("Postcode"), QStringLiteral("Plaats")})};
}

CheckedWrite::Kind frmAdres::writeChecked(bool clsUser::*right, const char* notDone, const QList<ReadRow>& rows,
                                          const char* procedure, const CheckedWrite::Write& write) {
    Connection* connection = ProgramConnection();
    // Without a connection this gives Failed and shows no message.
    if (!connection)
        return CheckedWrite::Kind::Failed;
    // The right, the rows read before the question, the source, the procedure and the translated
    // notDone all go with the write.
    return RightRefusal::writeOrSay(
        *connection, {right}, rows,
        {kFrmAdresSubListsSource, QLatin1String(procedure), TranslateWord(QString::fromUtf8(notDone))}, write);
}

namespace {
// How far the book's record of deleted rows went as a question is asked about a row of a list.
std::optional<qint64> markNow() {
    // Without a connection there is no mark, and the row is read without one.
    Connection* connection = ProgramConnection();
    return connection ? std::optional<qint64>(DeletedRows::mark(*connection)) : std::nullopt;
}
} // namespace

void frmAdres::cmdDeleteActie_Click() {
    const char* notDone = "De actie is niet verwijderd.";
    const std::optional<qint64> key = currentRowKey(ActieZirbFlexPager);
    // Steps in order: a key, the right, the row read with its mark, the question, and then the
    // write; any step that fails ends the click with nothing deleted.
    if (!key || !mayOrSay(&clsUser::bDelete, notDone))
        return;
    // Read before the question, so that the write can be checked against the row as it was when
    // the user was asked.
    const ReadRow asked = ActionStore::readRow(ActionKey{*key}, markNow());
    if (!askDelete(cmdDeleteActie, {StoredNames::shownRow(ActieZirbFlexPager)}))
        return;
    Connection* connection = ProgramConnection();
    if (!connection)
        return;
    if (ActionAppointment::mirrored()) {
        // The appointment goes before the action, outside the delete's transaction: not for a right taken away
        // while the question was open.
        if (!mayOrSay(&clsUser::bDelete, notDone))
            return;
        const CoreOutcome<std::optional<ActionRecord>> action = ActionStore(*connection).read(ActionKey{*key});
        // The action stays, so that its appointment is not left behind in the calendar.
        if (!readOrShow(action, QStringLiteral("cmdDeleteActie_Click")))
            return;
        // The grid's delete searches from the day before the start to the day after the end.
        if (action.value)
            CalendarLink::deleteAppointment(removalOf(*action.value, true));
    }
    // A refused delete leaves the action listed, as it stays stored; one deleted elsewhere meanwhile is told.
    writeChecked(&clsUser::bDelete, notDone, {asked}, "cmdDeleteActie_Click", [&](Connection& inTransaction) {
        return CheckedWrite::ofStore(ActionStore(inTransaction).remove(ActionKey{*key}));
    });
    reloadSubList(ActieZirbFlexPager);
}

void frmAdres::cmdDeleteContact_Click() {
    const char* notDone = "Het contact is niet verwijderd.";
    const std::optional<qint64> key = currentRowKey(ContactZirbFlexPager);
    if (!key || !mayOrSay(&clsUser::bDelete, notDone))
        return;
    // The same steps as for an action, without the calendar.
    const ReadRow asked = ContactLogStore::readRow(ContactLogKey{*key}, markNow());
    if (!askDelete(cmdDeleteContact, {StoredNames::shownRow(ContactZirbFlexPager)}))
        return;
    writeChecked(&clsUser::bDelete, notDone, {asked}, "cmdDeleteContact_Click", [&](Connection& inTransaction) {
        return CheckedWrite::ofStore(ContactLogStore(inTransaction).remove(ContactLogKey{*key}));
    });
    reloadSubList(ContactZirbFlexPager);
}

void frmAdres::cmdDeleteContactpersoon_Click() {
    const char* notDone = "De contactpersoon is niet verwijderd.";
    const std::optional<qint64> key = currentRowKey(ContactpersoonZirbFlexPager);
    if (!key || !mayOrSay(&clsUser::bDelete, notDone))
        return;
    const ReadRow asked = PersonStore::readRow(PersonKey{*key}, markNow());
    if (!askDelete(cmdDeleteContactpersoon, {StoredNames::shownRow(ContactpersoonZirbFlexPager)}))
        return;
    Connection* connection = ProgramConnection();
    if (!connection)
        return;
    if (ActionAppointment::mirrored()) {
        if (!mayOrSay(&clsUser::bDelete, notDone))
            return;
        // A person that could not be read gives an empty entry id, which skips the appointment;
        // the delete is still tried.
        const std::optional<PersonRecord> person = PersonStore(*connection).read(PersonKey{*key}).value;
        const QString entryId = person ? person->geboortedatumEntryID() : QString();
        if (!entryId.isEmpty()) {
            // The birthday action is found through the person's stored entry id.
            const CoreOutcome<std::optional<ActionRecord>> birthday = ActionStore(*connection).readMirroring(entryId);
            if (!readOrShow(birthday, QStringLiteral("cmdDeleteContactpersoon_Click")))
                return;
            // The person's birthday goes with the person: its appointment here, its action with the person's row.
            if (birthday.value)
                CalendarLink::deleteAppointment(removalOf(*birthday.value, false));
        }
    }
    // Both the person list and the action list are read again, because the person's birthday
    // action leaves with the person's row.
    writeChecked(&clsUser::bDelete, notDone, {asked}, "cmdDeleteContactpersoon_Click", [&](Connection& inTransaction) {
        return CheckedWrite::ofStore(PersonStore(inTransaction).remove(PersonKey{*key}));
    });
    reloadSubList(ContactpersoonZirbFlexPager);
    reloadSubList(ActieZirbFlexPager);
}

// ---- Export, record cards and widths ----

void frmAdres::cmdExcelActie_Click() {
    // Each export uses the statement stored by the list's last load, together with the grid's
    // values.
    ExportExcel(m_sSQLActie, ActieZirbFlexPager->values(), 1);
}

void frmAdres::cmdExcelContact_Click() {
    ExportExcel(m_sSQLContact, ContactZirbFlexPager->values(), 1);
}

void frmAdres::cmdExcelContactpersonen_Click() {
    ExportExcel(m_sSQLContactpersonen, ContactpersoonZirbFlexPager->values(), 1);
}

void frmAdres::cmdStamkaartActies_Click() {
    // The actions record card for this address; the contacts one below works the same way.
    showRecordCard(WindowName::rptAdresActies, QString(), QStringLiteral("cmdStamkaartActies_Click"));
}

void frmAdres::cmdStamkaartContacten_Click() {
    showRecordCard(WindowName::rptAdresContacten, QString(), QStringLiteral("cmdStamkaartContacten_Click"));
}

void frmAdres::ActieZirbFlexPager_LostFocus() {
    // Each list stores its column widths when it loses focus, so that a later load keeps them.
    ListColumns::saveWidths(*ActieZirbFlexPager->grid());
}

void frmAdres::ContactZirbFlexPager_LostFocus() {
    ListColumns::saveWidths(*ContactZirbFlexPager->grid());
}

void frmAdres::ContactpersoonZirbFlexPager_LostFocus() {
    ListColumns::saveWidths(*ContactpersoonZirbFlexPager->grid());
}
