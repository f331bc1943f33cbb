/*
 * Drives the report windows inside the running program. The fixture opens the main window, which
 * gets a frame set in twips. Each test then opens a card through the fixture and checks its title,
 * its placement, that only one copy is loaded, that it unloads when activation moves elsewhere,
 * and how a failing query is handled. Forms keeps the loaded windows by object name, and the tests
 * query it with find and loaded. Unloading finishes from the event loop, so checks that a window
 * is gone use QTRY_VERIFY.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "framework/Forms.h"
#include "mainwindow/mdiMain.h"
#include "platform/db/Connection.h"
#include "platform/ui/WindowPlacement.h"
#include "printing/StamkaartReport.h"
#include "printing/support/StamkaartFixture.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"

#include <QDialog>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QTest>
#endif

namespace {
// Each matching window adds 1 through bool-to-int conversion, so a duplicate load shows as 2.
int loadedNamed(const QString& name) {
    int n = 0;
    for (QWidget* w : Forms::loaded())
        n += w->objectName() == name;
    return n;
}

// True once the program counts the window as its active one, its deactivations of other windows delivered.
bool activate(QWidget* window) {
    // The window can be deleted while the wait runs, as an unloaded report is. The QPointer then
    // becomes null and the wait ends false.
    const QPointer<QWidget> guard(window);
    window->show();
    window->activateWindow();
    // Spins the event loop until the predicate holds, or until QTest's default timeout passes.
    return QTest::qWaitFor([&guard] { return guard && guard->isActiveWindow(); });
}
} // namespace

class TestStamkaartWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<StamkaartFixture> m_fixture;
    // Set in init and cleared in cleanup before the fixture is reset.
    mdiMain* m_main = nullptr;

private slots:
    void init() {
        m_fixture = std::make_unique<StamkaartFixture>();
        m_fixture->fillAddresses();
        // A plain widget registered under this name gives the unloading test a window to activate
        // other than the main window.
        Forms::registerForm("frmOtherWindow", [] { return new QWidget; });
        m_main = m_fixture->program().open();
        // Every test starts with the main window at this twips frame, which the placement test
        // compares against.
        WindowPlacement::setFrame(m_main, QRect(600, 450, 10500, 8250));
        // The main window must be active first, so that opening a report is a real change of
        // activation.
        QVERIFY(activate(m_main));
    }
    void cleanup() {
        m_main = nullptr;
        m_fixture.reset();
    }

    void windowHasTheTitleAndTheMainWindowsPlace_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("title");
        QTest::newRow("contact persons") << "rptAdres"
                                         << "Stamkaart contactpersonen";
        QTest::newRow("contact log") << "rptAdresContacten"
                                     << "Stamkaart contacten";
        QTest::newRow("actions") << "rptAdresActies"
                                 << "Stamkaart contactacties";
    }
    void windowHasTheTitleAndTheMainWindowsPlace() {
        QFETCH(QString, report);
        QFETCH(QString, title);
        StamkaartReport* window = m_fixture->open(report, StamkaartFixture::kAdres);
        QVERIFY(window);
        QCOMPARE(window->objectName(), report);
        QCOMPARE(window->windowTitle(), title);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowModality(), Qt::NonModal);
        QVERIFY(QTest::qWaitForWindowActive(window));
        const QRect mainFrame(m_main->Left(), m_main->Top(), m_main->Width(), m_main->Height());
        QCOMPARE(mainFrame, QRect(600, 450, 10500, 8250));
        // The report takes over the main window's frame, in twips.
        QCOMPARE(WindowPlacement::frameTwips(window), mainFrame);
        QCOMPARE(window->document().pageCount(), 1);
    }

    void secondOpeningLeavesOneWindowWithTheRowsReadAfresh() {
        StamkaartReport* first = m_fixture->open("rptAdres", StamkaartFixture::kAdres);
        QVERIFY(first);
        // The person is not in the database yet, so the first opening cannot show it.
        QVERIFY(!StamkaartFixture::printed(first).contains("Sanne Bakker"));
        m_fixture->addPerson(200000009, StamkaartFixture::kAdres, "Sanne Bakker", "0343-412399",
                             "sanne@vandermeulen.nl");
        // The second opening returns the same window but reads its rows again, so the person added
        // in between appears.
        StamkaartReport* second = m_fixture->open("rptAdres", StamkaartFixture::kAdres);
        QCOMPARE(second, first);
        QCOMPARE(loadedNamed("rptAdres"), 1);
        QVERIFY(second->isVisible());
        QVERIFY(StamkaartFixture::printed(second).contains("Sanne Bakker"));
    }

    // Activation is lost both to the main window and to another form.
    void losingTheActivationUnloadsIt_data() {
        QTest::addColumn<QString>("other");
        QTest::newRow("main window") << "mdiMain";
        QTest::newRow("another window") << "frmOtherWindow";
    }
    void losingTheActivationUnloadsIt() {
        QFETCH(QString, other);
        // A QPointer is used because unloading deletes the report, which the last check waits for.
        QPointer<StamkaartReport> report = m_fixture->open("rptAdresContacten", StamkaartFixture::kAdres);
        QVERIFY(report);
        QVERIFY(QTest::qWaitForWindowActive(report));
        QVERIFY(activate(Forms::load(other)));
        // The registry entry goes first, and then the object itself is deleted.
        QTRY_VERIFY(!Forms::find("rptAdresContacten"));
        QTRY_VERIFY(!report);
    }

    void aDialogOfItsOwnKeepsItLoaded() {
        QPointer<StamkaartReport> report = m_fixture->open("rptAdres", StamkaartFixture::kAdres);
        QVERIFY(QTest::qWaitForWindowActive(report));
        // As the print and page set-up dialogs: a dialog with the report as its parent.
        QPointer<QDialog> dialog = new QDialog(report);
        dialog->open();
        // Activating a child dialog must not count as losing activation.
        QVERIFY(activate(dialog));
        QVERIFY(report);
        QVERIFY(report->isVisible());
        QCOMPARE(Forms::find("rptAdres"), report.data());
        dialog->close();
        QVERIFY(activate(report));
        QCOMPARE(Forms::find("rptAdres"), report.data());
        // Only activation moving outside the report and its dialogs unloads it.
        QVERIFY(activate(m_main));
        QTRY_VERIFY(!Forms::find("rptAdres"));
    }

    void contactLogCardRightAfterTheContactPersonsCardShowsTheLog() {
        StamkaartReport* persons = m_fixture->open("rptAdres", StamkaartFixture::kAdres);
        QVERIFY(QTest::qWaitForWindowActive(persons));
        StamkaartReport* log = m_fixture->open("rptAdresContacten", StamkaartFixture::kAdres);
        QVERIFY(QTest::qWaitForWindowActive(log));
        // Opening the log card took activation away from the persons card, so the persons card
        // unloads.
        QTRY_VERIFY(!Forms::find("rptAdres"));
        const QString text = StamkaartFixture::printed(log);
        for (const QString& contact : StamkaartFixture::childTextsOf("rptAdresContacten", StamkaartFixture::kAdres))
            QVERIFY2(text.contains(contact), qPrintable(contact));
        // The log card must show its own rows, with none of the person rows of the card that was
        // open before it.
        for (const QString& person : StamkaartFixture::childTextsOf("rptAdres", StamkaartFixture::kAdres))
            QVERIFY2(!text.contains(person), qPrintable(person));
    }

    void failingQueryGivesItsErrorAndLeavesNoWindow() {
        // Without the table, the person query fails.
        QVERIFY(m_fixture->db().executeNative("DROP TABLE tblPersoon"));
        // As the address card calls it: loaded by the window's name, opened through its hand-over.
        QWidget* report = Forms::load("rptAdres");
        QPointer<QWidget> guard(report);
        // The card is reached the way the address card reaches it: loaded by name, then converted
        // with handover.
        auto* card = Forms::handover<RecordCardWindow>(report);
        QVERIFY(card);
        // ShowStamkaart reports the failure through its false return and the error number and
        // description, and it does not show the window.
        QVERIFY(!card->ShowStamkaart(AddressKey{StamkaartFixture::kAdres}, QString()));
        QVERIFY(card->ErrorNumber() != 0);
        QVERIFY2(card->ErrorDescription().contains("tblPersoon"), qPrintable(card->ErrorDescription()));
        QVERIFY(!report->isVisible());
        QVERIFY(!Forms::find("rptAdres"));
        // The loaded window is deleted once the event loop has run.
        QTRY_VERIFY(!guard);
    }

    void screenshots_data() {
        QTest::addColumn<QString>("report");
        QTest::newRow("contact persons") << "rptAdres";
        QTest::newRow("contact log") << "rptAdresContacten";
        QTest::newRow("actions") << "rptAdresActies";
    }
    void screenshots() {
        QFETCH(QString, report);
        // A larger main frame makes the report window large enough for the screenshot.
        WindowPlacement::setFrame(m_main, QRect(0, 0, 15360, 11520));
        const QString memo = "Levert elke dinsdag en vrijdag brood en banket voor de kantine.\r\n"
                             "Contactpersoon voor facturen: Marieke de Boer (administratie).";
        StamkaartReport* window = m_fixture->open(report, StamkaartFixture::kAdres, memo);
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(window->previewWidget());
        // The preview opens on the first page.
        QCOMPARE(window->previewWidget()->currentPage(), 1);
        QVERIFY(saveScreenshot(window, report + ".png"));
    }
};

QUORVEL_TEST_MAIN(TestStamkaartWindow)
#include "tst_stamkaart_window.moc"
