#pragma once

#include "framework/WindowHandovers.h"
#include "framework/clsForm.h"
#include "framework/clsNavigation.h"
#include "framework/support/ThemeFixture.h"
#include "shared/MainListStandIn.h"
#include "shared/ShownPrompts.h"

#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class ZirbButton;
class RichTextBox;
class ZirbDrop;
class ZirbFlexPager;
class ZirbText;

// An address card built as the program's edit windows are: bound boxes of every kind the navigator fills, the
// navigator's buttons, a position label, a paged grid and a locked box; its framework object set up before the
// navigator. It logs the navigator's events and its own button handlers in `events`.
class NavigationCard : public QWidget, public NavigatedWindow {
    Q_OBJECT

public:
    explicit NavigationCard(const QString& name);
    ~NavigationCard() override;

    std::unique_ptr<clsForm> oForm;
    std::unique_ptr<clsNavigation> oNav;
    int ID = -1;

    QLineEdit* txtAdresnaam; // required
    ZirbText* txtVoornaam;
    QLineEdit* txtPlaats;       // required
    QLineEdit* txtVoornaamHalf; // "|Voornaam": binds nothing
    QLineEdit* txtOmzet;        // a number field
    ZirbText* txtPrijs;         // "*prijs*"
    ZirbText* txtGeboortedatum;
    QLineEdit* txtStarttijd; // "*tijd*"
    QCheckBox* chkBedrijf;   // on a text field of size 5
    QCheckBox* chkActief;    // on a Yes/No field
    ZirbDrop* cmbPersoon;    // key lookup
    ZirbDrop* cmbLand;       // shows its text
    RichTextBox* Memo;
    ZirbText* txtGewijzigd; // "*Locked*"
    QLineEdit* txtZoek;     // bound to nothing
    ZirbFlexPager* grdActies;
    QLabel* lblAantal;
    ZirbButton* cmdNew;
    ZirbButton* cmdEdit;
    ZirbButton* cmdDelete;
    ZirbButton* cmdSave;
    ZirbButton* cmdClose;
    ZirbButton* cmdUndo;
    // The buttons and the position label, as the card hands them to its navigator.
    NavigationButtons buttons() const {
        return {.cmdNew = cmdNew,
                .cmdDelete = cmdDelete,
                .cmdEdit = cmdEdit,
                .cmdSave = cmdSave,
                .cmdClose = cmdClose,
                .cmdUndo = cmdUndo,
                .lblAantal = lblAantal};
    }

    QStringList events;
    // Run by the card's own handlers and its handlers of the navigator's events, when set.
    std::function<void()> onOwnSave;
    std::function<void()> onSaved;
    std::function<void()> onDeleted;

    // Binds the card to the address with that key.
    void bind(qint64 adresId);
    // Binds the card and waits until every row is in.
    bool bindAndWait(qint64 adresId);

    void cmdSave_Click() override;
    void cmdNew_Click() override { events << QStringLiteral("card cmdNew"); }
    void cmdEdit_Click() override { events << QStringLiteral("card cmdEdit"); }
    void cmdDelete_Click() override { events << QStringLiteral("card cmdDelete"); }
    void setShownKey(qint64 key) override { ID = int(key); }
    void LoadDetails() override { events << QStringLiteral("LoadDetails"); }

protected:
    void closeEvent(QCloseEvent* event) override;
};

// A main window as the navigator reaches it by name: its address-list pane and the reload of its list.
class NavigationMainStandIn : public MainListStandIn {
public:
    NavigationMainStandIn();
    QWidget* picMenu;
};

// The theme fixture's address book with a tblAdres and tblPersoon of the kinds of fields the card binds, Dutch
// addresses in them, this workstation numbered 12, a user with the rights given, and "mdiMain" registered as
// NavigationMainStandIn. The locale is Dutch.
class NavigationFixture {
public:
    explicit NavigationFixture(bool mayAdd = true, bool mayEdit = true, bool mayDelete = true);
    ~NavigationFixture();

    Connection& db() { return theme.book.db(); }
    // The card, loaded by its name through the program's list of windows, shown, with its framework object.
    NavigationCard* loadCard(const QString& name = QStringLiteral("frmAdres"));
    // The card bound to the address, every row in; its event log and the message boxes cleared.
    NavigationCard* boundCard(qint64 adresId);
    NavigationMainStandIn* main();
    // One stored value, read straight from the file.
    Variant stored(qint64 adresId, const QString& column);
    // A second workstation's change, made on a connection of its own.
    bool elsewhere(const QString& sql);

    ThemeFixture theme;
};

// The fixture's addresses.
inline constexpr qint64 kBakkerij = 120000001; // every field filled
inline constexpr qint64 kJansen = 120000002;   // Null dates and numbers, no contact person

// What a control shows, as one text: a check box "1" or "0", a drop-down with a hidden key "text|key", a rich
// text box its TextRTF, any other control its text.
QString shownOf(QWidget* control);
// Enters a value as the user would leave it in the control, in the same form shownOf gives (a drop-down with a
// hidden key takes the key alone).
void enterInto(QWidget* control, const QString& value);
