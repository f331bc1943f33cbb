/*
 * Tests the masked text box: how each mask of date, time, number, currency or none takes, steps
 * over or refuses typed keys, pastes and deletions. Each test builds a TextFixture with the box
 * and a second line edit in a host window, and records every key the box reports through KeyPress.
 * Refusals are recorded by MessageBoxSeam, set to answer automatically for the whole run and
 * cleared before each test, except where a test shows a real box. Other tests cover the maximum
 * lengths set on entry, normalising on leave, the host's key notices, colours, the locked state,
 * the password character and the date picker's opening, picking, cancelling and placing.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbText.h"
#include "controls/frmDatePicker.h"
#include "controls/support/HostWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/RefusalMessages.h"
#include "shared/Screenshots.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#endif

using namespace ZirbControls;

namespace {
// Types a key script into the box: characters as they are, {BS} Backspace, {DEL} Delete, {^X} Ctrl+X.
void typeKeys(QWidget* target, const QString& script) {
    // Walks the script one character at a time; a brace group is read whole and stands for one
    // key.
    for (int i = 0; i < script.size(); ++i) {
        if (script.at(i) == QLatin1Char('{')) {
            const int close = int(script.indexOf(QLatin1Char('}'), i));
            const QString name = script.mid(i + 1, close - i - 1);
            // i moves to the closing brace, so the loop's ++i goes on after the group.
            i = close;
            if (name == QLatin1String("BS"))
                QTest::keyClick(target, Qt::Key_Backspace);
            else if (name == QLatin1String("DEL"))
                QTest::keyClick(target, Qt::Key_Delete);
            else if (name.startsWith(QLatin1Char('^')))
                QTest::keyClick(target, Qt::Key(Qt::Key_A + (name.at(1).unicode() - 'A')), Qt::ControlModifier);
            continue;
        }
        QTest::keyClick(target, script.at(i).toLatin1());
    }
    QCoreApplication::sendPostedEvents(); // keys that the box plays itself
}

struct TextFixture {
    HostWindow window;
    ZirbText* box;
    QLineEdit* other;
    QList<int> keyPresses;

    TextFixture() {
        box = new ZirbText(&window);
        box->setObjectName("txtVeld");
        box->move(10, 10);
        other = new QLineEdit(&window);
        other->move(10, 60);
        // The slot takes the key by reference and records what the box reports: one entry per
        // reported key, including refused ones.
        QObject::connect(box, &ZirbText::KeyPress, box, [this](int& k) { keyPresses.append(k); });
    }
    bool show() { return showActive(&window); }
    // Entering by Tab selects the whole text, which the rows with start -1 rely on.
    void enter() { box->txtInput()->setFocus(Qt::TabFocusReason); }
    void leave() { other->setFocus(Qt::TabFocusReason); }
};
} // namespace

class TestZirbText : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { MessageBoxSeam::setAutomatic(true); }
    // Emptied before each test, so refusal counts and prompts are the test's own.
    void init() { MessageBoxSeam::clear(); }

    void keys_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start"); // -1: as the entry left it
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("keyPresses");
        // Each key refused, in order, by the message it was refused with: I invalid characters, T too many.
        QTest::addColumn<QString>("refusals");

        QTest::newRow("empty date shows the template") << int(zmDateMask) << "" << -1 << 0 << ""
                                                       << "  -  -    " << 0 << 0 << "";
        // Eight figures fill the template's figure places and step over its dashes, leaving the
        // caret at 10.
        QTest::newRow("date typed over the template") << int(zmDateMask) << "" << -1 << 0 << "12052024"
                                                      << "12-05-2024" << 10 << 8 << "";
        // A figure typed before a dash is inserted, not written over: "1-5-2024" becomes
        // "17-5-2024".
        QTest::newRow("date figure before a dash") << int(zmDateMask) << "1-5-2024" << 1 << 0 << "7"
                                                   << "17-5-2024" << 2 << 1 << "";
        // On a template dash the figure steps over it and takes the place behind, so the caret
        // ends at 4, not 3.
        QTest::newRow("date figure on a template dash") << int(zmDateMask) << "12-  -    " << 2 << 0 << "3"
                                                        << "12-3 -    " << 4 << 1 << "";
        // A refused key is still reported to KeyPress, and its refusal is recorded as I.
        QTest::newRow("date letter refused") << int(zmDateMask) << "12-05-2024" << 0 << 0 << "a"
                                             << "12-05-2024" << 0 << 1 << "I";
        // The date's dashes stand in the template: typed on them they are those dashes.
        QTest::newRow("date typed with its dashes") << int(zmDateMask) << "" << -1 << 0 << "31-12-2026"
                                                    << "31-12-2026" << 10 << 10 << "";
        // "2026" fills "20-26"; the first "-" falls on a template dash and is taken; the second
        // meets a figure place and is refused as I; "31" then ends as "1231".
        QTest::newRow("date typed year first") << int(zmDateMask) << "" << -1 << 0 << "2026-12-31"
                                               << "20-26-1231" << 10 << 10 << "I";
        // A figure typed behind a full date is refused as too many characters.
        QTest::newRow("date figure behind the date") << int(zmDateMask) << "31-12-2026" << 10 << 0 << "7"
                                                     << "31-12-2026" << 10 << 1 << "T";
        // Behind a dash Backspace only moves the caret over it.
        QTest::newRow("date backspace behind a dash") << int(zmDateMask) << "12-05-2024" << 3 << 0 << "{BS}"
                                                      << "12-05-2024" << 2 << 1 << "";
        // Behind a figure Backspace removes it: caret 2 in "12-05-2024" gives "1-05-2024".
        QTest::newRow("date backspace behind a figure") << int(zmDateMask) << "12-05-2024" << 2 << 0 << "{BS}"
                                                        << "1-05-2024" << 1 << 1 << "";
        // At the start Backspace removes the first figure, as Delete would.
        QTest::newRow("date backspace at the start") << int(zmDateMask) << "12-05-2024" << 0 << 0 << "{BS}"
                                                     << "2-05-2024" << 0 << 1 << "";
        // With everything selected Backspace brings the empty template back.
        QTest::newRow("date backspace on all") << int(zmDateMask) << "12-05-2024" << -1 << 0 << "{BS}"
                                               << "  -  -    " << 0 << 1 << "";
        // Delete on a dash removes the figure after it, leaves the caret behind that dash, and is
        // not reported to KeyPress.
        QTest::newRow("date delete on a dash") << int(zmDateMask) << "12-05-2024" << 2 << 0 << "{DEL}"
                                               << "12-5-2024" << 3 << 0 << "";
        QTest::newRow("date delete on a figure") << int(zmDateMask) << "12-05-2024" << 0 << 0 << "{DEL}"
                                                 << "2-05-2024" << 0 << 0 << "";
        QTest::newRow("date delete on two dashes") << int(zmDateMask) << "--" << 1 << 0 << "{DEL}"
                                                   << "--" << 1 << 0 << "";
        QTest::newRow("date delete on all") << int(zmDateMask) << "12-05-2024" << -1 << 0 << "{DEL}"
                                            << "  -  -    " << 0 << 0 << "";
        // A figure inserted right after the comma is taken; at the end, in the next row, the same
        // figure is refused as I.
        QTest::newRow("currency behind the comma") << int(zmCurrency) << "12,34" << 3 << 0 << "5"
                                                   << "12,534" << 4 << 1 << "";
        QTest::newRow("currency third decimal refused") << int(zmCurrency) << "12,34" << 4 << 0 << "5"
                                                        << "12,34" << 4 << 1 << "I";
        // A typed point becomes the decimal comma.
        QTest::newRow("currency point becomes comma") << int(zmCurrency) << "12" << 2 << 0 << "."
                                                      << "12," << 3 << 1 << "";
        QTest::newRow("currency second comma, minus, letter") << int(zmCurrency) << "12,3" << 4 << 0 << ",-a"
                                                              << "12,3" << 4 << 3 << "III";
        QTest::newRow("currency minus in front") << int(zmCurrency) << "" << -1 << 0 << "-3,25"
                                                 << "-3,25" << 5 << 5 << "";
        // The currency box holds 11 characters, so the twelfth figure is refused as T.
        QTest::newRow("currency past its length") << int(zmCurrency) << "" << -1 << 0 << "999999999999"
                                                  << "99999999999" << 11 << 12 << "T";
        // Only the first point becomes a comma; the second point is refused, as is a second comma.
        QTest::newRow("numeric point becomes comma once") << int(zmNumeric) << "12" << 2 << 0 << ".5."
                                                          << "12,5" << 4 << 3 << "I";
        QTest::newRow("numeric comma is the comma, minus refused") << int(zmNumeric) << "12" << 2 << 0 << ",-"
                                                                   << "12," << 3 << 2 << "I";
        // The "e" is refused, so "1e3" leaves "13".
        QTest::newRow("numeric 1e3") << int(zmNumeric) << "" << -1 << 0 << "1e3"
                                     << "13" << 2 << 3 << "I";
        // The number box holds 9 characters; the tenth figure is refused.
        QTest::newRow("numeric past its length") << int(zmNumeric) << "" << -1 << 0 << "1234567890"
                                                 << "123456789" << 9 << 10 << "T";
        // Cut and undo are eaten; a paste (the clipboard holds "99") is typed by the box's rules, taken whole or
        // refused whole.
        QTest::newRow("masked box ignores ctrl keys but a paste") << int(zmNumeric) << "12" << 0 << 2 << "{^X}{^V}{^Z}"
                                                                  << "99" << 2 << 2 << "";
        // "99" behind eight figures would make 10 characters, so the paste is refused whole and
        // nothing is added.
        QTest::newRow("a paste past the length is refused whole") << int(zmNumeric) << "12345678" << 8 << 0 << "{^V}"
                                                                  << "12345678" << 8 << 0 << "T";
        // Ctrl+A selects all in every box, a masked one too: the figure typed next takes the place of the text.
        QTest::newRow("number box selects all") << int(zmNumeric) << "12" << 1 << 0 << "{^A}7"
                                                << "7" << 1 << 1 << "";
        QTest::newRow("date box selects all") << int(zmDateMask) << "12-05-2024" << 3 << 0 << "{^A}{BS}"
                                              << "  -  -    " << 0 << 1 << "";
        // A plain box keeps the normal cut: "ab" is removed from "abc".
        QTest::newRow("plain box cuts") << int(zmNoMask) << "abc" << 0 << 2 << "{^X}"
                                        << "c" << 0 << 1 << "";
        QTest::newRow("empty time shows the template") << int(zmTime) << "" << -1 << 0 << ""
                                                       << "__:__" << 0 << 0 << "";
        // The third figure meets the colon and is handled twice; the fifth is refused.
        QTest::newRow("time typed") << int(zmTime) << "" << -1 << 0 << "12345"
                                    << "12:34" << 5 << 6 << "T";
        // A colon typed on the template's colon is taken as that colon.
        QTest::newRow("time typed with its colon") << int(zmTime) << "" << -1 << 0 << "12:34"
                                                   << "12:34" << 5 << 6 << "";
        // The point is refused; "5" meets the colon and is handled twice, so five keys are
        // reported for four typed.
        QTest::newRow("time with a point") << int(zmTime) << "" << -1 << 0 << "9.45"
                                           << "94:5_" << 4 << 5 << "I";
        // Backspace at the end puts the template's underscore back.
        QTest::newRow("time backspace at the end") << int(zmTime) << "12:34" << 5 << 0 << "{BS}"
                                                   << "12:3_" << 4 << 1 << "";
        // Behind the colon Backspace only moves the caret.
        QTest::newRow("time backspace behind the colon") << int(zmTime) << "12:34" << 3 << 0 << "{BS}"
                                                         << "12:34" << 2 << 1 << "";
        // Delete at 0 acts as a Backspace there and puts an underscore in place of the "1".
        QTest::newRow("time delete plays a backspace") << int(zmTime) << "12:34" << 0 << 0 << "{DEL}"
                                                       << "_2:34" << 0 << 1 << "";
    }

    void keys() {
        QFETCH(int, mask);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, keys);
        TextFixture f;
        f.box->setMask(ZirbMask(mask));
        f.box->setText(text);
        QVERIFY(f.show());
        f.enter();
        if (start >= 0) {
            f.box->setSelStart(start);
            f.box->setSelLength(length);
        }
        // The clipboard holds "99" for each row, for the rows that paste.
        QGuiApplication::clipboard()->setText("99");
        typeKeys(f.box->txtInput(), keys);
        QTEST(f.box->text(), "expected");
        QTEST(f.box->selStart(), "caret");
        QTEST(int(f.keyPresses.size()), "keyPresses");
        QTEST(refusalLetters(), "refusals");
        // Each recorded refusal carries the same title and the exclamation icon.
        for (const MessageBoxSeam::Shown& shown : MessageBoxSeam::shown()) {
            QCOMPARE(shown.title, RefusalMessages::title());
            QCOMPARE(shown.buttons, int(Vb::Exclamation));
        }
    }

    // A refused key lets the real box show and waits for it: the box keeps the text the user typed, with the focus,
    // and the next key goes on from there.
    void refusalShowsTheBoxAndKeepsTheText() {
        TextFixture f;
        f.box->setMask(zmNumeric);
        f.box->setText("25");
        QVERIFY(f.show());
        f.enter();
        // The entry selected "25", so "1" replaces it.
        typeKeys(f.box->txtInput(), "1");
        QString shownText;
        QTimer answer;
        // The refusal box runs its own modal loop, so a timer polls for it, keeps its text and
        // picture, and clicks its first button.
        connect(&answer, &QTimer::timeout, this, [&] {
            if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                answer.stop();
                shownText = shown->text();
                saveScreenshot(shown, "ZirbText_refused.png");
                shown->buttons().constFirst()->click();
            }
        });
        answer.start(20);
        // Automatic answering is off for this one key only, so a real box is shown.
        MessageBoxSeam::setAutomatic(false);
        typeKeys(f.box->txtInput(), "-");
        MessageBoxSeam::setAutomatic(true);
        QCOMPARE(shownText, RefusalMessages::invalidCharacters(RefusalMessages::Rule::Number));
        QCOMPARE(f.box->text(), QString("1"));
        // The focus comes back to the input only after the box has closed, so it is waited for.
        QTRY_COMPARE(f.window.focusWidget(), f.box->txtInput());
        typeKeys(f.box->txtInput(), "2");
        QCOMPARE(f.box->text(), QString("12"));
    }

    // Pasted through the box's menu, a text too long for the box is refused whole, never cut to its length.
    void pasteKeepsToTheLength_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("prompts");
        QTest::newRow("fits") << "1234,5"
                              << "1234,5" << QStringList();
        // Twenty figures are far past the currency box's 11 characters, so the box stays empty and
        // one too-many prompt naming 11 is recorded.
        QTest::newRow("too long") << "99999999999999999999"
                                  << "" << QStringList{RefusalMessages::tooManyCharacters(11)};
    }
    void pasteKeepsToTheLength() {
        QFETCH(QString, clipboard);
        TextFixture f;
        f.box->setMask(zmCurrency);
        QVERIFY(f.show());
        f.enter();
        QGuiApplication::clipboard()->setText(clipboard);
        QTimer pick;
        // The context menu blocks in its own loop, so a timer finds it, closes it and triggers
        // Paste, matched by Qt's translated action text.
        connect(&pick, &QTimer::timeout, this, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                pick.stop();
                menu->close();
                for (QAction* action : menu->actions())
                    if (action->text().startsWith(QLineEdit::tr("&Paste")))
                        action->trigger();
            }
        });
        pick.start(20);
        // The event is sent straight to the input, so the menu opens without a real right click.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), f.box->txtInput()->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(f.box->txtInput(), &event);
        QTEST(f.box->text(), "expected");
        QStringList prompts;
        for (const MessageBoxSeam::Shown& shown : MessageBoxSeam::shown())
            prompts << shown.prompt;
        QTEST(prompts, "prompts");
    }

    void entrySetsMaximumLengths_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("maxLength");
        // Each length is that of the mask's template: "12-05-2024" has 10 characters, "12:34" has
        // 5.
        QTest::newRow("date") << int(zmDateMask) << 10;
        QTest::newRow("time") << int(zmTime) << 5;
        QTest::newRow("numeric") << int(zmNumeric) << 9;
        QTest::newRow("currency") << int(zmCurrency) << 11;
        QTest::newRow("none") << int(zmNoMask) << 0;
    }

    void entrySetsMaximumLengths() {
        QFETCH(int, mask);
        TextFixture f;
        f.box->setMask(ZirbMask(mask));
        QVERIFY(f.show());
        f.enter();
        QTEST(f.box->maxLength(), "maxLength");
    }

    void leavingNormalises_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("full date stays") << int(zmDateMask) << "12-05-2024"
                                         << "12-05-2024";
        // One-figure day and month are padded to two.
        QTest::newRow("short date padded") << int(zmDateMask) << "1-5-2024"
                                           << "01-05-2024";
        // Slashes are rewritten as the mask's dashes.
        QTest::newRow("slashes") << int(zmDateMask) << "1/5/2024"
                                 << "01-05-2024";
        QTest::newRow("untouched template") << int(zmDateMask) << ""
                                            << "";
        // What reads as no date stays as typed, to be corrected: emptied, it would lose the date it replaced.
        QTest::newRow("no such day") << int(zmDateMask) << "31-02-2024"
                                     << "31-02-2024";
        QTest::newRow("half typed") << int(zmDateMask) << "12-05-    "
                                    << "12-05-    ";
        QTest::newRow("month first") << int(zmDateMask) << "12-31-2026"
                                     << "12-31-2026";
        // A template holding only dashes and spaces becomes empty.
        QTest::newRow("template emptied by Delete") << int(zmDateMask) << "  -  -  "
                                                    << "";
        QTest::newRow("valid time") << int(zmTime) << "09:30"
                                    << "09:30";
        // Hour 25 is no valid time, so it stays as typed, like the impossible dates.
        QTest::newRow("hour 25") << int(zmTime) << "25:00"
                                 << "25:00";
        QTest::newRow("underscore left") << int(zmTime) << "1_:30"
                                         << "1_:30";
        QTest::newRow("untouched time template") << int(zmTime) << ""
                                                 << "";
        QTest::newRow("no mask") << int(zmNoMask) << "1-5-2024"
                                 << "1-5-2024";
    }

    void leavingNormalises() {
        QFETCH(int, mask);
        QFETCH(QString, text);
        TextFixture f;
        f.box->setMask(ZirbMask(mask));
        f.box->setText(text);
        QVERIFY(f.show());
        f.enter();
        f.leave();
        QTEST(f.box->text(), "expected");
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void hostIsNotifiedOncePerVisitAndOnDelete() {
        TextFixture f;
        QVERIFY(f.show());
        f.enter();
        typeKeys(f.box->txtInput(), "ab");
        // The first typed key of a visit sends one notice to the host; the second key sends none.
        QCOMPARE(f.window.recorder()->keys, QList<int>{-1});
        typeKeys(f.box->txtInput(), "{DEL}");
        // A Delete sends a notice of its own.
        QCOMPARE(f.window.recorder()->keys.size(), 2);
        f.leave();
        f.enter();
        typeKeys(f.box->txtInput(), "c");
        // A new visit sends a new first-key notice, and each notice is -1.
        QCOMPARE(f.window.recorder()->keys, (QList<int>{-1, -1, -1}));
    }

    void hostWithoutNavigatorIsSilent() {
        // A plain QWidget as parent, not a HostWindow: the Delete finds no host to tell, and no
        // box is shown.
        QWidget window;
        auto* box = new ZirbText(&window);
        QVERIFY(showActive(&window));
        box->txtInput()->setFocus();
        typeKeys(box->txtInput(), "x{DEL}");
        // The caret stands behind the "x", so the Delete removes nothing.
        QCOMPARE(box->text(), QString("x"));
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void focusColourAndRestoredBackColour() {
        TextFixture f;
        f.box->setBackColor(255);
        QVERIFY(f.show());
        f.enter();
        // Entering gives the box the focus colour.
        QCOMPARE(f.box->backColor(), ZirbText::DefaultColorGotFocus);
        f.box->setBackColor(0xFF0000); // the host changes it during the visit
        f.leave();
        // Leaving restores the colour from before the visit, not the one the host set during it.
        QCOMPARE(f.box->backColor(), OleColor(255));
    }

    // A locked box stays as it is: keys are eaten after the event, Delete only tells the host.
    void lockedBoxStaysUnchanged_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::newRow("date on a dash") << int(zmDateMask) << "12-05-2024" << 2;
        QTest::newRow("date all selected") << int(zmDateMask) << "12-05-2024" << -1;
        QTest::newRow("time") << int(zmTime) << "12:34" << 0;
        QTest::newRow("plain") << int(zmNoMask) << "abc" << 0;
    }

    void lockedBoxStaysUnchanged() {
        QFETCH(int, mask);
        QFETCH(QString, text);
        QFETCH(int, start);
        TextFixture f;
        f.box->setMask(ZirbMask(mask));
        f.box->setText(text);
        f.box->setLocked(true);
        f.box->setBackColor(255);
        QVERIFY(f.show());
        f.enter();
        if (start >= 0)
            f.box->setSelStart(start);
        else
            f.box->setSelLength(int(text.size()));
        // Of these four keys only "1" and Backspace are reported to KeyPress; each Delete reaches
        // the host instead.
        typeKeys(f.box->txtInput(), "{DEL}1{BS}{DEL}");
        QCOMPARE(f.box->text(), text);
        QCOMPARE(f.keyPresses.size(), 2);
        QCOMPARE(f.window.recorder()->keys.size(), 2); // each Delete, and no first-key notice
        // A locked box does not take the focus colour on entry.
        QCOMPARE(f.box->backColor(), OleColor(255));
        QCOMPARE(f.box->cmdDatePicker()->isEnabled(), false);
    }

    void keyPressHandlerCanSuppressOrChangeKeys() {
        TextFixture f;
        // The handler gets the key by reference: setting it to 0 drops the key and another value
        // replaces it, so "axc" gives "bc".
        QObject::connect(f.box, &ZirbText::KeyPress, f.box, [](int& k) {
            if (k == 'x')
                k = 0;
            else if (k == 'a')
                k = 'b';
        });
        QVERIFY(f.show());
        f.enter();
        typeKeys(f.box->txtInput(), "axc");
        QCOMPARE(f.box->text(), QString("bc"));
    }

    void passwordCharMasksText() {
        TextFixture f;
        f.box->setPasswordChar("*");
        QVERIFY(f.show());
        f.enter();
        typeKeys(f.box->txtInput(), "geheim");
        QCOMPARE(f.box->text(), QString("geheim"));
        QCOMPARE(f.box->txtInput()->echoMode(), QLineEdit::Password);
        // The box's text is the real text; only the shown text is masked.
        QCOMPARE(f.box->txtInput()->displayText(), QString("******"));
        PropertyBag bag;
        f.box->writeProperties(bag);
        QVERIFY(!bag.contains("Text")); // never kept with the window
        QCOMPARE(bag.read("PasswordChar", QString()).toString(), QString("*"));
    }

    void datePickerPicksADay() {
        TextFixture f;
        f.box->setMask(zmDateMask);
        f.box->setText("12-05-2024");
        QVERIFY(f.show());
        f.enter();
        QStringList order;
        QObject::connect(f.box, &ZirbText::Change, f.box, [&] { order << "Change:" + f.box->text(); });
        QObject::connect(f.box, &ZirbText::DateChanged, f.box, [&] { order << "DateChanged"; });
        QTest::mouseClick(f.box->cmdDatePicker(), Qt::LeftButton);
        // The picker is a single shared window, reached through instance().
        frmDatePicker* picker = frmDatePicker::instance();
        QVERIFY(picker->isVisible());
        // The calendar opens on the box's date.
        QCOMPARE(picker->DatePK1()->selectedDate(), QDate(2024, 5, 12));
        const int notices = int(f.window.recorder()->keys.size());

        // The calendar's day grid is found by the object name QCalendarWidget gives it.
        auto* view = picker->DatePK1()->findChild<QTableView*>("qt_calendar_calendarview");
        QVERIFY(view);
        QModelIndex day;
        // Row 0 holds the day names and column 0 the week numbers.
        for (int r = 1; r < view->model()->rowCount() && !day.isValid(); ++r)
            for (int c = 1; c < view->model()->columnCount(); ++c)
                if (view->model()->index(r, c).data().toString() == QLatin1String("20"))
                    day = view->model()->index(r, c);
        QVERIFY(day.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(day).center());

        QVERIFY(!picker->isVisible());
        QCOMPARE(f.box->text(), QString("20-05-2024"));
        // Change comes before DateChanged, and Change already sees the new text.
        QCOMPARE(order, (QStringList{"Change:20-05-2024", "DateChanged"}));
        // After a pick the whole date is selected and the focus is back in the input.
        QCOMPARE(f.box->selLength(), 10);
        QVERIFY(f.box->txtInput()->hasFocus());
        QCOMPARE(f.window.recorder()->keys.size(), notices + 1);
    }

    // The picker opens at one size each time, the calendar's own, its days where they are drawn: a click lands on the
    // day aimed at.
    void datePickerKeepsItsSize() {
        TextFixture f;
        f.box->setMask(zmDateMask);
        f.box->setText("12-05-2024");
        QVERIFY(f.show());
        f.enter();
        QList<QSize> sizes;
        for (int opening = 0; opening < 3; ++opening) {
            QTest::mouseClick(f.box->cmdDatePicker(), Qt::LeftButton);
            frmDatePicker* picker = frmDatePicker::instance();
            QVERIFY(picker->isVisible());
            // The calendar fills the whole picker, and the picker takes the calendar's own size
            // hint.
            QCOMPARE(picker->DatePK1()->geometry(), picker->rect());
            QCOMPARE(picker->size(), picker->DatePK1()->sizeHint());
            sizes << picker->size();
            picker->close();
        }
        // All three openings give the size of the first.
        QCOMPARE(sizes, QList<QSize>(3, sizes.first()));
    }

    void datePickerCancels() {
        TextFixture f;
        f.box->setMask(zmDateMask);
        f.box->setText("12-05-2024");
        QVERIFY(f.show());
        f.enter();
        QSignalSpy changed(f.box, &ZirbText::DateChanged);
        // A double click opens it too; Escape closes it without a change.
        QTest::mouseDClick(f.box->txtInput(), Qt::LeftButton);
        frmDatePicker* picker = frmDatePicker::instance();
        QVERIFY(picker->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!picker->isVisible());
        // A click anywhere else closes it as well.
        QTest::mouseClick(f.box->cmdDatePicker(), Qt::LeftButton);
        QVERIFY(picker->isVisible());
        // The click goes through the window handle at a point away from the picker, as a click
        // elsewhere on the screen would.
        QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, QPoint(300, 150));
        QVERIFY(!picker->isVisible());
        QCOMPARE(f.box->text(), QString("12-05-2024"));
        QCOMPARE(changed.size(), 0);
    }

    void lockedBoxOpensNoPicker() {
        TextFixture f;
        f.box->setMask(zmDateMask);
        f.box->setLocked(true);
        QVERIFY(f.show());
        QSignalSpy dbl(f.box, &ZirbText::DblClick);
        // A double click on a locked box still raises DblClick, but opens no picker.
        QTest::mouseDClick(f.box->txtInput(), Qt::LeftButton);
        QCOMPARE(dbl.size(), 1);
        // isLoaded is checked first, so the check does not create a picker that was never opened.
        QVERIFY(!frmDatePicker::isLoaded() || !frmDatePicker::instance()->isVisible());
    }

    void pickerStaysOnTheScreen_data() {
        QTest::addColumn<QPoint>("windowAt");
        QTest::addColumn<bool>("rightAligned");
        QTest::addColumn<bool>("above");
        QTest::newRow("room enough") << QPoint(20, 20) << false << false;
        QTest::newRow("near the right edge") << QPoint(600, 20) << true << false;
        QTest::newRow("near the bottom") << QPoint(20, 740) << false << true;
    }

    void pickerStaysOnTheScreen() {
        QFETCH(QPoint, windowAt);
        TextFixture f;
        f.box->setMask(zmDateMask);
        f.window.resize(160, 40);
        f.window.move(windowAt);
        QVERIFY(f.show());
        // The picker is placed directly, without a click.
        f.box->PositionForm();
        frmDatePicker* picker = frmDatePicker::instance();
        const QRect box(f.box->mapToGlobal(QPoint(0, 0)), f.box->size());
        QFETCH(bool, rightAligned);
        QFETCH(bool, above);
        // Right-aligned, the picker's right edge meets the box's; otherwise its left edge does.
        QCOMPARE(picker->x(), rightAligned ? box.right() + 1 - picker->width() : box.left());
        // Above, the picker's bottom meets the box's top; below, its top is one pixel under the
        // box's bottom.
        QCOMPARE(picker->y(), above ? box.top() - picker->height() : box.bottom() + 1);
        // Wherever it is placed, the whole picker must lie within the screen's available area.
        QVERIFY(f.box->screen()->availableGeometry().contains(picker->geometry()));
    }
};

QUORVEL_TEST_MAIN(TestZirbText)
#include "tst_zirbtext.moc"
