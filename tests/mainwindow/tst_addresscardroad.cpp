/*
 * Follows the road from the address list to the address card. init inserts two addresses, stores a
 * list layout with the Adresnaam and Plaats columns, and opens the laid-out main window. The tests
 * double-click a row to open the card, single-click another row so the card follows, press the new
 * button to get an empty card, and take a screenshot. The card is looked up by name on each use,
 * so every check sees the current window.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "framework/Forms.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbTimer.h"
#include "records/AddressInputs.h"
#include "records/frmAdres.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#endif

using CardParts::part;

using namespace ListDriver;

namespace {
ZirbText* addressCardInput(frmAdres* card, AddressInput input) {
    // The card's inputs share the name TextInput and are told apart by the index AddressInputs
    // gives the field.
    return part<ZirbText>(card, "TextInput", AddressInputs::indexOf(input));
}

QString shownText(frmAdres* card, AddressInput input) {
    return addressCardInput(card, input)->text();
}
} // namespace

// From the address list to the program's own address card: opened on the list's row through its record navigator,
// following the list, and started empty for a new address.
class TestAddressCardRoad : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    mdiMain* m_main = nullptr;

    frmAdres* card() const { return qobject_cast<frmAdres*>(Forms::find("frmAdres")); }

private slots:
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        Connection& db = m_fixture->db();
        // The second address has a NULL Email, which the card must show as empty text.
        QVERIFY(db.execute("INSERT INTO tblAdres(AdresID,Adresnaam,Voornaam,Achternaam,Postadres,Postcode,Plaats,Land,"
                           "Email)VALUES(100000001,'Jansen, Petra','Petra','Jansen','Lindelaan 27','5611 AB',"
                           "'Eindhoven','Nederland','petra@jansen.nl'),(100000002,'Smit, Johan','Johan','Smit',"
                           "'Molenstraat 8','6811 GE','Arnhem','Nederland',NULL)"));
        storeLayout(db, "[Adresnaam],[Plaats]");
        m_main = m_fixture->openLaidOut();
    }
    void cleanup() { m_fixture.reset(); }

    void aRowOpensInTheCardAndTheCardFollowsTheList() {
        doubleClickCell(m_main, rowOf(m_main, 100000001), 3);
        QVERIFY(card());
        // The card has no parent widget but is transient for the main window: a separate window
        // that stays tied to it.
        QVERIFY(!card()->parentWidget());
        QCOMPARE(card()->windowHandle()->transientParent(), m_main->windowHandle());
        QCOMPARE(card()->currentKey().value, qint64(100000001));
        // The card fills asynchronously, so the test waits for one field and then compares the
        // rest directly.
        QTRY_COMPARE(shownText(card(), AddressInput::Plaats), QString("Eindhoven"));
        QCOMPARE(shownText(card(), AddressInput::Voornaam), QString("Petra"));
        QCOMPARE(shownText(card(), AddressInput::Postadres), QString("Lindelaan 27"));
        QCOMPARE(shownText(card(), AddressInput::Email), QString("petra@jansen.nl"));
        // Focus goes back to the list after the card opens.
        QTRY_COMPARE(QApplication::focusWidget(), grid(m_main));

        // A single click on another row is enough for the card to follow.
        clickCell(m_main, rowOf(m_main, 100000002), 3);
        QTRY_COMPARE(shownText(card(), AddressInput::Plaats), QString("Arnhem"));
        QCOMPARE(card()->currentKey().value, qint64(100000002));
        QCOMPARE(shownText(card(), AddressInput::Email), QString());
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
    }

    void newAddressStartsAnEmptyCard() {
        doubleClickCell(m_main, rowOf(m_main, 100000001), 3);
        QTRY_COMPARE(shownText(card(), AddressInput::Plaats), QString("Eindhoven"));
        // The user moved on the list just before: its follow is still pending when Nieuw is clicked.
        MainControls::TimerRowChange(m_main)->setEnabled(true);
        QTest::mouseClick(MainControls::cmdNew(m_main), Qt::LeftButton);
        // Pressing the button stops the pending follow, so it cannot overwrite the empty card
        // afterwards.
        QVERIFY(!MainControls::TimerRowChange(m_main)->isActive());
        QVERIFY(card()->navigator()->isNewRecord());
        QTRY_COMPARE(shownText(card(), AddressInput::Plaats), QString());
        QCOMPARE(shownText(card(), AddressInput::Voornaam), QString());
        QVERIFY(m_main->newRecord());
        // Focus lands on the inner line edit of the Voornaam input, not on the ZirbText around it.
        QTRY_COMPARE(QApplication::focusWidget(), addressCardInput(card(), AddressInput::Voornaam)->txtInput());
        // The DYMO button opens the list's row again; without a label printer the card says so.
        QTest::mouseClick(MainControls::cmdPrintLabel(m_main), Qt::LeftButton);
        // Exactly one box appears and nothing else, and its text is compared next.
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, QString("Dymo LabelWriter is niet gevonden."));
    }

    void screenshotOfTheCard() {
        doubleClickCell(m_main, rowOf(m_main, 100000001), 3);
        QTRY_COMPARE(shownText(card(), AddressInput::Plaats), QString("Eindhoven"));
        QVERIFY(saveScreenshot(card(), "frmAdres.png"));
    }
};

QUORVEL_TEST_MAIN(TestAddressCardRoad)
#include "tst_addresscardroad.moc"
