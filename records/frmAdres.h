#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "core/AddressDocuments.h"
#include "core/AddressStore.h"
#include "framework/MainListWindow.h"
#include "framework/WindowHandovers.h"
#include "framework/clsNavigation.h"
#include "records/AddressInputs.h"
#include "records/BirthdayStep.h"

#include <QList>
#include <QMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#endif

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QScrollBar;
class QTreeWidget;
class RichTextBox;
class TabStrip;
class LeavingWatches;
class VbTimer;
class ZirbButton;
class ZirbDrop;
class ZirbFlexPager;
class ZirbText;
class clsForm;
class clsUser;

// The address card: one address row, shown and edited through the record navigator, with its header lines,
// its tabs and the selection columns of the address. There is one card; the main window opens it modeless with
// itself as owner and shows an address on it, or starts a new address through its navigator.
//
// Other windows reach it through AddressCardWindow alone; its controls and state are its own. Its tab strip
// "tabAdres" chooses a tab by key. The sub-lists, documents and extra fields of the address are loaded by LoadActie,
// LoadContact, LoadContactpersonen, LoadDocMap, LoadDocumenten and LoadExtraVelden into the panels fraActie,
// fraContact, fraContactpersoon, fraDocument and fraExtraVeld.
//
// The word-processor link files its letters through the tab "Documenten": the list "lvDocMap" (a QTreeWidget) has
// one item per folder, its text the folder's name and its tag (data of column 0 under ListItemTagRole) the folder's
// key as text; setCurrentItem selects a folder from code without listing its documents, and currentItem() is the
// selected folder. "lvDocument" lists the documents of the folder last passed to LoadDocumenten, one item each.
class frmAdres : public QWidget,
                 public AddressCardWindow,
                 public NavigatedWindow,
                 public clsNavigation::RowWriter,
                 public UnsavedTyping {
    Q_OBJECT

public:
    explicit frmAdres(QWidget* parent = nullptr);
    ~frmAdres() override;

    // What other windows ask of the card (frmAdresHandover.cpp).
    const clsNavigation* navigator() const override;
    AddressKey currentKey() const override;
    void showAddress(AddressKey key) override;
    void startNewAddress() override;
    bool holdsTyping() const override;
    bool holdsAnyTyping() override { return holdsTyping(); }
    bool mayLeaveTyping() override;
    // Saved as a click on Opslaan saves the card; a card that may not save says why and keeps the typing.
    bool saveTyping() override;
    QStringList typedInWindow() override;
    void focusFirstName() override;
    void selectTab(const QString& key) override;
    void reloadDocumentFolders() override;
    bool showDocumentFolder(const QString& name) override;
    void listDocuments(DocumentFolderKey folder) override;
    void setLabelPrinting(bool printing) override;
    void reloadRowList(RowList list, qint64 key) override;
    Written writeMainContact(AddressKey address, const QString& name, const QString& salutation,
                             const QVariant& salutationKey) override;

    // The header lines, and the sub-lists with their column widths, for the address the navigator shows.
    void LoadHuidigAdresgegevens();
    // Places the panel of the extra fields by the scroll bar, after the panel or its frame changed size.
    void vsExtra_Change();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The key of the address the card is bound to; invalid while it holds no stored address.
    AddressKey ID;
    std::unique_ptr<clsForm> oForm;
    std::unique_ptr<clsNavigation> oNav;
    // The queries last given to the three sub-list grids.
    QString m_sSQLActie;
    QString m_sSQLContact;
    QString m_sSQLContactpersonen;

    TabStrip* tabAdres = nullptr;
    ZirbText* txtHuidigAdres = nullptr;   // header line 1: the name, for a person after the salutation
    ZirbText* txtHuidigContact = nullptr; // header line 2: the phone numbers
    RichTextBox* Memo = nullptr;
    VbTimer* tTimerMouse = nullptr;
    ZirbButton* cmdStamkaart = nullptr;

    // The panels of the tabs, all at one place.
    QWidget* fraAdres = nullptr;
    QWidget* fraSelectie = nullptr;
    QWidget* fraExtraVeld = nullptr;
    QWidget* fraContactpersoon = nullptr;
    QWidget* fraContact = nullptr;
    QWidget* fraActie = nullptr;
    QWidget* fraDocument = nullptr;

    // The inputs of fraAdres. TextInput is the control array of the name and address fields, by field.
    ZirbText* Adresnaam = nullptr;
    AddressInputs::Boxes TextInput;
    ZirbDrop* Geslacht = nullptr;        // the salutation, element 0 of the control array ZirbDrop
    QLabel* lblContactpersoon = nullptr; // LBL(3), the caption of the contact person's input
    ZirbText* InternNummer = nullptr;
    ZirbText* DatumWijziging = nullptr;
    ZirbText* Telefoon1 = nullptr;
    ZirbText* Telefoon2 = nullptr;
    ZirbText* Fax = nullptr;
    ZirbText* GSM = nullptr;
    ZirbText* Geboortedatum = nullptr;
    ZirbText* Titel = nullptr;
    QCheckBox* chkBedrijf = nullptr;
    ZirbButton* cmdMail = nullptr;
    ZirbButton* cmdWebAdres = nullptr;
    ZirbButton* cmdCopyPostadres = nullptr;
    ZirbButton* cmdCopyBezoekadres = nullptr;
    ZirbButton* cmdCopyAfleveradres = nullptr;
    ZirbButton* cmdNew = nullptr;
    ZirbButton* cmdSave = nullptr;
    ZirbButton* cmdEdit = nullptr;
    ZirbButton* cmdDelete = nullptr;
    ZirbButton* cmdUndo = nullptr;
    ZirbButton* cmdPrintLabel = nullptr;
    ZirbButton* cmdWordkoppeling = nullptr; // cmdToolbar(3) on fraDocument

    // The folders of the address and the documents of one folder, on fraDocument.
    QTreeWidget* lvDocMap = nullptr;
    QTreeWidget* lvDocument = nullptr;
    ZirbButton* cmdNewMap = nullptr;
    ZirbButton* cmdDeleteMap = nullptr;
    ZirbButton* cmdNewDocument = nullptr;
    ZirbButton* cmdOpenDocument = nullptr;
    ZirbButton* cmdDeleteDocument = nullptr;

    // The extra fields of the address, one caption and one input a row on the panel picExtraVeld, which vsExtra
    // moves up and down inside fraExtraVeld. The arrays are by row number, so they have gaps; element 0 of each is
    // there from the start, hidden until a first row uses it.
    QWidget* picExtraVeld = nullptr;
    QScrollBar* vsExtra = nullptr;
    QMap<int, QLabel*> lblExtraVeld;
    QMap<int, ZirbText*> txtExtra;
    QMap<int, QPlainTextEdit*> txtExtraMemo;

    // The selection columns of the address, one check box each.
    QTreeWidget* lvSelectie = nullptr;

    // The lists of what hangs off the address, on the tabs "Acties", "Contacten" and "Contactpersonen", each with
    // its buttons; the rows themselves are edited in their own cards.
    ZirbFlexPager* ActieZirbFlexPager = nullptr;
    ZirbButton* cmdNewActie = nullptr;
    ZirbButton* cmdOpenActie = nullptr;
    ZirbButton* cmdDeleteActie = nullptr;
    ZirbButton* cmdExcelActie = nullptr;
    ZirbButton* cmdStamkaartActies = nullptr;
    ZirbFlexPager* ContactZirbFlexPager = nullptr;
    ZirbButton* cmdNewContact = nullptr;
    ZirbButton* cmdOpen_Contact = nullptr;
    ZirbButton* cmdDeleteContact = nullptr;
    ZirbButton* cmdExcelContact = nullptr;
    ZirbButton* cmdStamkaartContacten = nullptr;
    ZirbFlexPager* ContactpersoonZirbFlexPager = nullptr;
    ZirbButton* cmdNewContactpersoon = nullptr;
    ZirbButton* cmdOpenContactpersoon = nullptr;
    ZirbButton* cmdDeleteContactpersoon = nullptr;
    ZirbButton* cmdExcelContactpersonen = nullptr;

    // Binds the card to the address ID; the navigator loads it asynchronously and reports RecordsLoaded.
    void LoadAdres();
    // Stores the column widths of the three sub-list grids.
    void SaveGridWidths();
    // The header lines alone: the name with its salutation, as the inputs hold them, and the phone numbers as stored.
    void showHeaderLines();
    // The three lists' column widths, as the user stored them and fitted to the lists' width.
    void restoreSubListWidths();
    // What the input's field holds as stored, as the input shows it; its text while no stored row is shown.
    QString storedText(const ZirbText* input) const;
    // On the tab "Selecties": Nieuw, Verwijderen and Undo disabled.
    void CheckTab();
    // Enables or disables the tabs that need a stored address, from "Contactpersonen" on.
    void EnableTabs(bool flag);
    // Fills lvSelectie from the bound row.
    void LoadSelectieVelden();
    // Run by the navigator after each fill of a stored row (a load, a save, a cancel, a refused save): the selection
    // list follows the row as stored too (keeping the ticks the user changed when a refused save kept them) and the
    // header lines show it as stored.
    void LoadDetails() override;

    // The three lists, for the address the card shows (empty without a stored address).
    void LoadActie();
    void LoadContact();
    void LoadContactpersonen();
    // One of the three lists read again after a row of it changed, with its column widths; the row of that key
    // selected when there is one.
    void reloadSubList(ZirbFlexPager* list, qint64 key = 0);
    ZirbFlexPager* rowList(RowList list) const;

    // frmAdresSubLists.cpp: the lists' buttons. Open and double click open the current row in its card, Nieuw a
    // new row; Verwijderen asks first; the export icon sends the list's query to the spreadsheet program.
    void cmdNewActie_Click();
    void cmdOpenActie_Click();
    void cmdDeleteActie_Click();
    void cmdExcelActie_Click();
    void cmdStamkaartActies_Click();
    void ActieZirbFlexPager_DblClick();
    void cmdNewContact_Click();
    void cmdOpen_Contact_Click();
    void cmdDeleteContact_Click();
    void cmdExcelContact_Click();
    void cmdStamkaartContacten_Click();
    void ContactZirbFlexPager_DblClick();
    void cmdNewContactpersoon_Click();
    void cmdOpenContactpersoon_Click();
    void cmdDeleteContactpersoon_Click();
    void cmdExcelContactpersonen_Click();
    void ContactpersoonZirbFlexPager_DblClick();
    // A list that loses the focus keeps its column widths.
    void ActieZirbFlexPager_LostFocus();
    void ContactZirbFlexPager_LostFocus();
    void ContactpersoonZirbFlexPager_LostFocus();

    // frmAdresExtraVelden.cpp: one row per extra field of the address table, built once when the card loads.
    void LoadExtraVelden();
    // Places the panel of the extra fields by the scroll bar.
    void vsExtra_Scroll();

    // frmAdresDocumenten.cpp: the folders of the card's address (the documents of the selected one listed), and
    // the documents of one folder.
    void LoadDocMap();
    // The folder and document buttons by the user's rights.
    void showDocumentRights();
    void LoadDocumenten(DocumentFolderKey folder);
    void lvDocMap_ItemClick();
    // Renames the selected folder.
    void lvDocMap_DblClick();
    void cmdNewMap_Click();
    // The folder and its documents, after a question.
    void cmdDeleteMap_Click();
    // A file chosen in the open-file dialog, filed in the selected folder.
    void cmdNewDocument_Click();
    // Opens the selected document with the desktop's program for it; nothing happens, silently, when it cannot.
    void cmdOpenDocument_Click();
    void lvDocument_DblClick();
    void cmdDeleteDocument_Click();

    // The card's own handlers of the navigator's Opslaan and Nieuw, which the navigator runs before its own.
    void cmdSave_Click() override;
    void cmdNew_Click() override;
    void setShownKey(qint64 key) override { ID = AddressKey{key}; }
    QStringList deletedNames() const override;
    // The save's write (frmAdresSave.cpp): the row the navigator hands over, with the ticks the user changed and the
    // change date set on it, written by the address store.
    WriteResult writeRow(StoredRecord& row, bool newRow) override;
    std::optional<BoundQuery> rowQuery(qint64 key) const override;

    void cmdPrintLabel_Click();
    void cmdMail_Click();
    void cmdWebAdres_Click();
    void cmdStamkaart_Click();
    // The word-processor link, for the card's address.
    void cmdToolbar_Click(int Index);

    void tabAdres_TabSelected(const QString& key);

    // The input rules of the name and address fields.
    void TextInput_Validate(AddressInput input, bool& Cancel);
    void TextInput_LostFocus(AddressInput input);
    void TextInput_DblClick(AddressInput input);
    void chkBedrijf_Click();
    void cmdCopyPostadres_Click();
    void cmdCopyBezoekadres_Click();
    void cmdCopyAfleveradres_Click();
    // The salutation before the name in header line 1.
    void ZirbDrop_Changed();

    // The layout follower: scales the controls once the left mouse button is up.
    void tTimerMouse_Timer();

    // frmAdresLayout.cpp
    void buildControls();
    void buildAdresPanel();
    void buildSelectiePanel();
    // frmAdresSubLists.cpp
    void buildSubListPanels();
    void connectSubLists();
    // frmAdresDocumenten.cpp
    void buildDocumentPanel();
    void connectDocuments();
    // The key of the selected folder; none without one.
    std::optional<DocumentFolderKey> selectedDocMap() const;
    static AddressDocuments documents();
    // A write of a folder or document after its question or name box, on the one road of writes (writeChecked);
    // true when written.
    bool documentWritten(bool clsUser::*right, const char* notDone, const ReadRow& row, const char* procedure,
                         const std::function<CoreOutcome<AddressDocuments::Written>(AddressDocuments&)>& write);
    // frmAdresExtraVelden.cpp
    void buildExtraVeldPanel();
    // The key of the list's current row; none on a header or spacer row or in an empty list.
    static std::optional<qint64> currentRowKey(const ZirbFlexPager* grid);
    // The card of a row of one of the lists, loaded by that name: on the stored row of that key, or on a new row.
    template <class Card> void openChild(const QString& form, std::optional<typename Card::Key> key);
    // Whether the user has the right; otherwise the box that names what was not done and the right it needs.
    bool mayOrSay(bool clsUser::*right, const char* notDone);
    // The button's question, naming what goes (see DeleteQuestion).
    bool askDelete(const ZirbButton* button, const QStringList& named);
    // A write of the lists or folders after its question: the right and the rows read as the book holds them in the
    // write's own transaction, and what stopped it told, with what was not done (RightRefusal::writeOrSay).
    CheckedWrite::Kind writeChecked(bool clsUser::*right, const char* notDone, const QList<ReadRow>& rows,
                                    const char* procedure, const CheckedWrite::Write& write);
    // A record card of the address through the report window of that name.
    void showRecordCard(const QString& report, const QString& memo, const QString& procedure);
    ZirbText* input(QWidget* panel, const char* name, const QString& field, const QRect& place,
                    const QString& markers = QString());
    void placeTextInput(AddressInput field, const QRect& place);
    void buildTabs();
    void connectHandlers();

    // The navigator's events.
    void oNav_RecordsLoaded();
    void oNav_NewClicked();
    void oNav_VoorUpdateForm();
    void oNav_VoorRecordVerwijderd();
    void oNav_VoorOpslaanRecord();
    void oNav_RecordOpgeslagen();
    void oNav_RecordVerwijderd();
    void oNav_FormCanceled();

    // frmAdresBirthday.cpp: the birthday action after a save (its appointment changed in place), and the calendar
    // appointment removed before the address is deleted. False after the error box.
    bool SaveBirthday();
    void RemoveBirthdayAppointment();
    void RemoveClearedBirthdayAppointment();

    // frmAdresTabs.cpp
    // The ticks the user changed, on the address to be written: on a stored one only where nobody changed the
    // column since it was read, so that a tick another workstation set meanwhile stays.
    void setSelectieTicks(AddressRecord& address, bool newRow) const;
    // The ticks the user changed since the list was filled or the row saved.
    QList<clsNavigation::OwnChange> ownSelectieChanges() const;
    void clearSelectieTicks();
    void setButtonEnabled(ZirbButton* button, bool on);
    // frmAdresSubLists.cpp: the card's own buttons and ticks follow the user's rights as they stand now, the
    // navigator's buttons following through the navigator.
    void followRights();

    // The address the navigator shows, whose rows the lists and folders show; invalid without a stored address.
    AddressKey shownAddress() const;
    // The main window, by name; null (with a line in the log) when it is not loaded.
    MainListWindow* mainList() const;
    QWidget* mainWindow() const;
    void showError(const QString& procedure, const QString& description);

    // Validate and LostFocus of each TextInput; ended with the card.
    std::unique_ptr<LeavingWatches> m_leaving;
    // The save under way adds a new row: noted before the row is written, as the navigator leaves new-record mode
    // before it reports the save.
    bool m_bSavingNew = false;
    // The birthday of the address as stored when the save under way began, for its appointment.
    std::optional<BirthdayStep::Birthday> m_birthdayStored;
    bool m_bShownOnce = false;
};
