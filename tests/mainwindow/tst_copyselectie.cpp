/*
 * Tests the selection copy window, which copies the ticks of one column onto another or clears a
 * column, over an address book where this workstation's mark column sits beside two other
 * workstations' mark columns, two selection columns and Bedrijf. Each test gets a fresh fixture
 * from init, with four addresses ticked differently in each column, and opens the window through
 * open(). Results are read back from the database through ticks(), which lists every column a run
 * could write, so a test sees both what changed and what had to stay. Message boxes go through
 * MessageBoxSeam: a test can script its answers and compares the prompts it showed.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "core/SqlHelpers.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "framework/Forms.h"
#include "framework/RightRefusal.h"
#include "framework/ShowOutcome.h"
#include "mainwindow/ListSupport.h"
#include "mainwindow/frmCopySelectie.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/VbTimer.h"
#include "records/support/BoxAnswer.h"
#include "shared/CardParts.h"
#include "shared/DropListShown.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"
#include "shared/UserLogIn.h"

#include <QTest>
#endif

using namespace ListDriver;
using CardParts::part;

namespace {
// The rows added to the drop-down's list; its grid's first row holds none.
QStringList entries(ZirbDrop* drop) {
    QStringList list;
    const FlexGrid* grid = drop->MSHFlexGrid1();
    // Starting at row 1 means a grid that holds only its first row gives an empty list.
    for (int r = 1; r < grid->rows(); ++r)
        list << grid->textMatrix(r, 0);
    return list;
}

// The columns a copy or clear may touch, per address: what each holds.
const QStringList kColumns = {"Markering_PC2", "Markering_PC3", "Nieuwsbrief", "Kerstkaart", "Bedrijf"};
} // namespace

// The selection copy window over an address book shared by three workstations, each with its mark column.
class TestCopySelectie : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Set by init and set back to null in cleanup before the fixture is reset.
    mdiMain* m_main = nullptr;
    // This workstation's mark column as ListSupport::markColumn names it; the window offers it as
    // "Markering". The expected tick lines are built from it because its name depends on the
    // workstation.
    QString m_mark;

    Connection& db() { return m_fixture->db(); }

    // Load_Aanhef_Selecties runs through ShowOutcome before the form is loaded. The window is
    // shown modeless, so the test carries on while it is open and can click its buttons.
    frmCopySelectie* open() {
        ShowOutcome(Load_Aanhef_Selecties());
        auto* window = qobject_cast<frmCopySelectie*>(Forms::load("frmCopySelectie"));
        Forms::show(window, Forms::Modality::Modeless);
        return window;
    }

    // Every column a run may write, with the keys ticked in it.
    QStringList ticks() {
        QStringList lines;
        // The mark column comes first, then kColumns in order, so each line has a fixed place.
        // With m_mark ticked on 100000001 and 100000002 the first line is m_mark followed by ":
        // 100000001 100000002"; a column with no ticks ends in ": " with nothing after it.
        for (const QString& column : QStringList{m_mark} + kColumns) {
            QStringList keyTexts;
            for (qint64 key : marked(db(), column))
                keyTexts << QString::number(key);
            lines << column + ": " + keyTexts.join(' ');
        }
        return lines;
    }

private slots:
    void init() {
        // A new fixture for every test, because most tests write ticks and one drops columns.
        m_fixture = std::make_unique<MainWindowFixture>();
        m_mark = ListSupport::markColumn();
        // The other workstations' mark columns and the two selection columns are added here;
        // Bedrijf is updated below without being added, so it is already in the fixture's table.
        addColumn(db(), "Markering_PC2", "nvarchar(5) NULL");
        addColumn(db(), "Nieuwsbrief", "nvarchar(5) NULL");
        addColumn(db(), "Markering_PC3", "nvarchar(5) NULL");
        addColumn(db(), "Kerstkaart", "nvarchar(5) NULL");
        addAddress(db(), 100000001, "Bakkerij Van der Meulen B.V.", "Doorn");
        addAddress(db(), 100000002, "Jansen, Petra", "Utrecht");
        addAddress(db(), 100000003, "Van den Berg Advies", "Utrecht");
        addAddress(db(), 100000004, "Garage De Vries", "Sneek");
        // The starting ticks all expectations build on: m_mark on 100000001 and 100000002, PC2 on
        // 100000002 and 100000003, PC3 and Nieuwsbrief on 100000004, Kerstkaart on none, Bedrijf
        // on 100000001, 100000003 and 100000004.
        db().execute("UPDATE tblAdres SET " + m_mark + "='X' WHERE AdresID IN (100000001,100000002)");
        db().execute("UPDATE tblAdres SET Markering_PC2='X' WHERE AdresID IN (100000002,100000003)");
        db().execute("UPDATE tblAdres SET Markering_PC3='X' WHERE AdresID=100000004");
        db().execute("UPDATE tblAdres SET Nieuwsbrief='X' WHERE AdresID=100000004");
        db().execute("UPDATE tblAdres SET Bedrijf='X' WHERE AdresID IN (100000001,100000003,100000004)");
        // Nieuwsbrief is put in the list layout so copyingTheMarks can read its cell in the grid
        // before and after the copy.
        storeLayout(db(), "[Adresnaam],[Plaats],[Nieuwsbrief]");
        // The edit right is given for every test; withoutTheEditRightOnlyTheOwnMarksChange takes
        // it away again.
        g_clsUser->bEdit = true;
        m_main = m_fixture->openLaidOut();
    }
    void cleanup() {
        m_main = nullptr;
        m_fixture.reset();
    }

    void listsHoldTheSelectionColumns_data() {
        QTest::addColumn<bool>("extraColumns");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("three workstations, two selection columns")
            << true << QStringList{"Markering", "Nieuwsbrief", "Kerstkaart"};
        QTest::newRow("no selection columns of its own") << false << QStringList{"Markering"};
    }
    void listsHoldTheSelectionColumns() {
        QFETCH(bool, extraColumns);
        QFETCH(QStringList, expected);
        // With the four added columns dropped, only m_mark and Bedrijf remain, so both lists
        // should hold "Markering" alone. The other workstations' mark columns never appear in
        // either list, even when they exist.
        if (!extraColumns)
            for (const char* column : {"Markering_PC2", "Nieuwsbrief", "Markering_PC3", "Kerstkaart"})
                QVERIFY(db().execute(QString("ALTER TABLE tblAdres DROP COLUMN ") + column));
        frmCopySelectie* window = open();
        // Bedrijf is of the same width but tells a company from a person: it is no selection column.
        QCOMPARE(entries(part<ZirbDrop>(window, "cmbBron")), expected);
        QCOMPARE(entries(part<ZirbDrop>(window, "cmbBestemming")), expected);
        // The source starts on this workstation's marks and the destination starts empty, which is
        // why a save before a destination is chosen asks nothing.
        QCOMPARE(part<ZirbDrop>(window, "cmbBron")->text(), QString("Markering"));
        QCOMPARE(part<ZirbDrop>(window, "cmbBestemming")->text(), QString());
    }

    void copyingTheMarksTicksOnlyThisWorkstationsAddresses() {
        // Row and column are found before the copy so the same cell can be checked empty now and
        // filled afterwards.
        const int row = rowOf(m_main, 100000001);
        const int col = columnOf(m_main, "Nieuwsbrief");
        QCOMPARE(grid(m_main)->textMatrix(row, col), QString());
        frmCopySelectie* window = open();
        part<ZirbDrop>(window, "cmbBestemming")->setText("Nieuwsbrief");
        QTest::mouseClick(part<ZirbButton>(window, "cmdSave"), Qt::LeftButton);
        // The copy asks a yes/no question first and confirms afterwards; no answer is scripted
        // here, and the copy goes ahead.
        QCOMPARE(boxes(), (QStringList{"Melding|Wilt u de selectie kopiëren?", "Melding|Selectie gekopieerd"}));
        QCOMPARE(MessageBoxSeam::shown().at(0).buttons, int(Vb::YesNo | Vb::Question));
        QCOMPARE(MessageBoxSeam::shown().at(1).buttons, int(Vb::Information));
        // Nieuwsbrief gains 100000001 and 100000002 from m_mark and keeps 100000004: the copy adds
        // ticks and removes none, and every other line is as init left it.
        QCOMPARE(ticks(), (QStringList{m_mark + ": 100000001 100000002", "Markering_PC2: 100000002 100000003",
                                       "Markering_PC3: 100000004", "Nieuwsbrief: 100000001 100000002 100000004",
                                       "Kerstkaart: ", "Bedrijf: 100000001 100000003 100000004"}));
        // The list's page was read again: the new tick shows.
        QVERIFY(!grid(m_main)->textMatrix(row, col).isEmpty());
        // After the run the window is still open and still usable.
        QVERIFY(window->isEnabled());
        QVERIFY(window->isVisible());
    }

    void aColumnCopiedOntoItselfChangesNothing() {
        const QStringList before = ticks();
        frmCopySelectie* window = open();
        // The source still stands on "Markering", so this first save copies m_mark onto itself;
        // the next one copies Nieuwsbrief onto itself.
        part<ZirbDrop>(window, "cmbBestemming")->setText("Markering");
        QTest::mouseClick(part<ZirbButton>(window, "cmdSave"), Qt::LeftButton);
        part<ZirbDrop>(window, "cmbBron")->setText("Nieuwsbrief");
        part<ZirbDrop>(window, "cmbBestemming")->setText("Nieuwsbrief");
        QTest::mouseClick(part<ZirbButton>(window, "cmdSave"), Qt::LeftButton);
        QCOMPARE(ticks(), before);
        // Each self-copy still ends in the closing message: it is not refused, it only leaves the
        // ticks as they were.
        QCOMPARE(shownPrompts().count("Selectie gekopieerd"), 2);
    }

    void clearingEmptiesOnlyTheSource_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("expected");
        // Only the chosen column loses its ticks: Nieuwsbrief drops 100000004 and every other line
        // matches init.
        QTest::newRow("a selection column") << "Nieuwsbrief"
                                            << QStringList{"MARK: 100000001 100000002",
                                                           "Markering_PC2: 100000002 100000003",
                                                           "Markering_PC3: 100000004",
                                                           "Nieuwsbrief: ",
                                                           "Kerstkaart: ",
                                                           "Bedrijf: 100000001 100000003 100000004"};
        // Clearing "Markering" empties this workstation's column and leaves the other
        // workstations' mark columns untouched. Nieuwsbrief keeps 100000004.
        QTest::newRow("this workstation's marks")
            << "Markering" << QStringList{"MARK: ",
                                          "Markering_PC2: 100000002 100000003",
                                          "Markering_PC3: 100000004",
                                          "Nieuwsbrief: 100000004",
                                          "Kerstkaart: ",
                                          "Bedrijf: 100000001 100000003 100000004"};
    }
    void clearingEmptiesOnlyTheSource() {
        QFETCH(QString, source);
        QFETCH(QStringList, expected);
        // The first expected line takes the workstation's column name, which is known only once
        // the fixture is there.
        expected[0].replace("MARK", m_mark);
        frmCopySelectie* window = open();
        part<ZirbDrop>(window, "cmbBron")->setText(source);
        QTest::mouseClick(part<ZirbButton>(window, "cmdClear"), Qt::LeftButton);
        // The question names the source as it was chosen, with a space before the question mark,
        // and the closing message follows it.
        QCOMPARE(shownPrompts(),
                 (QStringList{"Wilt u de adressen deselecteren voor: " + source + " ?", "Selectie gedeselecteerd"}));
        QCOMPARE(ticks(), expected);
        // Null, not an empty text.
        QCOMPARE(db().scalar("SELECT count(*) FROM tblAdres WHERE " + (source == "Markering" ? m_mark : source) +
                             " IS NOT NULL")
                     .toLong(),
                 0);
    }

    void emptyChoicesOrNoAskNothingOrChangeNothing() {
        const QStringList before = ticks();
        frmCopySelectie* window = open();
        QTest::mouseClick(part<ZirbButton>(window, "cmdSave"), Qt::LeftButton); // no destination
        // With an empty source neither a save nor a clear asks anything, and the first check
        // confirms that no prompt was shown.
        part<ZirbDrop>(window, "cmbBron")->setText(QString());
        part<ZirbDrop>(window, "cmbBestemming")->setText("Kerstkaart");
        QTest::mouseClick(part<ZirbButton>(window, "cmdSave"), Qt::LeftButton);
        QTest::mouseClick(part<ZirbButton>(window, "cmdClear"), Qt::LeftButton);
        QCOMPARE(shownPrompts(), QStringList());
        part<ZirbDrop>(window, "cmbBron")->setText("Markering");
        // Each "No" is scripted just before its click. The run stops after its question, so both
        // questions show, no closing message follows and no tick changes.
        MessageBoxSeam::scriptAnswer(Vb::No);
        QTest::mouseClick(part<ZirbButton>(window, "cmdSave"), Qt::LeftButton);
        MessageBoxSeam::scriptAnswer(Vb::No);
        QTest::mouseClick(part<ZirbButton>(window, "cmdClear"), Qt::LeftButton);
        QCOMPARE(shownPrompts(),
                 (QStringList{"Wilt u de selectie kopiëren?", "Wilt u de adressen deselecteren voor: Markering ?"}));
        QCOMPARE(ticks(), before);
    }

    void aRefusedUpdateShowsTheErrorInsteadOfTheClosingMessage_data() {
        QTest::addColumn<bool>("clear");
        QTest::newRow("copy") << false;
        QTest::newRow("clear") << true;
    }
    void aRefusedUpdateShowsTheErrorInsteadOfTheClosingMessage() {
        QFETCH(bool, clear);
        // A trigger that aborts every update of tblAdres makes both the copy and the clear fail
        // inside the database.
        QVERIFY(db().executeNative("CREATE TRIGGER Weigeren BEFORE UPDATE ON tblAdres BEGIN "
                                   "SELECT RAISE(ABORT, 'adresboek alleen lezen'); END"));
        const QStringList before = ticks();
        frmCopySelectie* window = open();
        part<ZirbDrop>(window, "cmbBron")->setText("Nieuwsbrief");
        part<ZirbDrop>(window, "cmbBestemming")->setText("Kerstkaart");
        if (clear)
            QTest::mouseClick(part<ZirbButton>(window, "cmdClear"), Qt::LeftButton);
        else
            QTest::mouseClick(part<ZirbButton>(window, "cmdSave"), Qt::LeftButton);
        const QStringList shown = shownPrompts();
        // The question comes first and the error box comes second, in place of the closing
        // message. The error box opens with the error number and the trigger's text and ends with
        // the form and click handler that ran.
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[1].startsWith("Error -2147467259 (adresboek alleen lezen"), qPrintable(shown[1]));
        QVERIFY2(shown[1].endsWith(clear ? ") in frmCopySelectie -> cmdClear_Click"
                                         : ") in frmCopySelectie -> cmdSave_Click"),
                 qPrintable(shown[1]));
        QCOMPARE(ticks(), before);
        // The window stays enabled after the failed update.
        QVERIFY(window->isEnabled());
    }

    // The edit right taken away on another workstation while the question is open holds when it is answered Ja: the
    // selection columns stay as they were, and the box names the right.
    void aRightTakenAwayWhileTheQuestionIsOpenHolds_data() {
        QTest::addColumn<bool>("clear");
        QTest::newRow("copy") << false;
        QTest::newRow("clear") << true;
    }
    void aRightTakenAwayWhileTheQuestionIsOpenHolds() {
        QFETCH(bool, clear);
        // With business use on, a user is logged in with the rights this test needs before the box
        // takes one of them away.
        g_clsConfig->ZakelijkGebruik = true;
        QVERIFY(logInWithRights(db(), "Jan", true, true, true));
        const QStringList before = ticks();
        frmCopySelectie* window = open();
        part<ZirbDrop>(window, "cmbBron")->setText("Nieuwsbrief");
        part<ZirbDrop>(window, "cmbBestemming")->setText("Kerstkaart");
        // The question is answered "Ja" and the refusal is answered "OK", while rightTakenAtTheBox
        // removes Bewerken as the question stands. The refusal can therefore only come from a
        // rights check made after the answer.
        BoxAnswer answer({"Ja", "OK"}, rightTakenAtTheBox(db().path(), "Bewerken", "Jan"));
        // Any other box is closed and recorded, and the compare below requires that there were
        // none.
        answer.closeUnexpected();
        QTest::mouseClick(part<ZirbButton>(window, clear ? "cmdClear" : "cmdSave"), Qt::LeftButton);
        // Polls until both answers are given, because the boxes run inside the click.
        QTRY_VERIFY(answer.done());
        QCOMPARE(answer.unexpected(), QStringList());
        QCOMPARE(answer.answered().last(),
                 RightRefusal::text({&clsUser::bEdit}, clear ? "De adressen zijn niet gedeselecteerd."
                                                             : "De selectie is niet gekopieerd."));
        QCOMPARE(ticks(), before);
    }

    void withoutTheEditRightOnlyTheOwnMarksChange() {
        // Without the edit right, save stays off until the destination is the own marks, and clear
        // turns off once the source is a selection column.
        g_clsUser->bEdit = false;
        frmCopySelectie* window = open();
        // The source starts at this workstation's marks: clearing them is the user's own business.
        QVERIFY(part<ZirbButton>(window, "cmdClear")->readEnabled());
        QVERIFY(!part<ZirbButton>(window, "cmdSave")->readEnabled());
        part<ZirbDrop>(window, "cmbBestemming")->setText("Kerstkaart");
        QVERIFY(!part<ZirbButton>(window, "cmdSave")->readEnabled());
        emit part<ZirbButton>(window, "cmdSave")->Click(); // as if the button were pressed all the same
        part<ZirbDrop>(window, "cmbBron")->setText("Nieuwsbrief");
        QVERIFY(!part<ZirbButton>(window, "cmdClear")->readEnabled());
        emit part<ZirbButton>(window, "cmdClear")->Click();
        // Each refusal names what was not done and the right it needs.
        const QString rule =
            "\r\nU heeft niet het recht om gegevens te wijzigen (recht \"Bewerken\").\r\nEen beheerder "
            "van het adresboek kan u rechten geven onder Instellingen, op de pagina Gebruikers.";
        // Each refusal is the action's own message followed by the shared rule text, so a Click
        // emitted on a disabled button still refuses.
        QCOMPARE(shownPrompts(), (QStringList{"De selectie is niet gekopieerd." + rule,
                                              "De adressen zijn niet gedeselecteerd." + rule}));
        // Neither forced click wrote anything: Kerstkaart stays empty and Nieuwsbrief keeps only
        // 100000004.
        QCOMPARE(marked(db(), "Kerstkaart"), QList<qint64>({}));
        QCOMPARE(marked(db(), "Nieuwsbrief"), QList<qint64>({100000004}));

        // A selection column copied onto the own marks changes only those.
        part<ZirbDrop>(window, "cmbBestemming")->setText("Markering");
        QVERIFY(part<ZirbButton>(window, "cmdSave")->readEnabled());
        QTest::mouseClick(part<ZirbButton>(window, "cmdSave"), Qt::LeftButton);
        // Nieuwsbrief's 100000004 is added to m_mark's 100000001 and 100000002.
        QCOMPARE(marked(db(), m_mark), QList<qint64>({100000001, 100000002, 100000004}));
        QCOMPARE(shownPrompts().last(), QString("Selectie gekopieerd"));
    }

    void screenshot() {
        frmCopySelectie* window = open();
        part<ZirbDrop>(window, "cmbBestemming")->setText("Nieuwsbrief");
        QVERIFY(saveScreenshot(window, "frmCopySelectie.png"));
        // The returned text must be empty; when it is not, it becomes the failure message.
        const QString shown = openDropList(part<ZirbDrop>(window, "cmbBron"));
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QVERIFY(saveScreenshot(window, "frmCopySelectie_bron_open.png"));
    }
};

QUORVEL_TEST_MAIN(TestCopySelectie)
#include "tst_copyselectie.moc"
