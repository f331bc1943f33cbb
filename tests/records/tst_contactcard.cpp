/*
 * Tests the cards for the rows that hang off an address (contact log, contact person, action),
 * each opened from a list or button on the address card. Every test gets a fresh CardFixture with
 * its main window open and a fixed clock, so a new row's date is known. The test drives clicks and
 * keys, then checks three things: window states, the prompts shown, and what the book holds. A
 * child card is a window of its own, transient for the main window, and both the main window and
 * the address card stay disabled until it closes. After a save or close, a QPointer guard shows
 * when the child has gone.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "core/mdlMeldingen.h"
#include "framework/Forms.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "platform/db/Connection.h"
#include "platform/ui/ControlProperty.h"
#include "platform/ui/EmptyPaste.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/vb/Clock.h"
#include "records/frmAdres.h"
#include "records/frmContact.h"
#include "records/frmContactpersoon.h"
#include "records/support/CardFixture.h"
#include "records/support/CardRows.h"
#include "shared/LoadedList.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>
#endif

using CardParts::part;

namespace {
// The back colour an input must show while it has the focus, as inputsShowTheFocus compares it.
constexpr OleColor kFocusYellow = 13893373;
// The back colour an input must show again once the focus has left it.
constexpr OleColor kWhite = 16777215;
} // namespace

// The cards of the rows that hang off an address, as the address card's lists open them: a new row saved and
// shown in its list, the windows kept from input meanwhile, and the contact-log card's own rules.
class TestContactCard : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    // The main window the fixture opened, checked for being disabled while a child card is up;
    // cleared in cleanup because the fixture owns it.
    mdiMain* m_main = nullptr;

    Connection& db() { return m_fixture->db(); }

    // Opens the address card for key on the named tab through the fixture; each caller checks the
    // result for null before using it.
    frmAdres* openOn(qint64 key, const QString& tab) { return m_fixture->openOn(key, tab); }

private slots:
    // A new fixture per test, so every test starts from a freshly opened book and main window.
    void init() {
        m_fixture = std::make_unique<CardFixture>();
        m_main = m_fixture->open();
        // The clock is set so the date a new contact gets, and what is stored for it, can be
        // compared exactly.
        Clock::set(QDateTime(QDate(2025, 3, 10), QTime(14, 5, 30)));
    }
    // The clock goes back to real time before the fixture and its windows are destroyed.
    void cleanup() {
        Clock::reset();
        m_main = nullptr;
        m_fixture.reset();
    }

    // One row per list on the address card that has a new-row button: the contact log and the
    // contact persons.
    void newRowSavedAndSelected_data() {
        QTest::addColumn<QString>("tab");
        QTest::newRow("contact log") << "Contacten";
        QTest::newRow("contact person") << "Contactpersonen";
    }
    // A new row is typed, saved and closed; it must be stored under the address, counted once more
    // in its list, and selected there.
    void newRowSavedAndSelected() {
        QFETCH(QString, tab);
        const bool log = tab == "Contacten";
        QVERIFY(CardRows::addSome(db(), kBakkerij, 3001));
        frmAdres* card = openOn(kBakkerij, tab);
        QVERIFY(card);
        ZirbFlexPager* list = log ? part<ZirbFlexPager>(card, "ContactZirbFlexPager")
                                  : part<ZirbFlexPager>(card, "ContactpersoonZirbFlexPager");
        // Taken before the new-row click, so the list must end with exactly one more record.
        const int rows = list->recordCount();
        CardFixture::click(log ? part<ZirbButton>(card, "cmdNewContact")
                               : part<ZirbButton>(card, "cmdNewContactpersoon"));

        // Both child forms are ChildCard, so one cast and one path serve both rows.
        auto* child = qobject_cast<ChildCard*>(Forms::find(log ? "frmContact" : "frmContactpersoon"));
        QVERIFY(CardFixture::loaded(child));
        QVERIFY(child->isVisible());
        // No parent widget but a transient parent: the card is a top-level window kept with the
        // main window, not embedded in it.
        QVERIFY(!child->parentWidget());
        QCOMPARE(child->windowHandle()->transientParent(), m_main->windowHandle());
        QVERIFY(!m_main->isEnabled());
        QVERIFY(!card->isEnabled());
        // The card opens in new-record mode, so saving inserts rather than updates.
        QVERIFY(child->navigator()->isNewRecord());
        if (log) {
            auto* contact = static_cast<frmContact*>(child);
            // The date field is filled from the fixed clock, and the focus lands on the note box.
            QCOMPARE(part<ZirbText>(contact, "Datum")->text(), QString("10-03-2025"));
            QTRY_COMPARE(QApplication::focusWidget(), part<QPlainTextEdit>(contact, "Contact"));
            part<QPlainTextEdit>(contact, "Contact")->setPlainText("Gebeld: levering dinsdag om zeven uur.");
        } else {
            auto* person = static_cast<frmContactpersoon*>(child);
            CardFixture::type(part<ZirbText>(person, "Adresnaam"), "Pieter Kok");
            part<ZirbText>(person, "TextInput", 19)->setText("Bedrijfsleider");
        }
        // The guard turns null once the saved card is deleted; QTRY_VERIFY waits for that.
        const QPointer<ChildCard> guard(child);
        CardFixture::click(log ? part<ZirbButton>(child, "cmdSave") : part<ZirbButton>(child, "cmdSave"));
        QTRY_VERIFY(!guard);
        QVERIFY(!Forms::find(log ? "frmContact" : "frmContactpersoon"));
        QVERIFY(m_main->isEnabled());
        QVERIFY(card->isEnabled());
        QCOMPARE(shownPrompts(), QStringList());

        // The new row is found by the text just typed, then checked to hang off the bakery
        // address: by AdresID for a contact, by Nummer for a person.
        const qint64 key = db().scalar(log ? "SELECT ContactID FROM tblContact WHERE Contact LIKE 'Gebeld:%'"
                                           : "SELECT PersoonID FROM tblPersoon WHERE Adresnaam='Pieter Kok'")
                               .toLong();
        QVERIFY(key > 0);
        QCOMPARE(db().scalar(log ? "SELECT AdresID FROM tblContact WHERE ContactID=?"
                                 : "SELECT Nummer FROM tblPersoon WHERE PersoonID=?",
                             {key})
                     .toLong(),
                 kBakkerij);
        QVERIFY(listsLoaded());
        QCOMPARE(list->recordCount(), rows + 1);
        QVERIFY(listsLoaded());
        // recordIndex is the selected row's key as text, so this proves the new row is the one
        // selected.
        QCOMPARE(list->recordIndex(), QString::number(key));
        if (log)
            QCOMPARE(db().scalar("SELECT Datum FROM tblContact WHERE ContactID=?", {key}).toDateTime(),
                     QDateTime(QDate(2025, 3, 10), QTime(0, 0)));
    }

    // An existing row opens from its list and closes without a change; the windows are usable again.
    void openedAndClosed() {
        QVERIFY(CardRows::addSome(db(), kBakkerij, 3001));
        frmAdres* card = openOn(kBakkerij, "Contacten");
        QVERIFY(card);
        // The mail's entry at 16:30 shows its day only.
        QVERIFY(part<ZirbFlexPager>(card, "ContactZirbFlexPager")->FindRecord("3008"));
        emit part<ZirbFlexPager>(card, "ContactZirbFlexPager")->DblClick();
        auto* child = qobject_cast<frmContact*>(Forms::find("frmContact"));
        QVERIFY(CardFixture::loaded(child));
        QCOMPARE(part<ZirbText>(child, "Datum")->text(), QString("12-09-2024"));
        QCOMPARE(part<QPlainTextEdit>(child, "Contact")->toPlainText(), QString("Email: factuur 2024-118 nagestuurd"));
        // Opening an existing row disables the main window just as a new row does.
        QVERIFY(!m_main->isEnabled());
        const QPointer<frmContact> guard(child);
        CardFixture::click(part<ZirbButton>(child, "cmdClose"));
        QTRY_VERIFY(!guard);
        QVERIFY(m_main->isEnabled());
        QVERIFY(card->isEnabled());
        QVERIFY(listsLoaded());
        // After the close, the list still has the opened row selected.
        QCOMPARE(part<ZirbFlexPager>(card, "ContactZirbFlexPager")->recordIndex(), QString("3008"));
    }

    // Saving a new contact with nothing typed shows only the required-field message, keeps the
    // same card open and writes no row.
    void anEmptyContactIsRefused() {
        frmAdres* card = openOn(kBakkerij, "Contacten");
        QVERIFY(card);
        CardFixture::click(part<ZirbButton>(card, "cmdNewContact"));
        auto* child = qobject_cast<frmContact*>(Forms::find("frmContact"));
        QVERIFY(CardFixture::loaded(child));
        CardFixture::click(part<ZirbButton>(child, "cmdSave"));
        QCOMPARE(shownPrompts(), QStringList{g_sMsgVerplichtVeld});
        QCOMPARE(Forms::find("frmContact"), child);
        QCOMPARE(CardRows::count(db(), "tblContact", "1=1"), 0);
    }

    // Emptying the date field and saving stores NULL in Datum, while the contact text stays as it
    // was.
    void aClearedDateIsStoredAsNull() {
        QVERIFY(CardRows::addContact(db(), 3001, kBakkerij, "2024-11-05 10:12:00", "Offerte besproken"));
        frmAdres* card = openOn(kBakkerij, "Contacten");
        QVERIFY(card);
        // cmdOpen_Contact opens the row selected in the list; here that is 3001, the only one.
        CardFixture::click(part<ZirbButton>(card, "cmdOpen_Contact"));
        auto* child = qobject_cast<frmContact*>(Forms::find("frmContact"));
        QVERIFY(CardFixture::loaded(child));
        CardFixture::type(part<ZirbText>(child, "Datum"), "");
        CardFixture::click(part<ZirbButton>(child, "cmdSave"));
        QTRY_VERIFY(!Forms::find("frmContact"));
        QVERIFY(db().scalar("SELECT Datum FROM tblContact WHERE ContactID=3001").isNull());
        QCOMPARE(CardRows::count(db(), "tblContact", "ContactID=3001 AND Contact='Offerte besproken'"), 1);
    }

    // Each input shows the focus colour only while it holds the focus, and goes back to white when
    // the focus moves to the other.
    void inputsShowTheFocus() {
        frmAdres* card = openOn(kBakkerij, "Contacten");
        QVERIFY(card);
        CardFixture::click(part<ZirbButton>(card, "cmdNewContact"));
        auto* child = qobject_cast<frmContact*>(Forms::find("frmContact"));
        QVERIFY(CardFixture::loaded(child));
        CardFixture::focusTo(part<ZirbText>(child, "Datum"));
        QCOMPARE(ControlProperty::backColor(part<ZirbText>(child, "Datum")), kFocusYellow);
        CardFixture::focusTo(part<QPlainTextEdit>(child, "Contact"));
        QCOMPARE(ControlProperty::backColor(part<ZirbText>(child, "Datum")), kWhite);
        QCOMPARE(ControlProperty::backColor(part<QPlainTextEdit>(child, "Contact")), kFocusYellow);
        CardFixture::focusTo(part<ZirbText>(child, "Datum"));
        QCOMPARE(ControlProperty::backColor(part<QPlainTextEdit>(child, "Contact")), kWhite);
    }

    // Deleting one address removes its contact rows; the other address keeps all five of its own.
    void deletingTheAddressRemovesItsLog() {
        QVERIFY(CardRows::addSome(db(), kSmit, 3001));
        QVERIFY(CardRows::addSome(db(), kBakkerij, 3101));
        frmAdres* card = m_fixture->openRow(kSmit);
        QVERIFY(card);
        // Answers the delete question with Yes without a box being shown.
        MessageBoxSeam::scriptAnswer(Vb::Yes);
        CardFixture::click(part<ZirbButton>(card, "cmdDelete"));
        QVERIFY(m_fixture->stored(kSmit, "AdresID").isEmpty());
        QCOMPARE(CardRows::count(db(), "tblContact", "AdresID=?", {kSmit}), 0);
        QCOMPARE(CardRows::count(db(), "tblContact", "AdresID=?", {kBakkerij}), 5);
    }

    // A note box stores what was typed into it, after a click in its middle and a paste: a paste of nothing, as from a
    // clipboard no program holds (on a desktop just started), leaves the card as it was; a text on it pastes as ever.
    void theNoteBoxStoresWhatWasTyped_data() {
        // The tab to open, the key combination that pastes, and the text on the clipboard (empty
        // for none).
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QKeyCombination>("paste");
        QTest::addColumn<QString>("held");
        QTest::newRow("contact log, Ctrl+V of nothing") << "Contacten" << (Qt::ControlModifier | Qt::Key_V) << "";
        QTest::newRow("action, Shift+Insert of nothing") << "Acties" << (Qt::ShiftModifier | Qt::Key_Insert) << "";
        QTest::newRow("action, Ctrl+V of a text") << "Acties" << (Qt::ControlModifier | Qt::Key_V) << "Bakker: ";
    }
    void theNoteBoxStoresWhatWasTyped() {
        QFETCH(QString, tab);
        QFETCH(QKeyCombination, paste);
        QFETCH(QString, held);
        const bool log = tab == "Contacten";
        // Installs the paste handling the program's start sets up, so a paste of nothing leaves
        // the note box as it was.
        EmptyPaste::install(); // as the program's start does
        frmAdres* card = openOn(kBakkerij, tab);
        QVERIFY(card);
        CardFixture::click(part<ZirbButton>(card, log ? "cmdNewContact" : "cmdNewActie"));
        auto* child = qobject_cast<ChildCard*>(Forms::find(log ? "frmContact" : "frmActie"));
        QVERIFY(CardFixture::loaded(child));
        auto* note = part<QPlainTextEdit>(child, log ? "Contact" : "Omschrijving");
        auto* clipboard = QGuiApplication::clipboard();
        // A QMimeData without data leaves the clipboard holding no format at all.
        if (held.isEmpty())
            clipboard->setMimeData(new QMimeData);
        else
            clipboard->setText(held);

        // The click in the middle of the note box must give it the focus before any key is sent,
        // or the keys would go elsewhere.
        QTest::mouseClick(note->viewport(), Qt::LeftButton, {}, note->viewport()->rect().center());
        QTRY_COMPARE(QApplication::focusWidget(), note);
        QTest::keyClick(note, paste.key(), paste.keyboardModifiers());
        QTest::keyClicks(note, "Gebeld over levering");
        // Cleared so no later test or row inherits this row's clipboard.
        clipboard->clear();
        // Example: with "Bakker: " on the clipboard, the box holds "Bakker: Gebeld over levering";
        // with nothing, just the typed text.
        QCOMPARE(note->toPlainText(), held + "Gebeld over levering");
        const QPointer<ChildCard> guard(child);
        CardFixture::click(part<ZirbButton>(child, "cmdSave"));
        QTRY_VERIFY(!guard);
        // The newest row for the address, by descending key, is the one just saved.
        QCOMPARE(db().scalar(log ? "SELECT Contact FROM tblContact WHERE AdresID=? ORDER BY ContactID DESC"
                                 : "SELECT Omschrijving FROM tblBijzondereDagen WHERE AdresID=? "
                                   "ORDER BY BijzondereDagenID DESC",
                             {kBakkerij})
                     .toString(),
                 held + "Gebeld over levering");
    }

    // Saves a picture of the contact card with an existing row open.
    void pictures() {
        QVERIFY(CardRows::addSome(db(), kBakkerij, 3001));
        frmAdres* card = openOn(kBakkerij, "Contacten");
        QVERIFY(card);
        CardFixture::click(part<ZirbButton>(card, "cmdOpen_Contact"));
        auto* child = qobject_cast<frmContact*>(Forms::find("frmContact"));
        QVERIFY(CardFixture::loaded(child));
        QVERIFY(saveScreenshot(child, "frmContact.png"));
    }
};

QUORVEL_TEST_MAIN(TestContactCard)
#include "tst_contactcard.moc"
