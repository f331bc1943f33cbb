/*
 * Builds the address card for the navigation tests. Its controls are placed in twips and carry
 * tags that bind them to tblAdres columns. The clsForm is set up first, then a clsNavigation whose
 * signals are logged in `events`. NavigationFixture recreates tblAdres, tblPersoon and tblLand in
 * the theme fixture's book, sets workstation 12 and a global user with the given rights, and
 * unloads every window on destruction. shownOf and enterInto read and write a control's value in
 * one shared text form.
 */
#include "framework/support/NavigationCard.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/AddressStore.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "framework/Forms.h"
#include "framework/RichTextBox.h"
#include "framework/support/PlacedControl.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {
// Every label is named "lblVeld" and sits 30 twips below the top of the field on its row.
void label(QWidget* parent, const QString& text, int left, int top) {
    auto* l = place<QLabel>(parent, "lblVeld", twipsRectToPixels(left, top + 30, 1680, 255));
    l->setText(text);
}

// All buttons share one row at top 5880, each 1560 twips wide, with only the left edge differing.
ZirbButton* button(QWidget* parent, const char* name, const QString& caption, int left) {
    auto* b = place<ZirbButton>(parent, name, twipsRectToPixels(left, 5880, 1560, 375));
    b->setCaption(caption);
    return b;
}

} // namespace

NavigationCard::NavigationCard(const QString& name) {
    setObjectName(name);
    setWindowTitle(QStringLiteral("Adres"));
    resize(twipsToPixelsX(11040), twipsToPixelsY(6600));

    // Labels start at l1 and l2 and their fields at c1 and c2, with rows 360 twips apart from top
    // 240.
    const int l1 = 240, c1 = 1920, l2 = 5520, c2 = 7200;
    label(this, QStringLiteral("Naam"), l1, 240);
    txtAdresnaam =
        place<QLineEdit>(this, "txtAdresnaam", twipsRectToPixels(c1, 240, 3360, 285), "|Adresnaam|*Verplicht*");
    label(this, QStringLiteral("Voornaam"), l1, 600);
    txtVoornaam = place<ZirbText>(this, "txtVoornaam", twipsRectToPixels(c1, 600, 3360, 285), "|Voornaam|");
    label(this, QStringLiteral("Plaats"), l1, 960);
    txtPlaats = place<QLineEdit>(this, "txtPlaats", twipsRectToPixels(c1, 960, 3360, 285), "|Plaats|*Verplicht*");
    label(this, QStringLiteral("Roepnaam"), l1, 1320);
    txtVoornaamHalf = place<QLineEdit>(this, "txtVoornaamHalf", twipsRectToPixels(c1, 1320, 3360, 285), "|Voornaam");
    label(this, QStringLiteral("Land"), l1, 1680);
    cmbLand = place<ZirbDrop>(this, "cmbLand", twipsRectToPixels(c1, 1680, 3360, 285),
                              "|Land|#SELECT Land FROM tblLand ORDER BY Land#");
    label(this, QStringLiteral("Contactpersoon"), l1, 2040);
    cmbPersoon = place<ZirbDrop>(this, "cmbPersoon", twipsRectToPixels(c1, 2040, 3360, 285),
                                 "|PersoonID|#SELECT PersoonID, Achternaam FROM tblPersoon ORDER BY Achternaam#");
    // PersoonID, the first column of the drop-down's query, becomes the hidden key, which shownOf
    // and enterInto then handle as "text|key".
    cmbPersoon->setFirstColumnIndex(true);
    label(this, QStringLiteral("Bedrijf"), l1, 2400);
    chkBedrijf = place<QCheckBox>(this, "chkBedrijf", twipsRectToPixels(c1, 2400, 600, 255), "|Bedrijf|");
    label(this, QStringLiteral("Actief"), l1, 2760);
    chkActief = place<QCheckBox>(this, "chkActief", twipsRectToPixels(c1, 2760, 600, 255), "|Actief|");

    label(this, QStringLiteral("Omzet"), l2, 240);
    txtOmzet = place<QLineEdit>(this, "txtOmzet", twipsRectToPixels(c2, 240, 1800, 285), "|Omzet|");
    label(this, QStringLiteral("Prijs"), l2, 600);
    txtPrijs = place<ZirbText>(this, "txtPrijs", twipsRectToPixels(c2, 600, 1800, 285), "|Prijs|*Prijs*");
    label(this, QStringLiteral("Geboortedatum"), l2, 960);
    txtGeboortedatum =
        place<ZirbText>(this, "txtGeboortedatum", twipsRectToPixels(c2, 960, 1800, 285), "|Geboortedatum|");
    label(this, QStringLiteral("Starttijd"), l2, 1320);
    txtStarttijd = place<QLineEdit>(this, "txtStarttijd", twipsRectToPixels(c2, 1320, 1800, 285), "|Starttijd|*tijd*");
    label(this, QStringLiteral("Gewijzigd"), l2, 1680);
    txtGewijzigd =
        place<ZirbText>(this, "txtGewijzigd", twipsRectToPixels(c2, 1680, 1800, 285), "|DatumWijziging|*Locked*");
    txtGewijzigd->setLocked(true);
    label(this, QStringLiteral("Zoeken"), l2, 2040);
    // No tag is given, so place sets no "Tag" property on this box.
    txtZoek = place<QLineEdit>(this, "txtZoek", twipsRectToPixels(c2, 2040, 1800, 285));

    // The memo, grid and position label are untagged except the memo, which binds the Memo column.
    Memo = place<RichTextBox>(this, "Memo", twipsRectToPixels(l1, 3240, 5040, 1200), "|Memo|");
    grdActies = place<ZirbFlexPager>(this, "grdActies", twipsRectToPixels(l2, 2520, 5280, 1920));
    lblAantal = place<QLabel>(this, "lblAantal", twipsRectToPixels(l1, 4560, 1800, 255));

    cmdNew = button(this, "cmdNew", QStringLiteral("Nieuw"), 240);
    cmdSave = button(this, "cmdSave", QStringLiteral("Opslaan"), 1920);
    cmdEdit = button(this, "cmdEdit", QStringLiteral("Annuleren"), 3600);
    cmdDelete = button(this, "cmdDelete", QStringLiteral("Verwijderen"), 5280);
    cmdDelete->setTag(QStringLiteral("Adres verwijderen?"));
    cmdUndo = button(this, "cmdUndo", QStringLiteral("Herstel"), 6960);
    cmdClose = button(this, "cmdClose", QStringLiteral("Sluiten"), 8640);

    oForm = std::make_unique<clsForm>();
    oForm->SetForm(this, false, false, false, false);
    oNav = std::make_unique<clsNavigation>();
    // log builds a slot that appends the event name and then calls whatever function `then` points
    // at when the signal fires. It points at the member, so onSaved and onDeleted can be assigned
    // after construction and still run.
    const auto log = [this](const char* event, const std::function<void()>* then = nullptr) {
        return [this, event, then] {
            events << QLatin1String(event);
            if (then && *then)
                (*then)();
        };
    };
    connect(oNav.get(), &clsNavigation::VoorRecordVerwijderd, this, log("VoorRecordVerwijderd"));
    connect(oNav.get(), &clsNavigation::RecordVerwijderd, this, log("RecordVerwijderd", &onDeleted));
    connect(oNav.get(), &clsNavigation::RecordOpgeslagen, this, log("RecordOpgeslagen", &onSaved));
    connect(oNav.get(), &clsNavigation::FormCanceled, this, log("FormCanceled"));
    connect(oNav.get(), &clsNavigation::RecordsLoaded, this, log("RecordsLoaded"));
    connect(oNav.get(), &clsNavigation::VoorOpslaanRecord, this, log("VoorOpslaanRecord"));
    connect(oNav.get(), &clsNavigation::NewClicked, this, log("NewClicked"));
    connect(oNav.get(), &clsNavigation::VoorUpdateForm, this, log("VoorUpdateForm"));
}

NavigationCard::~NavigationCard() = default;

void NavigationCard::bind(qint64 adresId) {
    // The navigator gets the card, its buttons and the query for the one address key, with
    // "AdresID" as its key column.
    oNav->SetNavigation(this, buttons(), AddressStore::cardQuery(AddressKey{adresId}), QStringLiteral("AdresID"), false,
                        true, false);
}

bool NavigationCard::bindAndWait(qint64 adresId) {
    // The spy exists before bind is called. wait runs the event loop for up to 5000 ms, and its
    // result is returned, so false means no RecordsLoaded was seen in that time.
    QSignalSpy loaded(oNav.get(), &clsNavigation::RecordsLoaded);
    bind(adresId);
    return loaded.wait(5000);
}

void NavigationCard::cmdSave_Click() {
    // The click is logged before onOwnSave runs, so the log shows the card's own handler even when
    // no callback is set.
    events << QStringLiteral("card cmdSave");
    if (onOwnSave)
        onOwnSave();
}

// The navigator and form are released only when the close is accepted, the navigator first.
void NavigationCard::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        oNav.reset();
        oForm.reset();
    }
}

NavigationMainStandIn::NavigationMainStandIn() {
    setObjectName(QStringLiteral("mdiMain"));
    picMenu = new QWidget(this);
    picMenu->setObjectName(QStringLiteral("picMenu"));
    // The list pane and picMenu are the same widget.
    listPane = picMenu;
}

NavigationFixture::NavigationFixture(bool mayAdd, bool mayEdit, bool mayDelete) {
    // Registering the factory lets main() and the navigator load "mdiMain" by name.
    Forms::registerForm(QStringLiteral("mdiMain"), [] { return new NavigationMainStandIn; });
    // g_clsConfig is dereferenced here, so it must already exist.
    g_clsConfig->lWerkPlekNr = 12;
    g_clsUser = new clsUser;
    g_clsUser->bNew = mayAdd;
    g_clsUser->bEdit = mayEdit;
    g_clsUser->bDelete = mayDelete;
    // tblAdres is dropped and rebuilt with the columns the card binds. Its text columns compare
    // without case, Actief holds -1 or 0, and Starttijd's values carry only a time of day. The
    // three addresses use the persons and countries inserted just before them.
    const bool made = db().execute(QStringLiteral(
        "DROP TABLE tblAdres;"
        "CREATE TABLE tblAdres(AdresID INT PRIMARY KEY, Adresnaam nvarchar(100) NULL COLLATE NOCASE, "
        "Voornaam nvarchar(50) NULL COLLATE NOCASE, Plaats nvarchar(50) NULL COLLATE NOCASE, "
        "Land nvarchar(50) NULL COLLATE NOCASE, Bedrijf nvarchar(5) NULL COLLATE NOCASE, "
        "Markering_WERKPLEK7 nvarchar(5) NULL COLLATE NOCASE, Actief BIT NULL, Omzet FLOAT NULL, Prijs FLOAT NULL, "
        "Geboortedatum DATETIME NULL, Starttijd DATETIME NULL, DatumWijziging DATETIME NULL, PersoonID INT NULL, "
        "Memo NTEXT NULL COLLATE NOCASE);"
        "CREATE TABLE tblPersoon(PersoonID INT PRIMARY KEY, Achternaam nvarchar(50) NULL COLLATE NOCASE);"
        "CREATE TABLE tblLand(Land nvarchar(50) NULL COLLATE NOCASE);"
        "INSERT INTO tblLand VALUES('Nederland'),('België'),('Duitsland');"
        "INSERT INTO tblPersoon VALUES(120000001,'de Vries'),(120000002,'Jansen'),(120000003,'Bakker');"
        "INSERT INTO tblAdres VALUES(120000001,'Bakkerij de Vries','Jan','Zwolle','Nederland','X',NULL,-1,12.5,"
        "1234.5,'1974-02-01 00:00:00','1899-12-30 14:30:00','2025-03-14 00:00:00',120000002,"
        "'Levert op dinsdag.');"
        "INSERT INTO tblAdres VALUES(120000002,'Jansen Installatietechniek','Anna','Deventer','België',NULL,"
        "'X',0,NULL,NULL,NULL,NULL,NULL,NULL,NULL);"
        "INSERT INTO tblAdres VALUES(120000003,'Fietsenmakerij Bakker','Pieter','Kampen','Nederland',NULL,NULL,"
        "-1,3,NULL,'1990-11-30 00:00:00',NULL,NULL,120000003,NULL);"));
    // A failed setup only warns, and the test goes on against whatever tables exist.
    if (!made)
        qWarning() << "The test tables were not made:" << db().lastError();
}

NavigationFixture::~NavigationFixture() {
    // Every loaded window is unloaded before the global user is deleted, so no card outlives it.
    // Then the workstation number goes back to 0.
    for (QWidget* window : Forms::loaded())
        Forms::unload(window);
    g_clsConfig->lWerkPlekNr = 0;
    delete g_clsUser;
    g_clsUser = nullptr;
}

NavigationCard* NavigationFixture::loadCard(const QString& name) {
    // The factory is registered under the requested name just before loading it, which is why the
    // static_cast to NavigationCard holds.
    Forms::registerForm(name, [name] { return new NavigationCard(name); });
    auto* card = static_cast<NavigationCard*>(Forms::load(name));
    card->show();
    return card;
}

NavigationCard* NavigationFixture::boundCard(qint64 adresId) {
    NavigationCard* card = loadCard();
    // A load that never finishes only warns. The event log and message boxes are cleared
    // afterwards, so a test sees only what follows.
    if (!card->bindAndWait(adresId))
        qWarning() << "the record set never finished loading";
    card->events.clear();
    MessageBoxSeam::clear();
    return card;
}

NavigationMainStandIn* NavigationFixture::main() {
    return static_cast<NavigationMainStandIn*>(Forms::load(QStringLiteral("mdiMain")));
}

Variant NavigationFixture::stored(qint64 adresId, const QString& column) {
    // A separate connection reads the file itself, not the card's connection. If the file does not
    // open, a default Variant is returned.
    Connection own;
    if (!own.open(theme.book.path))
        return Variant();
    // The column name is pasted inside brackets and the key is bound as a parameter.
    return own.scalar(QStringLiteral("SELECT [%1] FROM tblAdres WHERE AdresID=?").arg(column), {Variant(adresId)});
}

bool NavigationFixture::elsewhere(const QString& sql) {
    Connection other;
    // If the file does not open, the statement is skipped and false is returned, as it is when the
    // statement fails.
    return other.open(theme.book.path) && other.execute(sql);
}

// The checks run in a fixed order: check box, then a drop-down with a hidden key, then the rich
// text box, then the generic text. A drop-down without a key falls through to its text.
QString shownOf(QWidget* control) {
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* drop = qobject_cast<ZirbDrop*>(control); drop && drop->firstColumnIndex())
        return drop->text() + QLatin1Char('|') + drop->recordIndex().toString();
    if (auto* memo = qobject_cast<RichTextBox*>(control))
        return memo->textRtf();
    // A control with a "Text" property is read through it. Otherwise Qt's "text" property is used.
    return control->property("Text").isValid() ? control->property("Text").toString()
                                               : control->property("text").toString();
}

// Mirrors shownOf case by case, except that a keyed drop-down takes only the key, e.g.
// "120000003", not "text|key".
void enterInto(QWidget* control, const QString& value) {
    if (auto* box = qobject_cast<QCheckBox*>(control))
        box->setChecked(value == QLatin1String("1"));
    else if (auto* drop = qobject_cast<ZirbDrop*>(control); drop && drop->firstColumnIndex())
        drop->setRecordIndex(value);
    else if (auto* memo = qobject_cast<RichTextBox*>(control))
        memo->setTextRtf(value);
    else if (control->property("Text").isValid())
        control->setProperty("Text", value);
    else
        control->setProperty("text", value);
}

#include "moc_NavigationCard.cpp"
