/*
 * Drives the address card through the real main window and record navigator, with each test
 * function working on a fresh CardFixture that init opens and cleanup destroys. A test opens the
 * card on a list row or starts a new address, finds the card's controls by name through part<>,
 * types and clicks as a user would, then checks both the widgets and the rows the fixture reads
 * back from the database. Message boxes never block: MessageBoxSeam records each one shown, and
 * BoxAnswer or MessageBoxSeam::scriptAnswer answer them. For that reason an answer is always set
 * up before the click that raises its box. Lists and the card's follow of the list settle later,
 * so those checks poll with QTRY_ or listsLoaded().
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/ListHelpers.h"
#include "framework/RichTextBox.h"
#include "framework/clsNavigation.h"
#include "framework/clsUndoRedo.h"
#include "mainwindow/FilterRules.h"
#include "mainwindow/SitemapActions.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "platform/db/Connection.h"
#include "platform/ui/ControlProperty.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MouseButtons.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/Clock.h"
#include "printing/PrintingForms.h"
#include "printing/StamkaartReport.h"
#include "records/frmAdres.h"
#include "records/support/BoxAnswer.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "shared/LoadedList.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>
#include <QWindow>
#include <utility>
#endif

using CardParts::part;

using namespace ListDriver;

namespace {

// Takes the key from column 0 of the grid's current row, trimmed before the conversion; a cell
// that is not a number yields 0, because toLongLong returns 0 when it fails.
qint64 currentListKey(mdiMain* main) {
    const FlexGrid* g = grid(main);
    return g->textMatrix(g->row(), 0).trimmed().toLongLong();
}

// Adds a "contains" rule to the main window's filter list, captioned "<column> bevat: <text>" (for
// example "Plaats bevat: eind"), then reloads the grid, so the rule has already filtered the list
// when the caller checks the record count.
void addFilterRule(mdiMain* main, const QString& column, const QString& text) {
    FilterRules::addRule(MainControls::lvFilter(main), column + " bevat: " + text,
                         {AddressListQuery::FilterRule::Test::Contains, column, AdoType::VarWChar, text});
    main->LoadGridResult();
}
} // namespace

// The address card on the real main window and record navigator: opened from the list and following it, its header
// lines, a new address saved and shown, cancelling, the tabs an unsaved address may not open, the rights on its
// buttons and inputs, its layout after a resize, its record card and a picture of each tab.
class TestAdresCard : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    // Set in init from the fixture's open and cleared in cleanup before the fixture goes, so no
    // test reaches a main window left over from an earlier test.
    mdiMain* m_main = nullptr;

    // Forwards to the fixture; callers QVERIFY the result before they use the card.
    frmAdres* openRow(qint64 key) { return m_fixture->openRow(key); }

private slots:
    // Runs before every test function and before every data row, so no test sees rows, windows or
    // rights left by another.
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        m_main = m_fixture->open();
    }
    // The pointer is cleared before the fixture is reset, which keeps it from outliving the main
    // window it came from.
    void cleanup() {
        m_main = nullptr;
        m_fixture.reset();
    }

    void opensOnTheListRowAndFollowsIt() {
        frmAdres* card = openRow(kJansen);
        QVERIFY(card);
        QVERIFY(card->isVisible());
        QVERIFY(!card->parentWidget());
        // The card is a top-level window, with no parent widget, yet its window is still tied to
        // the main window as a transient.
        QCOMPARE(card->windowHandle()->transientParent(), m_main->windowHandle());
        // Without a placement of its own, the card first stands centred on the main window.
        const QPoint offCentre = card->frameGeometry().center() - m_main->frameGeometry().center();
        // Allows two pixels in all, x and y summed, for rounding in the frame geometry; on failure
        // the offset is printed as "x,y".
        QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
        QCOMPARE(part<TabStrip>(card, "tabAdres")->selectedKey(), QString("Adres"));
        QCOMPARE(part<ZirbText>(card, "txtHuidigAdres")->text(), QString("Mevrouw Jansen, Petra"));
        // Each label of the contact line carries the stored number or nothing, so Smit, who has no
        // numbers, later shows every label empty.
        QCOMPARE(part<ZirbText>(card, "txtHuidigContact")->text(),
                 QString("T1: 040-2123456  M: 06-41234567  T2:   F: "));
        QCOMPARE(part<ZirbText>(card, "txtHuidigAdres")->textFont().pointSizeF(), 13.0);
        QVERIFY(!part<ZirbText>(card, "txtHuidigContact")->textFont().bold());
        QCOMPARE(CardFixture::textInput(card, AddressInput::Plaats)->text(), QString("Eindhoven"));
        QCOMPARE(part<ZirbText>(card, "Geboortedatum")->text(), QString("14-03-1975"));
        // A person hides the contact person input; the company row further down shows it.
        QVERIFY(CardFixture::textInput(card, AddressInput::Contactpersoon)->isHidden());

        // Another row of the list: the card follows once the row follower has run.
        clickCell(m_main, rowOf(m_main, kSmit), 3);
        // QTRY_COMPARE polls until the card's key reaches Smit or the timeout passes, because the
        // card follows the list later and not during the click.
        QTRY_COMPARE(card->currentKey().value, qint64(kSmit));
        QVERIFY(CardFixture::loaded(card));
        QCOMPARE(part<ZirbText>(card, "txtHuidigContact")->text(), QString("T1:   M:   T2:   F: "));
        QCOMPARE(part<ZirbText>(card, "txtHuidigAdres")->text(), QString("De heer Smit, Johan"));

        // A company keeps its plain name and shows its contact person.
        clickCell(m_main, rowOf(m_main, kBakkerij), 3);
        QTRY_COMPARE(card->currentKey().value, qint64(kBakkerij));
        QVERIFY(CardFixture::loaded(card));
        QCOMPARE(part<ZirbText>(card, "txtHuidigAdres")->text(), QString("Bakkerij Van der Meulen B.V."));
        QVERIFY(CardFixture::textInput(card, AddressInput::Contactpersoon)->isVisible());
        QCOMPARE(CardFixture::textInput(card, AddressInput::Contactpersoon)->text(), QString("Henk van der Meulen"));
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
    }

    void newAddressFromTheMainWindowIsSavedAndShown() {
        // The clock is fixed so the change date can be compared: at 09:30 on this day,
        // DatumWijziging is stored as midnight of the same date.
        Clock::set(QDateTime(QDate(2025, 6, 2), QTime(9, 30)));
        addFilterRule(m_main, "Plaats", "eind");
        QVERIFY(listsLoaded());
        // The rule "Plaats bevat: eind" narrows the list to one row. Saving the new address
        // further down clears it again.
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordCount(), 1);
        CardFixture::click(MainControls::cmdNew(m_main));
        frmAdres* card = CardFixture::card();
        QVERIFY(CardFixture::loaded(card));
        QVERIFY(card->navigator()->isNewRecord());
        QVERIFY(m_main->newRecord());
        // A new address has key 0 until the save gives it a record number.
        QCOMPARE(card->currentKey().value, qint64(0));
        QCOMPARE(CardFixture::textInput(card, AddressInput::Land)->text(), QString("Nederland"));
        QCOMPARE(CardFixture::textInput(card, AddressInput::Plaats)->text(), QString());

        CardFixture::type(CardFixture::textInput(card, AddressInput::Voornaam), "Anna");
        CardFixture::type(CardFixture::textInput(card, AddressInput::Achternaam), "Visser");
        CardFixture::type(CardFixture::textInput(card, AddressInput::Plaats), "Zwolle");
        CardFixture::type(part<ZirbText>(card, "Geboortedatum"), "21-09-1988");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        // The next record number of the workstation, taken with the row.
        const qint64 key = card->navigator()->newKey<qint64>();
        QCOMPARE(key, qint64(100000004));

        // The stored name is built from the first name's initial and the surname: "Anna" and
        // "Visser" give "A. Visser".
        QCOMPARE(m_fixture->stored(key, "Adresnaam").toString(), QString("A. Visser"));
        QCOMPARE(m_fixture->stored(key, "Plaats").toString(), QString("Zwolle"));
        QCOMPARE(m_fixture->stored(key, "DatumWijziging").toDateTime(), QDateTime(QDate(2025, 6, 2), QTime(0, 0)));
        // Saving a new address drops the filter rules and the list condition, so the list shows
        // all four rows, the three fixture addresses plus this one, with the new one selected.
        QCOMPARE(MainControls::lvFilter(m_main)->topLevelItemCount(), 0);
        QCOMPARE(ListDriver::listCondition(m_main), QString());
        QVERIFY(listsLoaded());
        QCOMPARE(MainControls::AdresZirbFlexPager(m_main)->recordCount(), 4);
        QCOMPARE(m_main->selectedKey(), AddressKey{qint64(key)});
        QVERIFY(!m_main->newRecord());
        QCOMPARE(currentListKey(m_main), key);
        QTRY_COMPARE(card->currentKey().value, qint64(key));
        QVERIFY(CardFixture::loaded(card));
        QVERIFY(!card->navigator()->isNewRecord());
        QCOMPARE(part<ZirbText>(card, "Adresnaam")->text(), QString("A. Visser"));
        // Once saved, the address may open the Acties tab, which a new address may not (see
        // relatedTabsAskForASavedAddressFirst).
        QVERIFY(part<TabStrip>(card, "tabAdres")->isTabEnabled(part<TabStrip>(card, "tabAdres")->indexOfKey("Acties")));
        QVERIFY(card->isEnabled());

        // Its birthday, found by the identifier kept with the address.
        const QString entryId = m_fixture->stored(key, "GeboortedatumEntryID").toString();
        QVERIFY(!entryId.isEmpty());
        const Variant owner =
            m_fixture->db().scalar("SELECT AdresID FROM tblBijzondereDagen WHERE EntryID=?", {entryId});
        QCOMPARE(owner.toLong(), key);
        QCOMPARE(
            m_fixture->db().scalar("SELECT Omschrijving FROM tblBijzondereDagen WHERE EntryID=?", {entryId}).toString(),
            QString("A. Visser jarig."));
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
    }

    // A new address started on a card that shows one, by the card's Nieuw or the program map's "Toevoegen".
    void newAddressOverAShownOne_data() {
        // Shared by the two tests below through their own _data functions, so both run once per
        // way of starting a new address.
        QTest::addColumn<bool>("fromTheMap");
        QTest::newRow("card's Nieuw") << false;
        QTest::newRow("program map's Toevoegen") << true;
    }

    // Cancelled, the card shows the earlier address again, with its header lines.
    void cancelAfterNewShowsTheEarlierAddress_data() { newAddressOverAShownOne_data(); }
    void cancelAfterNewShowsTheEarlierAddress() {
        QFETCH(bool, fromTheMap);
        frmAdres* card = openRow(kJansen);
        QVERIFY(card);
        const QString header1 = part<ZirbText>(card, "txtHuidigAdres")->text();
        const QString header2 = part<ZirbText>(card, "txtHuidigContact")->text();
        QVERIFY(header1.contains("Jansen, Petra"));
        QCOMPARE(header2, QString("T1: 040-2123456  M: 06-41234567  T2:   F: "));
        // Both ways must leave the card in the same state: a new record with an empty Adresnaam.
        if (fromTheMap)
            SitemapActions::run("Adres_Toevoegen");
        else
            CardFixture::click(part<ZirbButton>(card, "cmdNew"));
        QVERIFY(card->navigator()->isNewRecord());
        QCOMPARE(part<ZirbText>(card, "Adresnaam")->text(), QString());
        CardFixture::type(part<ZirbText>(card, "Adresnaam"), "Nieuw adres");
        // Created before the click so the question cmdEdit raises is answered "Ja"; answered()
        // records the prompts in the order they were shown.
        BoxAnswer answer({"Ja"});
        CardFixture::click(part<ZirbButton>(card, "cmdEdit"));
        // On a new record cmdEdit acts as a cancel and asks g_sMsgAnnulerenHerladen first; "Ja"
        // brings back Jansen and both header lines exactly as they were read before.
        QCOMPARE(answer.answered(), QStringList{g_sMsgAnnulerenHerladen});
        QVERIFY(!card->navigator()->isNewRecord());
        QCOMPARE(card->currentKey().value, qint64(kJansen));
        QCOMPARE(part<ZirbText>(card, "Adresnaam")->text(), QString("Jansen, Petra"));
        QCOMPARE(part<ZirbText>(card, "txtHuidigAdres")->text(), header1);
        QCOMPARE(part<ZirbText>(card, "txtHuidigContact")->text(), header2);
        QVERIFY(
            part<TabStrip>(card, "tabAdres")->isTabEnabled(part<TabStrip>(card, "tabAdres")->indexOfKey("Contacten")));
    }

    // The emptied card still stands on the address it showed: no way to Verwijderen reaches that address, not the
    // button (whichever tab is chosen meanwhile) and not the navigator's own delete.
    void newAddressDeletesNothing_data() { newAddressOverAShownOne_data(); }
    void newAddressDeletesNothing() {
        QFETCH(bool, fromTheMap);
        frmAdres* card = openRow(kJansen);
        QVERIFY(card);
        if (fromTheMap)
            SitemapActions::run("Adres_Toevoegen");
        else
            CardFixture::click(part<ZirbButton>(card, "cmdNew"));
        QVERIFY(card->navigator()->isNewRecord());
        BoxAnswer answer({"Ja"});
        answer.closeUnexpected();
        // "Adres" is listed twice so the button is checked again after coming back from the other
        // tabs. The tab name is the failure message.
        for (const char* tab : {"Adres", "Memo", "ExtraVelden", "Adres"}) {
            part<TabStrip>(card, "tabAdres")->selectKey(tab);
            QVERIFY2(!part<ZirbButton>(card, "cmdDelete")->readEnabled(), tab);
            CardFixture::click(part<ZirbButton>(card, "cmdDelete"));
        }
        // Past the disabled button, the navigator refuses too.
        emit part<ZirbButton>(card, "cmdDelete")->Click();
        // None of the clicks and none of the emitted Click raised a question, and Jansen's row is
        // still stored.
        QCOMPARE(answer.answered(), QStringList());
        QCOMPARE(m_fixture->stored(kJansen, "Adresnaam").toString(), QString("Jansen, Petra"));
        // Saved, the new address is the one Verwijderen asks about, by its name.
        CardFixture::type(part<ZirbText>(card, "Adresnaam"), "Visser, Anna");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QVERIFY(!card->navigator()->isNewRecord());
        // The key is read from the navigator right after the save; the card is moved onto it
        // before Verwijderen is asked.
        const AddressKey saved{card->navigator()->currentKey<qint64>()};
        // The list's follow of its move to the new row, late on a busy machine, finds the card on it already.
        card->showAddress(saved);
        QVERIFY(part<ZirbButton>(card, "cmdDelete")->readEnabled());
        CardFixture::click(part<ZirbButton>(card, "cmdDelete"));
        QTRY_VERIFY(answer.done());
        // The question names the address by its stored lines: only the name here, since no
        // postcode or town was typed, unlike Smit's "6811 GE  Arnhem" in the next test.
        QCOMPARE(answer.answered(), QStringList{"Adres verwijderen?\n\nVisser, Anna"});
        QCOMPARE(answer.unexpected(), QStringList());
        QVERIFY(m_fixture->stored(saved.value, "AdresID").isEmpty());
        QCOMPARE(m_fixture->stored(kJansen, "Adresnaam").toString(), QString("Jansen, Petra"));
    }

    // A card moved to another address while Verwijderen asks (a follow of the list, late) deletes neither: the one
    // named is no longer shown, the one shown was not named.
    void aMoveDuringTheDeleteQuestionDeletesNothing() {
        frmAdres* card = openRow(kSmit);
        QVERIFY(card);
        // The callback runs while the delete question is open. std::exchange lets it move the card
        // to Jansen only the first time it is called.
        bool moved = false;
        BoxAnswer answer({"Ja"}, [&] {
            if (!std::exchange(moved, true))
                card->showAddress(AddressKey{kJansen});
            return true;
        });
        answer.closeUnexpected();
        CardFixture::click(part<ZirbButton>(card, "cmdDelete"));
        QTRY_VERIFY(answer.done());
        QCOMPARE(answer.answered(), QStringList{"Adres verwijderen?\n\nSmit, Johan\n6811 GE  Arnhem"});
        QCOMPARE(answer.unexpected(), QStringList());
        // Both rows stay: Smit was named but is no longer shown, and Jansen is shown but was never
        // named.
        QCOMPARE(m_fixture->stored(kSmit, "Adresnaam").toString(), QString("Smit, Johan"));
        QCOMPARE(m_fixture->stored(kJansen, "Adresnaam").toString(), QString("Jansen, Petra"));
    }

    // Opened empty by the main window, the card has no stored address to go back to: it stays a new address.
    void cancelAfterTheMainWindowsNewKeepsANewAddress() {
        // A card is open on Jansen first, so the main window's new address replaces an address
        // that was shown.
        QVERIFY(openRow(kJansen));
        CardFixture::click(MainControls::cmdNew(m_main));
        frmAdres* card = CardFixture::card();
        QVERIFY(CardFixture::loaded(card));
        CardFixture::type(CardFixture::textInput(card, AddressInput::Achternaam), "Visser");
        CardFixture::click(part<ZirbButton>(card, "cmdEdit"));
        // Unlike a new address started on the card, this cancel asks nothing; the key stays 0 and
        // the inputs stay empty.
        QCOMPARE(shownPrompts(), QStringList());
        QVERIFY(card->navigator()->isNewRecord());
        QCOMPARE(card->currentKey().value, qint64(0));
        QCOMPARE(CardFixture::textInput(card, AddressInput::Plaats)->text(), QString());
        QCOMPARE(card->navigator()->currentKey<qint64>(), qint64(0));
    }

    void relatedTabsAskForASavedAddressFirst() {
        CardFixture::click(MainControls::cmdNew(m_main));
        frmAdres* card = CardFixture::card();
        QVERIFY(CardFixture::loaded(card));
        // Setting the property by name goes the same way as a user's tab click; for an unsaved
        // address the strip falls back to Adres and an information box titled g_sMelding asks to
        // save first.
        part<TabStrip>(card, "tabAdres")->setProperty("SelectedKey", "Acties");
        QCOMPARE(part<TabStrip>(card, "tabAdres")->selectedKey(), QString("Adres"));
        QCOMPARE(shownPrompts(), QStringList{g_sMsgAdresEerstOpslaan});
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::Information));
        QCOMPARE(MessageBoxSeam::shown().first().title, g_sMelding);
        QVERIFY(part<QWidget>(card, "fraAdres")->isVisible());
        QVERIFY(part<QWidget>(card, "fraActie")->isHidden());
    }

    // Selecties shows its frame next to the address frame and turns off Nieuw, Verwijderen and
    // Ongedaan maken; choosing Memo hides that frame and turns the three buttons on again.
    void selectiesDisablesNewDeleteAndUndo() {
        frmAdres* card = openRow(kJansen);
        QVERIFY(card);
        part<TabStrip>(card, "tabAdres")->selectKey("Selecties");
        QVERIFY(part<QWidget>(card, "fraSelectie")->isVisible());
        QVERIFY(part<QWidget>(card, "fraAdres")->isVisible());
        QVERIFY(!part<ZirbButton>(card, "cmdNew")->readEnabled());
        QVERIFY(!part<ZirbButton>(card, "cmdDelete")->readEnabled());
        QVERIFY(!part<ZirbButton>(card, "cmdUndo")->readEnabled());
        part<TabStrip>(card, "tabAdres")->selectKey("Memo");
        QVERIFY(part<RichTextBox>(card, "Memo")->isVisible());
        QVERIFY(part<QWidget>(card, "fraSelectie")->isHidden());
        QVERIFY(part<ZirbButton>(card, "cmdNew")->readEnabled());
        QVERIFY(part<ZirbButton>(card, "cmdDelete")->readEnabled());
        QVERIFY(part<ZirbButton>(card, "cmdUndo")->readEnabled());
    }

    // Each column is both the right set on the user and the state expected for its button; the "no
    // edit" row also lacks the right to add, so Nieuw is expected off there as well.
    void rightsEnableButtonsAndLockInputs_data() {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("remove");
        QTest::newRow("administrator") << true << true << true << true;
        QTest::newRow("no edit") << false << false << false << true;
        QTest::newRow("no add") << false << true << false << true;
        QTest::newRow("no delete") << false << true << true << false;
    }
    void rightsEnableButtonsAndLockInputs() {
        QFETCH(bool, admin);
        QFETCH(bool, edit);
        QFETCH(bool, add);
        QFETCH(bool, remove);
        g_clsUser->bAdmin = admin;
        g_clsUser->bEdit = edit;
        g_clsUser->bNew = add;
        g_clsUser->bDelete = remove;
        frmAdres* card = openRow(kJansen);
        QVERIFY(card);
        QCOMPARE(part<ZirbButton>(card, "cmdNew")->readEnabled(), add);
        QCOMPARE(part<ZirbButton>(card, "cmdSave")->readEnabled(), edit);
        QCOMPARE(part<ZirbButton>(card, "cmdEdit")->readEnabled(), edit);
        QCOMPARE(part<ZirbButton>(card, "cmdDelete")->readEnabled(), remove);
        // Ongedaan maken stays enabled whatever the rights, and the change date is locked even for
        // an administrator.
        QVERIFY(part<ZirbButton>(card, "cmdUndo")->readEnabled());
        QCOMPARE(part<ZirbText>(card, "Adresnaam")->locked(), !edit);
        QCOMPARE(CardFixture::textInput(card, AddressInput::Voornaam)->locked(), !edit);
        QCOMPARE(part<RichTextBox>(card, "Memo")->locked(), !edit);
        QCOMPARE(part<QCheckBox>(card, "chkBedrijf")->isEnabled(), edit);
        QVERIFY(part<ZirbText>(card, "DatumWijziging")->locked());
        part<TabStrip>(card, "tabAdres")->selectKey("Selecties");
        // The selection list follows the edit right too, checked on the Selecties tab where it is
        // shown.
        QCOMPARE(part<QTreeWidget>(card, "lvSelectie")->isEnabled(), edit);
    }

    // The main window's sign of a new address stays set after a cancel; the next save of the stored address is
    // no new address and leaves the list's filter where it was.
    void cancelledNewAddressLeavesTheNextSaveAlone() {
        // The filter is added after the card is open, so it is still in place when the stored
        // address is saved after the cancelled new one.
        frmAdres* card = openRow(kJansen);
        QVERIFY(card);
        addFilterRule(m_main, "Plaats", "eind");
        CardFixture::click(part<ZirbButton>(card, "cmdNew"));
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        CardFixture::click(part<ZirbButton>(card, "cmdEdit"));
        QVERIFY(m_main->newRecord());
        QCOMPARE(card->currentKey().value, qint64(kJansen));
        CardFixture::type(part<ZirbText>(card, "Telefoon2"), "040-2999999");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(m_fixture->stored(kJansen, "Telefoon2").toString(), QString("040-2999999"));
        // The save of a stored address clears the main window's new-address sign but keeps the
        // filter rule and list condition, selects no key, and adds no row to the three in
        // tblAdres.
        QVERIFY(!m_main->newRecord());
        QCOMPARE(MainControls::lvFilter(m_main)->topLevelItemCount(), 1);
        QVERIFY(!ListDriver::listCondition(m_main).isEmpty());
        QVERIFY(!m_main->selectedKey().isValid());
        QCOMPARE(m_fixture->db().scalar("SELECT Count(*) FROM tblAdres").toLong(), qint64(3));
        QCOMPARE(part<ZirbText>(card, "txtHuidigContact")->text(),
                 QString("T1: 040-2123456  M: 06-41234567  T2: 040-2999999  F: "));
        QVERIFY(card->isEnabled());
    }

    // Focus into the memo changes its back colour, and moving focus to cmdSave sets the other
    // colour again.
    void memoIsYellowWhileItHasTheFocusAndEnterIsAnUndoStep() {
        frmAdres* card = openRow(kBakkerij);
        QVERIFY(card);
        part<TabStrip>(card, "tabAdres")->selectKey("Memo");
        CardFixture::focusTo(part<RichTextBox>(card, "Memo"));
        QCOMPARE(ControlProperty::backColor(part<RichTextBox>(card, "Memo")), OleColor(13893373));
        // lPointer counts the undo steps taken so far; a single Return must add exactly one.
        const qint32 steps = card->navigator()->undoList().lPointer;
        QTest::keyClick(part<RichTextBox>(card, "Memo"), Qt::Key_Return);
        QCOMPARE(card->navigator()->undoList().lPointer, steps + 1);
        CardFixture::focusTo(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(ControlProperty::backColor(part<RichTextBox>(card, "Memo")), OleColor(16777215));
    }

    // MouseButtons::set stands for the pressed button, so the resize acts as a border drag. The
    // layout timer, tTimerMouse, starts with the resize but changes nothing until the button is
    // released.
    void aBorderDragIsLaidOutOnceTheButtonIsUp() {
        frmAdres* card = openRow(kJansen);
        QVERIFY(card);
        VbTimer* follower = part<VbTimer>(card, "tTimerMouse");
        QTRY_VERIFY(!follower->isActive());
        const int width = part<ZirbText>(card, "Adresnaam")->width();
        MouseButtons::set(Qt::LeftButton);
        card->resize(card->width() * 3 / 2, card->height());
        QVERIFY(follower->isActive());
        // Its ticks while the button is down lay nothing out.
        QSignalSpy ticks(follower, &QTimer::timeout);
        QVERIFY(ticks.wait());
        QVERIFY(follower->isActive());
        QCOMPARE(part<ZirbText>(card, "Adresnaam")->width(), width);
        MouseButtons::set(Qt::NoButton);
        QTRY_VERIFY(!follower->isActive());
        // After the card is made half again as wide, Adresnaam must grow by more than a quarter: a
        // 200 pixel field must end wider than 250.
        QVERIFY(part<ZirbText>(card, "Adresnaam")->width() > width * 5 / 4);
    }

    void recordCardShowsTheAddressWithItsUnsavedMemo() {
        registerPrintingForms();
        frmAdres* card = openRow(kBakkerij);
        QVERIFY(card);
        // Text added straight into the memo's document is never saved; it reaches the record card
        // only if the report reads the card's current memo.
        QTextCursor end(part<RichTextBox>(card, "Memo")->document());
        end.movePosition(QTextCursor::End);
        end.insertText("\nBelt terug over de paasbroden.");
        CardFixture::click(part<ZirbButton>(card, "cmdStamkaart"));
        auto* report = qobject_cast<StamkaartReport*>(Forms::find("rptAdres"));
        QVERIFY(report);
        QVERIFY(report->isVisible());
        QStringList lines;
        // Gathers every placed line from every page, so the checks do not depend on which page or
        // position holds the text.
        for (const ReportPageContent& page : report->document().pages)
            for (const PlacedText& text : page.texts)
                lines += text.lines;
        QVERIFY(lines.contains("Bakkerij Van der Meulen B.V."));
        QVERIFY(lines.contains("Belt terug over de paasbroden."));
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
    }

    // A new address has no record card yet: the card says so and shows none, not the one of the address before.
    void noRecordCardForANewAddress() {
        registerPrintingForms();
        frmAdres* card = openRow(kBakkerij);
        QVERIFY(card);
        // The new address is started on a card that showed the company, and Forms::find must find
        // no rptAdres after the refusal.
        CardFixture::click(part<ZirbButton>(card, "cmdNew"));
        QVERIFY(card->navigator()->isNewRecord());
        CardFixture::click(part<ZirbButton>(card, "cmdStamkaart"));
        QCOMPARE(shownPrompts(), QStringList{g_sMsgAdresEerstOpslaan});
        QVERIFY(!Forms::find("rptAdres"));
    }

    void recordCardThatCannotBeReadShowsTheCardsErrorBox() {
        registerPrintingForms();
        frmAdres* card = openRow(kBakkerij);
        QVERIFY(card);
        // Dropping tblPersoon makes reading the record card fail. A single error box appears,
        // naming frmAdres -> cmdStamkaart_Click, and the report window is gone once events have
        // run.
        QVERIFY(m_fixture->db().execute("DROP TABLE tblPersoon"));
        CardFixture::click(part<ZirbButton>(card, "cmdStamkaart"));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY2(shownPrompts().first().endsWith(") in frmAdres -> cmdStamkaart_Click"),
                 qPrintable(shownPrompts().first()));
        QTRY_VERIFY(!Forms::find("rptAdres"));
    }

    // A click anywhere into an empty date puts the caret before its first figure, so that typed figures fill it.
    void typingADateAfterAClickIntoItsEmptyBox() {
        // Smit has no birth date, so the date box starts empty.
        frmAdres* card = openRow(kSmit);
        QVERIFY(card);
        QCOMPARE(part<ZirbText>(card, "Geboortedatum")->text(), QString());
        // The card is made the active window first; otherwise the click need not give the input
        // focus.
        card->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == card);
        QLineEdit* input = part<ZirbText>(card, "Geboortedatum")->txtInput();
        // The click lands three pixels from the right edge, far from the first figure, yet the
        // eight typed figures still fill the date in order: "14031975" becomes "14-03-1975".
        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(input->width() - 3, input->height() / 2));
        QVERIFY(input->hasFocus());
        QTest::keyClicks(input, "14031975");
        QCOMPARE(part<ZirbText>(card, "Geboortedatum")->text(), QString("14-03-1975"));
    }

    void aPictureOfEachTab() {
        // Three extra address columns fill the ExtraVelden tab; only two of them are given a value
        // for the company.
        ListDriver::addColumn(m_fixture->db(), "Nieuwsbrief", "nvarchar(5) NULL");
        ListDriver::addColumn(m_fixture->db(), "Kerstpakket", "nvarchar(5) NULL");
        ListDriver::addColumn(m_fixture->db(), "Beurs_2025", "nvarchar(5) NULL");
        QVERIFY(m_fixture->db().execute("UPDATE tblAdres SET Nieuwsbrief='X', Kerstpakket='X' WHERE AdresID=?",
                                        {kBakkerij}));
        // Rows, two folders and two documents in "Offertes 2025" are added so the lists of the
        // Acties, Contacten and Documenten tabs are not empty in their pictures.
        QVERIFY(CardRows::addSome(m_fixture->db(), kBakkerij, 3001));
        const qint64 offertes = CardRows::addFolder(m_fixture->db(), kBakkerij, "Offertes 2025");
        QVERIFY(offertes > 0 && CardRows::addFolder(m_fixture->db(), kBakkerij, "Contracten"));
        QVERIFY(CardRows::addDocument(m_fixture->db(), offertes, "Offerte kerstpakketten 2025.docx", 12, "2025-10-06"));
        QVERIFY(
            CardRows::addDocument(m_fixture->db(), offertes, "Offerte broodlevering kantine.docx", 13, "2025-11-18"));
        frmAdres* card = openRow(kBakkerij);
        QVERIFY(card);
        for (const char* key :
             {"Adres", "Memo", "Selecties", "Contactpersonen", "Contacten", "Acties", "Documenten", "ExtraVelden"}) {
            part<TabStrip>(card, "tabAdres")->selectKey(key);
            QCOMPARE(part<TabStrip>(card, "tabAdres")->selectedKey(), QString(key));
            // One picture per tab, saved as "frmAdres_<key>.png", after checking that selecting
            // the key really selected that tab.
            QVERIFY(saveScreenshot(card, "frmAdres_" + QString(key) + ".png"));
            // Every tab whole on the strip at the card's design size, none behind scroll arrows.
            for (int tab = 0; tab < part<TabStrip>(card, "tabAdres")->count(); ++tab)
                QVERIFY2(
                    part<TabStrip>(card, "tabAdres")->rect().contains(part<TabStrip>(card, "tabAdres")->tabRect(tab)),
                    qPrintable(part<TabStrip>(card, "tabAdres")->tabText(tab)));
        }
        // The lists' texts in sight: their last column has at least a fifth of the list and reaches its edge.
        for (const ZirbFlexPager* list :
             {part<ZirbFlexPager>(card, "ActieZirbFlexPager"), part<ZirbFlexPager>(card, "ContactZirbFlexPager")}) {
            const FlexGrid* g = list->grid();
            // With a client width of 10000 twips, the last column must start at or before 8000 and
            // reach 10000. Columns 1 to last-1 must each stay under 2500; column 0 is not checked.
            // Row 1's text is the failure message.
            const int last = g->cols() - 1;
            QVERIFY2(g->clientWidthTwips() - g->colPos(last) >= g->clientWidthTwips() / 5,
                     qPrintable(g->textMatrix(1, last)));
            QVERIFY(g->colPos(last) + g->colWidth(last) >= g->clientWidthTwips());
            for (int c = 1; c < last; ++c)
                QVERIFY2(g->colWidth(c) < g->clientWidthTwips() / 4, qPrintable(g->textMatrix(1, c)));
        }
    }
};

QUORVEL_TEST_MAIN(TestAdresCard)
#include "tst_adrescard.moc"
