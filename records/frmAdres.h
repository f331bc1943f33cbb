#pragma once

#include <QList>
#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QTreeWidget;
class RichTextBox;
class TabStrip;
class ValidateWatch;
class VbTimer;
class ZirbButton;
class ZirbDrop;
class ZirbText;
class clsForm;
class clsNavigation;

// The address card: one row of tblAdres, shown and edited through the record navigator, with its header lines,
// its tabs and the selection columns of the address. There is one card; the main window opens it modeless with
// itself as owner, sets ID and calls LoadAdres, or starts a new address through oNav.
//
// Other windows reach it by name ("frmAdres"): the properties ID and oNav, the invokable members below, the tab
// strip "tabAdres" (its SelectedKey chooses a tab by key) and the named controls. The sub-lists, documents and
// extra fields of the address are loaded by LoadActie, LoadContact, LoadContactpersonen, LoadDocMap, LoadDocumenten
// and LoadExtraVelden into the panels fraActie, fraContact, fraContactpersoon, fraDocument and fraExtraVeld.
class frmAdres : public QWidget {
    Q_OBJECT
    // The key of the address the card is bound to; 0 while it holds no stored address.
    Q_PROPERTY(double ID MEMBER ID)
    Q_PROPERTY(QObject* oNav READ nav)
    Q_PROPERTY(QString m_sSQLActie MEMBER m_sSQLActie)
    Q_PROPERTY(QString m_sSQLContact MEMBER m_sSQLContact)
    Q_PROPERTY(QString m_sSQLContactpersonen MEMBER m_sSQLContactpersonen)

public:
    explicit frmAdres(QWidget* parent = nullptr);
    ~frmAdres() override;

    double ID = 0;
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

    // The inputs of fraAdres. TextInput is the control array by index: 0 Contactpersoon, 1 Voornaam, 2 Email,
    // 3 Tussenvoegsel, 4 Voorletters, 5 Achternaam, 6 to 9, 10 to 13, 14 to 17 and 18 to 21 the postal, visiting,
    // delivery and invoice blocks (address, postcode, place, country), 22 Webadres.
    ZirbText* Adresnaam = nullptr;
    QList<ZirbText*> TextInput;
    QList<ZirbDrop*> ZirbDrops;          // the control array ZirbDrop; element 0 the salutation (Geslacht)
    QLabel* lblContactpersoon = nullptr; // LBL(3), the caption of TextInput(0)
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

    // The selection columns of the address, one check box each.
    QTreeWidget* lvSelectie = nullptr;

    QObject* nav() const;

    // Binds the card to the address ID; the navigator loads it asynchronously and reports RecordsLoaded.
    Q_INVOKABLE void LoadAdres();
    // Stores the column widths of the three sub-list grids.
    Q_INVOKABLE void SaveGridWidths();
    // The header lines, and the sub-lists with their column widths.
    Q_INVOKABLE void LoadHuidigAdresgegevens();
    // On the tab "Selecties": Nieuw, Verwijderen and Undo disabled.
    Q_INVOKABLE void CheckTab();
    // Enables or disables the tabs that need a stored address, from "Contactpersonen" on.
    Q_INVOKABLE void EnableTabs(bool flag);
    // Fills lvSelectie from the bound row.
    Q_INVOKABLE void LoadSelectieVelden();

    // The panels other parts of the program fill; each does nothing yet.
    Q_INVOKABLE void LoadExtraVelden();
    Q_INVOKABLE void LoadActie();
    Q_INVOKABLE void LoadContact();
    Q_INVOKABLE void LoadContactpersonen();
    Q_INVOKABLE void LoadDocMap();
    Q_INVOKABLE void LoadDocumenten(double r_lDocumentatiemapID);

    // The card's own handlers of the navigator's Opslaan and Nieuw, which the navigator runs before its own.
    Q_INVOKABLE void cmdSave_Click();
    Q_INVOKABLE void cmdNew_Click();

    Q_INVOKABLE void cmdPrintLabel_Click();
    Q_INVOKABLE void cmdMail_Click();
    Q_INVOKABLE void cmdWebAdres_Click();
    Q_INVOKABLE void cmdStamkaart_Click();
    // The word-processor link, for the card's address.
    Q_INVOKABLE void cmdToolbar_Click(int Index);

    void tabAdres_TabSelected(const QString& key);

    // The input rules of the name and address fields.
    void TextInput_Validate(int Index, bool& Cancel);
    void TextInput_LostFocus(int Index);
    void TextInput_DblClick(int Index);
    Q_INVOKABLE void chkBedrijf_Click();
    Q_INVOKABLE void cmdCopyPostadres_Click();
    Q_INVOKABLE void cmdCopyBezoekadres_Click();
    Q_INVOKABLE void cmdCopyAfleveradres_Click();
    // The salutation before the name in header line 1.
    Q_INVOKABLE void ZirbDrop_Changed(int Index);

    // The layout follower: scales the controls once the left mouse button is up.
    Q_INVOKABLE void tTimerMouse_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // frmAdresLayout.cpp
    void buildControls();
    void buildAdresPanel();
    void buildSelectiePanel();
    ZirbText* input(QWidget* panel, const char* name, const QString& field, const QRect& place,
                    const QString& markers = QString());
    void placeTextInput(int index, const QString& field, const QRect& place);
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

    // frmAdresBirthday.cpp: the birthday action after a save, and the calendar appointment removed before.
    // False after the error box.
    bool SaveBirthday();
    void RemoveBirthdayAppointment();

    // frmAdresTabs.cpp
    void writeSelectieVelden();
    void clearSelectieTicks();
    void setButtonEnabled(ZirbButton* button, bool on);

    // The main window, by name; null (with a line in the log) when it is not loaded.
    QWidget* mainWindow() const;
    void showError(const QString& procedure, const QString& description);

    QList<ValidateWatch*> m_leaving; // one per TextInput, for its Validate and LostFocus
    // The save under way adds a new row: noted before the row is written, as the navigator leaves new-record mode
    // before it reports the save.
    bool m_bSavingNew = false;
    bool m_bShownOnce = false;
};
