/*
 * Runs the program's main window over a real address book and reaches the address card the way a
 * user does, through its list. The constructor loads the salutations, writes three addresses and
 * stores the list layout of name and place. open() has to come before the row methods, because
 * they all work on the window it keeps in m_main. Each way in, whether a double click, Enter or a
 * button, then waits in the event loop until the card's navigator has its rows and the card's
 * lists have come in.
 */
#include "records/support/CardFixture.h"
#include "framework/ShowOutcome.h"

#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/SqlHelpers.h"
#include "framework/Forms.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbTimer.h"
#include "records/ChildCard.h"
#include "records/frmAdres.h"
#include "records/frmContactpersoon.h"
#include "shared/LoadedList.h"

#include "shared/CardParts.h"
#include <QLineEdit>
#include <QTest>

using CardParts::part;

CardFixture::CardFixture() : m_program(std::make_unique<MainWindowFixture>()) {
    ShowOutcome(Load_Aanhef_Selecties());
    Connection& book = db();
    const bool stored = book.execute(
        "INSERT INTO tblAdres(AdresID,Adresnaam,Voornaam,Voorletters,Achternaam,Geslacht,Telefoon1,GSM,Postadres,"
        "Postcode,Plaats,Land,Email,Geboortedatum)VALUES(100000001,'Jansen, Petra','Petra','P.','Jansen','V',"
        "'040-2123456','06-41234567','Lindelaan 27','5611 AB','Eindhoven','Nederland','petra@jansen.nl',"
        "'1975-03-14 00:00:00')");
    const bool smit = book.execute(
        "INSERT INTO tblAdres(AdresID,Adresnaam,Voornaam,Achternaam,Geslacht,Postadres,Postcode,Plaats,Land)VALUES("
        "100000002,'Smit, Johan','Johan','Smit','M','Molenstraat 8','6811 GE','Arnhem','Nederland')");
    const bool bakkerij = book.execute(
        "INSERT INTO tblAdres(AdresID,Adresnaam,Bedrijf,Contactpersoon,Geslacht,Telefoon1,Telefoon2,Fax,GSM,Email,"
        "Webadres,InternNummer,Postadres,Postcode,Plaats,Land,Bezoekadres,BezoekPostcode,BezoekPlaats,BezoekLand,"
        "Afleveradres,AfleverPostcode,AfleverPlaats,AfleverLand,Factuuradres,FactuurPostcode,FactuurPlaats,"
        "FactuurLand,DatumWijziging,Memo)VALUES(100000003,'Bakkerij Van der Meulen B.V.','X',"
        "'Henk van der Meulen','H','0341-452310','0341-452311','0341-452319','06-52318844',"
        "'info@bakkerijvandermeulen.nl','www.bakkerijvandermeulen.nl','K-1043','Postbus 112','3840 AC','Harderwijk',"
        "'Nederland','Bruggestraat 31','3841 CM','Harderwijk','Nederland','Industrieweg 7','3846 BB','Harderwijk',"
        "'Nederland','Postbus 112','3840 AC','Harderwijk','Nederland','2024-11-05 00:00:00',"
        "'Levert elke dinsdag en vrijdag brood aan de kantine.\r\nContract loopt tot 31-12-2025; offerte voor de "
        "kerstpakketten volgt in oktober.')");
    // A failed insert only warns, so the fixture is still built and the tests fail later on the
    // missing rows, with the database's error in the log.
    if (!stored || !smit || !bakkerij)
        qWarning() << "The addresses could not be stored:" << book.lastError();
    ListDriver::storeLayout(book, "[Adresnaam],[Plaats]");
}

CardFixture::~CardFixture() {
    // The window pointer is cleared before the program goes, so it never points into a destroyed
    // window.
    m_main = nullptr;
    m_program.reset();
}

mdiMain* CardFixture::open() {
    m_main = m_program->openLaidOut();
    return m_main;
}

frmAdres* CardFixture::card() {
    return qobject_cast<frmAdres*>(Forms::find("frmAdres"));
}

// A negative row from rowOf means the address is not in the list, and nothing is clicked.
frmAdres* CardFixture::openRow(qint64 key) {
    const int row = ListDriver::rowOf(m_main, key);
    if (row < 0)
        return nullptr;
    ListDriver::doubleClickCell(m_main, row, 3);
    frmAdres* shown = card();
    // The card's key must match before loaded() is trusted, since the card can be loaded while
    // still on another address.
    if (!shown || !QTest::qWaitFor([shown, key] { return shown->currentKey().value == qint64(key) && loaded(shown); }))
        return nullptr;
    // The click before the double click has the list load its row into the card once more, a moment later.
    if (!QTest::qWaitFor([this] { return !MainControls::TimerRowChange(m_main)->isActive(); }) || !loaded(shown))
        return nullptr;
    return shown;
}

frmAdres* CardFixture::openOn(qint64 key, const QString& tab) {
    frmAdres* shown = openRow(key);
    if (shown)
        part<TabStrip>(shown, "tabAdres")->selectKey(tab);
    return shown;
}

// Row 3 of the list is clicked as its first row, and then Down is pressed at most 500 times until
// the current record is the key. The call fails when the key is never reached, when there is no
// key set, or when the key set's absolute page is below 2, which is the first page. Enter then
// opens the card, followed by the same two waits as openRow.
frmAdres* CardFixture::openPastFirstPage(qint64 key) {
    ZirbFlexPager* list = MainControls::AdresZirbFlexPager(m_main);
    FlexGrid* grid = list->grid();
    // From the list's first row.
    m_main->activateWindow();
    ListDriver::clickCell(m_main, 3, 3);
    const QString wanted = QString::number(key);
    for (int i = 0; i < 500 && list->recordIndex() != wanted; ++i)
        QTest::keyClick(grid, Qt::Key_Down);
    if (list->recordIndex() != wanted || !list->keySet() || list->keySet()->absolutePage() < 2)
        return nullptr;
    QTest::keyClick(grid, Qt::Key_Return);
    frmAdres* shown = card();
    if (!shown ||
        !QTest::qWaitFor([shown, key] { return shown->currentKey().value == qint64(key) && loaded(shown); }) ||
        !QTest::qWaitFor([this] { return !MainControls::TimerRowChange(m_main)->isActive(); }) || !loaded(shown))
        return nullptr;
    return shown;
}

bool CardFixture::clickListRow(qint64 key) {
    const int row = ListDriver::rowOf(m_main, key);
    if (row < 0)
        return false;
    m_main->activateWindow();
    ListDriver::clickCell(m_main, row, 3);
    // True only when the click has moved the list's current record onto the address.
    return MainControls::AdresZirbFlexPager(m_main)->recordIndex() == QString::number(key);
}

frmContactpersoon* CardFixture::openPerson(frmAdres*& card, qint64 address, qint64 key) {
    // The address card is opened only when the caller has none yet, so a card that is passed in is
    // not loaded again.
    if (!card)
        card = openRow(address);
    if (!card)
        return nullptr;
    part<TabStrip>(card, "tabAdres")->selectKey("Contactpersonen");
    // A key of 0 asks for a new person. Otherwise the person must first be found in the card's
    // person list before the open button means that row.
    if (key) {
        if (!listsLoaded() ||
            !part<ZirbFlexPager>(card, "ContactpersoonZirbFlexPager")->FindRecord(QString::number(key)))
            return nullptr;
        click(part<ZirbButton>(card, "cmdOpenContactpersoon"));
    } else {
        click(part<ZirbButton>(card, "cmdNewContactpersoon"));
    }
    auto* person = qobject_cast<frmContactpersoon*>(Forms::find("frmContactpersoon"));
    return loaded(person) ? person : nullptr;
}

bool CardFixture::loaded(ChildCard* card) {
    // navigator() may be null until the card has one, so the wait checks it before asking about
    // records. qWaitFor gives up after its default timeout, and then false is returned.
    return card && QTest::qWaitFor([card] { return card->navigator() && card->navigator()->recordsLoaded(); }) &&
           listsLoaded();
}

bool CardFixture::loaded(frmAdres* card) {
    // The card's lists, and the address list it follows, come in from the event loop.
    return card && QTest::qWaitFor([card] { return card->navigator() && card->navigator()->recordsLoaded(); }) &&
           listsLoaded();
}

Variant CardFixture::stored(qint64 key, const QString& column) {
    return ListDriver::field(db(), column, key);
}

void CardFixture::type(ZirbText* input, const QString& text) {
    focusTo(input);
    // The text is set directly, without key events, unlike typeKeys.
    input->setText(text);
}

void CardFixture::typeKeys(QWidget* input, const QString& text) {
    focusTo(input);
    auto* box = qobject_cast<ZirbText*>(input);
    // For a ZirbText the keys go to its inner input. Ctrl+A first selects all of it, so the typed
    // text replaces what was there.
    QWidget* keys = box ? box->txtInput() : input;
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(keys, text);
}

ZirbText* CardFixture::textInput(const QWidget* card, AddressInput field) {
    // The input is the element of the array "TextInput" at the index AddressInputs gives for the
    // field.
    return CardParts::part<ZirbText>(card, "TextInput", AddressInputs::indexOf(field));
}

void CardFixture::focusTo(QWidget* control) {
    QWidget* window = control->window();
    // The program counts the window as its active one, so that the focus stays where it is put.
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        // The result of the wait is not checked, so the focus is set even when the window never
        // became active.
        QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    }
    if (auto* box = qobject_cast<ZirbText*>(control))
        box->txtInput()->setFocus(Qt::MouseFocusReason);
    else
        control->setFocus(Qt::MouseFocusReason);
}

void CardFixture::click(ZirbButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

QList<QPair<QString, QString>> CardFixture::fieldsOf(const QString& list) {
    QList<QPair<QString, QString>> fields;
    for (const QString& part : list.split(';', Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf('=');
        // Empty parts are skipped. "Plaats=Arnhem;Land=" gives ("Plaats","Arnhem") and
        // ("Land",""). A part without '=' has an indexOf of -1, so left(-1) and mid(0) both return
        // the whole part, as name and as text.
        fields.append({part.left(equals), part.mid(equals + 1)});
    }
    return fields;
}
