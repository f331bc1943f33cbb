/*
 * Types real key events into a shown ZirbText box and checks what reaches its text, caret,
 * clipboard and host, and which keys are refused. Each test builds a TextboxHost, adds a box,
 * shows and activates the host, and enters the box. Only then does it set the selection, since
 * entering can itself change the text and caret. The host's event record is cleared after
 * entering, so only the typed keys are compared. MessageBoxSeam is made automatic once and cleared
 * before each test, so refusalLetters() and shown() report only what one row caused; the data rows
 * give kinds as numbers: 0 standard, 1 numbers, 2 date, 3 currency.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/ui/MessageBox.h"
#include "platform/vb/VbError.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"
#include "textbox/ZirbText.h"
#include "textbox/mdlFuncties.h"
#include "textbox/support/TextboxHost.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#endif

using namespace ZirbTextbox;

namespace {
// The text an empty date box shows once entered, and what Backspace or Delete on a whole selection
// brings back.
const QString Template = ZirbText::DateTemplate;
// Character 0x7f stands for the Delete key in the key strings. It raises KeyDown only, so the rows
// that type it expect no KeyPress codes.
const QString Del = QString(QChar(0x7f));
} // namespace

// What reaches the text of each kind, typed with real key events into a shown box.
class TestTextboxKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { MessageBoxSeam::setAutomatic(true); }
    // Runs before every test function and data row, so the refusals and the failure count start
    // from none.
    void init() { MessageBoxSeam::clear(); }

    // Each row places the selection in a box of one kind and types keys into it. It then compares
    // the text, the caret, the KeyPress codes the host saw, the clipboard and the refusals.
    void keys_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start"); // -1: as the entry left it
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("hostCode"); // what the host's KeyPress handler puts in place (-1: nothing)
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keyPresses"); // the codes the host saw
        QTest::addColumn<QString>("clipboard");  // "99" before the keys
        // Each key refused, in order, by the message it was refused with: I invalid characters, T too many.
        QTest::addColumn<QString>("refusals");

        // The host sees code 97 before the rules refuse it, so a refused key still shows in
        // keyPresses.
        QTest::newRow("numbers: a letter refused") << 1 << false << "12" << 2 << 0 << -1 << "a"
                                                   << "12" << 2 << "97"
                                                   << "99"
                                                   << "I";
        // The 7 at caret 2 gives 127. The two Backspaces take the 7 and the 2, leaving 1 with the
        // caret at 1.
        QTest::newRow("numbers: 7 and Backspace pass") << 1 << false << "12" << 2 << 0 << -1 << "7\b\b"
                                                       << "1" << 1 << "55 8 8"
                                                       << "99"
                                                       << "";
        // Ctrl+C and Ctrl+V arrive as codes 3 and 22. The clipboard keeps the 99 set before typing
        // and the text stays, without a refusal.
        QTest::newRow("numbers: no copy, no paste") << 1 << false << "125" << 0 << 3 << -1 << "^C^V"
                                                    << "125" << 0 << "3 22"
                                                    << "99"
                                                    << "";
        QTest::newRow("date: no copy, no paste") << 2 << false << "12-03-2005" << 0 << 10 << -1 << "^C^V"
                                                 << "12-03-2005" << 0 << "3 22"
                                                 << "99"
                                                 << "";
        QTest::newRow("currency: no copy, no paste") << 3 << false << "12,5" << 0 << 4 << -1 << "^C^V"
                                                     << "12,5" << 0 << "3 22"
                                                     << "99"
                                                     << "";
        // With ab selected, ^C copies ab and the first ^V replaces ab by ab, leaving the caret at
        // 2. The second ^V inserts at 2, giving ab+ab+c with the caret at 4.
        QTest::newRow("standard: copy and paste") << 0 << false << "abc" << 0 << 2 << -1 << "^C^V^V"
                                                  << "ababc" << 4 << "3 22 22"
                                                  << "ab"
                                                  << "";
        // The codes still reach the host, but none of them changes the text.
        QTest::newRow("locked: every character dropped") << 0 << true << "abc" << 3 << 0 << -1 << "x7\b"
                                                         << "abc" << 3 << "120 55 8"
                                                         << "99"
                                                         << "";
        QTest::newRow("locked date: Delete changes nothing")
            << 2 << true << "12-03-2005" << 0 << 10 << -1 << Del << "12-03-2005" << 0 << ""
            << "99"
            << "";
        // Start -1 keeps the selection that entering left: the empty date box becomes the template
        // with the caret at 0.
        QTest::newRow("date: template on entry") << 2 << false << "" << -1 << 0 << -1 << "" << Template << 0 << ""
                                                 << "99"
                                                 << "";
        // Only the eight figures raise KeyPress. The dashes come from the template and the caret
        // passes over them, ending at 10.
        QTest::newRow("date: typed over the template") << 2 << false << "" << -1 << 0 << -1 << "12032005"
                                                       << "12-03-2005" << 10 << "49 50 48 51 50 48 48 53"
                                                       << "99"
                                                       << "";
        QTest::newRow("date: a figure before a dash joins the day") << 2 << false << "1-03-2005" << 1 << 0 << -1 << "5"
                                                                    << "15-03-2005" << 2 << "53"
                                                                    << "99"
                                                                    << "";
        QTest::newRow("date: a letter refused") << 2 << false << "12-03-2005" << 0 << 0 << -1 << "a"
                                                << "12-03-2005" << 0 << "97"
                                                << "99"
                                                << "I";
        // At caret 3 the character before the caret is the dash at index 2, so Backspace only
        // moves the caret to 2.
        QTest::newRow("date: Backspace behind a dash steps over it")
            << 2 << false << "12-03-2005" << 3 << 0 << -1 << "\b"
            << "12-03-2005" << 2 << "8"
            << "99"
            << "";
        // At caret 2 Backspace removes the 2 at index 1, leaving the caret at 1.
        QTest::newRow("date: Backspace behind a figure") << 2 << false << "12-03-2005" << 2 << 0 << -1 << "\b"
                                                         << "1-03-2005" << 1 << "8"
                                                         << "99"
                                                         << "";
        QTest::newRow("date: Backspace on all")
            << 2 << false << "12-03-2005" << 0 << 10 << -1 << "\b" << Template << 0 << "8"
            << "99"
            << "";
        QTest::newRow("date: Delete on all")
            << 2 << false << "12-03-2005" << 0 << 10 << -1 << Del << Template << 0 << ""
            << "99"
            << "";
        // Caret 2 is on the dash, so Delete removes the 0 at index 3 instead, and the caret ends
        // at 3.
        QTest::newRow("date: Delete on a dash takes the figure behind it")
            << 2 << false << "12-03-2005" << 2 << 0 << -1 << Del << "12-3-2005" << 3 << ""
            << "99"
            << "";
        QTest::newRow("date: Delete on a figure")
            << 2 << false << "12-03-2005" << 0 << 0 << -1 << Del << "2-03-2005" << 0 << ""
            << "99"
            << "";
        // The point is taken as the decimal comma: the host sees 46, but the text holds a comma.
        QTest::newRow("currency: 1 2 . 5") << 3 << false << "" << -1 << 0 << -1 << "12.5"
                                           << "12,5" << 4 << "49 50 46 53"
                                           << "99"
                                           << "";
        QTest::newRow("currency: a second comma") << 3 << false << "12,5" << 4 << 0 << -1 << ","
                                                  << "12,5" << 4 << "44"
                                                  << "99"
                                                  << "I";
        QTest::newRow("currency: a point after the comma") << 3 << false << "12,5" << 4 << 0 << -1 << "."
                                                           << "12,5" << 4 << "46"
                                                           << "99"
                                                           << "I";
        QTest::newRow("currency: a third decimal at the end") << 3 << false << "12,34" << 5 << 0 << -1 << "6"
                                                              << "12,34" << 5 << "54"
                                                              << "99"
                                                              << "I";
        QTest::newRow("currency: Backspace at the end") << 3 << false << "12,34" << 5 << 0 << -1 << "\b"
                                                        << "12,3" << 4 << "8"
                                                        << "99"
                                                        << "";
        // Caret 3 stands just behind the comma, so the 6 goes in and pushes 34 along, though the
        // amount then has three decimals.
        QTest::newRow("currency: directly behind the comma a figure goes in")
            << 3 << false << "12,34" << 3 << 0 << -1 << "6"
            << "12,634" << 4 << "54"
            << "99"
            << "";
        // The selection holds the 4 at index 4, which the 6 would replace to leave two decimals.
        // Still, the caret behind 12,3 with two decimals present gets the key refused.
        QTest::newRow("currency: the caret decides, not the selection") << 3 << false << "12,34" << 4 << 1 << -1 << "6"
                                                                        << "12,34" << 4 << "54"
                                                                        << "99"
                                                                        << "I";
        // Ten characters fill the box, so the eleventh is refused with T, not I.
        QTest::newRow("numbers: an eleventh character") << 1 << false << "1234567890" << 10 << 0 << -1 << "1"
                                                        << "1234567890" << 10 << "49"
                                                        << "99"
                                                        << "T";
        QTest::newRow("currency: an eleventh character") << 3 << false << "123456789," << 10 << 0 << -1 << "5"
                                                         << "123456789," << 10 << "53"
                                                         << "99"
                                                         << "T";
        // An amount may be negative; a number of the Numbers kind holds figures only, and each other key is refused
        // with the reason where it was typed.
        QTest::newRow("currency: a minus in front") << 3 << false << "" << -1 << 0 << -1 << "-3,25"
                                                    << "-3,25" << 5 << "45 51 44 50 53"
                                                    << "99"
                                                    << "";
        // The point and the comma are each refused with I, and the six figures go in.
        QTest::newRow("numbers: 1.234,56") << 1 << false << "" << -1 << 0 << -1 << "1.234,56"
                                           << "123456" << 6 << "49 46 50 51 52 44 53 54"
                                           << "99"
                                           << "II";
        // The handler sets the code to 0, so no character goes in and no refusal shows. keyPresses
        // holds 99, the code of c, as recorded for the host.
        QTest::newRow("standard: the host drops the key") << 0 << false << "ab" << 2 << 0 << 0 << "c"
                                                          << "ab" << 2 << "99"
                                                          << "99"
                                                          << "";
        // The code the handler puts in place is what gets typed.
        QTest::newRow("standard: the host types another") << 0 << false << "ab" << 2 << 0 << int('x') << "c"
                                                          << "abx" << 3 << "99"
                                                          << "99"
                                                          << "";
        // The host swaps the a for a 7 before the rules run. The rules see a figure and refuse
        // nothing, though the record keeps 97.
        QTest::newRow("numbers: the rules see the host's figure") << 1 << false << "1" << 1 << 0 << int('7') << "a"
                                                                  << "17" << 2 << "97"
                                                                  << "99"
                                                                  << "";
    }

    void keys() {
        QFETCH(int, kind);
        QFETCH(bool, locked);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, hostCode);
        QFETCH(QString, keys);
        TextboxHost host;
        ZirbText* box = host.addBox(kind, text);
        box->setLocked(locked);
        // The lambda takes the code by reference and overwrites it for every key.
        if (hostCode >= 0)
            connect(box, &ZirbText::KeyPress, box, [hostCode](int& k) { k = hostCode; });
        QVERIFY(host.showActive());
        TextboxHost::enter(box);
        // Setting the selection after entering matters, because entering may already have put in
        // the template. A start of -1 leaves that as it is.
        if (start >= 0) {
            box->setSelStart(start);
            box->setSelLength(length);
        }
        // A known value, so a copy shows as a change and a blocked copy leaves 99.
        QGuiApplication::clipboard()->setText("99");
        // Drops what showing and entering recorded.
        host.events.clear();
        // Keys go to the inner editor TXT(), which holds the focus once the box is entered.
        typeKeys(box->TXT(), keys);
        QTEST(box->text(), "expected");
        QTEST(box->selStart(), "caret");
        // Each record reads KeyPress and a code. Joined and stripped, {"KeyPress 55", "KeyPress
        // 8"} becomes "55 8".
        QTEST(host.eventsNamed("KeyPress").join(' ').remove("KeyPress "), "keyPresses");
        QTEST(QGuiApplication::clipboard()->text(), "clipboard");
        QTEST(refusalLetters(), "refusals");
    }

    void keyDownComesFirst() {
        TextboxHost host;
        ZirbText* box = host.addBox(Date, "12-03-2005");
        int zeroed = 0;
        // Only code 46, the Delete, is zeroed; the 7 passes unchanged. Zeroing it here keeps the
        // date rules from acting on the Delete.
        connect(box, &ZirbText::KeyDown, box, [&](int& code, int&) {
            if (code == 46) {
                code = 0;
                ++zeroed;
            }
        });
        QVERIFY(host.showActive());
        TextboxHost::enter(box);
        box->setSelStart(0);
        box->setSelLength(10);
        host.events.clear();
        typeKeys(box->TXT(), Del + "7");
        // The host took the Delete before the date rules could restore the template; the 7 overwrote the 1.
        QCOMPARE(zeroed, 1);
        QCOMPARE(box->text(), QString("72-03-2005"));
        // The record keeps 46 though the handler zeroed it, and the Delete raises no KeyPress;
        // only the 7 does.
        QCOMPARE(host.events, QStringList({"KeyDown 46", "KeyDown 55", "KeyPress 55"}));
    }

    // Leaving a date box rewrites its text as dd-mm-yyyy with a four-figure year. Year 29 becomes
    // 2029 and year 30 becomes 1930.
    void leavingNormalisesDates_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short parts") << 2 << "5-3-07"
                                     << "05-03-2007";
        QTest::newRow("year 29 is 2029") << 2 << "1-1-29"
                                         << "01-01-2029";
        QTest::newRow("year 30 is 1930") << 2 << "1-1-30"
                                         << "01-01-1930";
        QTest::newRow("a full date stays") << 2 << "12-03-2005"
                                           << "12-03-2005";
        // What reads as no date stays as typed, to be corrected: emptied, it would lose the date it replaced.
        QTest::newRow("no such day") << 2 << "31-02-2005"
                                     << "31-02-2005";
        // An empty date box holds the template while entered, and leaving gives back an empty
        // text.
        QTest::newRow("the template") << 2 << ""
                                      << "";
        QTest::newRow("half typed") << 2 << "12-03-    "
                                    << "12-03-    ";
        QTest::newRow("slashes read as the date they are") << 2 << "12/03/2005"
                                                           << "12-03-2005";
        QTest::newRow("year first read as the date it is") << 2 << "2005-03-12"
                                                           << "12-03-2005";
        // The expected year is read when the rows are built.
        QTest::newRow("no year: this year") << 2 << "5-3" << QString("05-03-%1").arg(QDate::currentDate().year());
        // Only the date kind rewrites; the other kinds keep the typed text.
        QTest::newRow("standard keeps its text") << 0 << "5-3-07"
                                                 << "5-3-07";
        QTest::newRow("numbers keep their text") << 1 << "0503"
                                                 << "0503";
    }

    void leavingNormalisesDates() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        TextboxHost host;
        ZirbText* box = host.addBox(kind, text);
        QVERIFY(host.showActive());
        TextboxHost::enter(box);
        // Leaving is what triggers the rewrite. Entering alone does not, as sidewaysFocusIsNoExit
        // checks before its leave.
        host.leave();
        QTEST(box->text(), "expected");
    }

    void sidewaysFocusIsNoExit() {
        // The focus passing through the sign box, or the window losing the activation, does not leave the box.
        TextboxHost host;
        // A short date, so that a leave, had one happened, would show as 05-03-2007.
        ZirbText* box = host.addBox(Currency, "5-3-07");
        QVERIFY(host.showActive());
        box->setLValidation(Date); // the sign box stays until the next layout
        TextboxHost::enter(box);
        // The click sends the focus toward the sign box, yet the check after it finds the focus
        // back on TXT().
        QTest::mouseClick(box->Valuta(), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(QApplication::focusWidget(), box->TXT());
        // Another window takes the activation, then the host gets it back; the text check after
        // both shows no rewrite.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(host.showActive());
        QCOMPARE(box->text(), QString("5-3-07"));
        // A real leave still rewrites the date.
        host.leave();
        QCOMPARE(box->text(), QString("05-03-2007"));
    }

    void enteringKeepsTheDate() {
        TextboxHost host;
        ZirbText* date = host.addBox(Date, "5-3-07");
        ZirbText* standard = host.addBox(Standard, "1-1-2001");
        QVERIFY(host.showActive());
        // A date neither box's text could give, so any write to the global shows.
        mdlFuncties::g_dDate = QDate(1999, 9, 9);
        // Entering a standard box leaves the global as it was, even though its text reads as a
        // date.
        TextboxHost::enter(standard);
        QCOMPARE(mdlFuncties::g_dDate, QDate(1999, 9, 9));
        TextboxHost::enter(date);
        // Entering the date box reads 5-3-07 into the global as 5 March 2007.
        QCOMPARE(mdlFuncties::g_dDate, QDate(2007, 3, 5));
    }

    void failuresShowTheLibraryBox_data() {
        QTest::addColumn<bool>("inKeyDown");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        // The handler ends at the failure: the key keeps the code it had, and the rules do not run.
        QTest::newRow("KeyPress") << false << 1 << "12" << 2 << "a"
                                  << "12a";
        // On the dash at caret 2, the date rules would delete the 0 behind it, giving 12-3-2005.
        // Without them the dash itself goes, giving 1203-2005.
        QTest::newRow("KeyDown") << true << 2 << "12-03-2005" << 2 << Del << "1203-2005";
    }

    void failuresShowTheLibraryBox() {
        QFETCH(bool, inKeyDown);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        TextboxHost host;
        ZirbText* box = host.addBox(kind, text);
        if (inKeyDown)
            connect(box, &ZirbText::KeyDown, box, [](int&, int&) { throw VbError(13, "Type mismatch"); });
        else
            connect(box, &ZirbText::KeyPress, box, [](int&) { throw VbError(13, "Type mismatch"); });
        QVERIFY(host.showActive());
        TextboxHost::enter(box);
        box->setSelStart(caret);
        typeKeys(box->TXT(), keys);
        // Exactly one box is shown. It holds the number and description, offers OK only and has
        // the application name as title.
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().at(0).prompt, QString("13 Type mismatch"));
        QCOMPARE(MessageBoxSeam::shown().at(0).buttons, int(Vb::OKOnly));
        QCOMPARE(MessageBoxSeam::shown().at(0).title, QCoreApplication::applicationName());
        QTEST(box->text(), "expected");
    }
};

QUORVEL_TEST_MAIN(TestTextboxKeys)
#include "tst_textbox_keys.moc"
