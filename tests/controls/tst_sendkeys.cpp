/*
 * Checks the key player against a widget that records each key press and release it receives by
 * virtual-key code. It covers the table of key names, the grammar of modifiers, brackets and
 * braced key names with repeat counts, and the syntax errors, which are thrown as VbError after
 * the keys before the error have played. The player posts its keys rather than delivering them at
 * once, so each test flushes posted events before reading the result. It also checks the errors
 * and codes of the single-key calls.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/cSendKeys.h"
#include "controls/support/HostWindow.h"
#include "platform/vb/VbError.h"
#include "shared/TestMain.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#endif

namespace {
// Writes down each key event it receives: "D" or "U" and the virtual-key code.
class KeyRecorder : public QWidget {
public:
    // The strong focus policy lets the recorder take the keyboard focus, so played keys reach it.
    KeyRecorder() { setFocusPolicy(Qt::StrongFocus); }
    QStringList events;

protected:
    // Records the native virtual-key code, so the expected strings below use those codes, for
    // example 65 for A and 16 for shift.
    void keyPressEvent(QKeyEvent* e) override { events << QString("D%1").arg(e->nativeVirtualKey()); }
    void keyReleaseEvent(QKeyEvent* e) override { events << QString("U%1").arg(e->nativeVirtualKey()); }
};
} // namespace

class TestSendKeys : public QObject {
    Q_OBJECT

private slots:
    // The table holds 41 names; entry 10 maps "~" to 13, the code that "{~}" plays below, and the
    // last maps F16 to 127.
    void keyNameTable() {
        cSendKeys keys;
        QCOMPARE(keys.keyNames().size(), 41);
        QCOMPARE(keys.keyNames().at(10), (QPair<QString, int>("~", 13)));
        QCOMPARE(keys.keyNames().last(), (QPair<QString, int>("F16", 127)));
    }

    // Each row gives the keys, the presses (D) and releases (U) in the order recorded, and the
    // error description, empty when none. A modifier outside brackets is pressed and released
    // alone before the next key ("+a" gives D16 U16 D65 U65), while inside brackets it is held
    // around the group. A lone "(" is played as a plain key. Keys before an error are still
    // played, and an unclosed group still releases its modifier.
    void grammar_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("played");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("letters without shift state") << "aA"
                                                     << "D65 U65 D65 U65"
                                                     << "";
        QTest::newRow("lone shift") << "+"
                                    << "D16 U16"
                                    << "";
        QTest::newRow("shift outside a group") << "+a"
                                               << "D16 U16 D65 U65"
                                               << "";
        QTest::newRow("alt group") << "%(f)"
                                   << "D18 D70 U70 U18"
                                   << "";
        QTest::newRow("nested groups") << "~(+(x))"
                                       << "D17 D16 D88 U88 U16 U17"
                                       << "";
        QTest::newRow("lone open bracket") << "("
                                           << "D57 U57"
                                           << "";
        QTest::newRow("lone tilde is a ctrl press") << "~a"
                                                    << "D17 U17 D65 U65"
                                                    << "";
        QTest::newRow("braced tilde is enter") << "{~}"
                                               << "D13 U13"
                                               << "";
        QTest::newRow("braced plus has no shift") << "{+}"
                                                  << "D187 U187"
                                                  << "";
        QTest::newRow("closing brace named") << "{}}"
                                             << "D221 U221"
                                             << "";
        QTest::newRow("opening brace named") << "{{}"
                                             << "D219 U219"
                                             << "";
        QTest::newRow("tab three times") << "{TAB 3}"
                                         << "D9 U9 D9 U9 D9 U9"
                                         << "";
        QTest::newRow("names ignore case") << "{tab}{Bksp}{f1}{PRTSC}"
                                           << "D9 U9 D8 U8 D112 U112 D42 U42"
                                           << "";
        QTest::newRow("zero repeats") << "{TAB 0}"
                                      << ""
                                      << "";
        QTest::newRow("unknown name plays its first letter") << "{ESCAPE}"
                                                             << "D69 U69"
                                                             << "";
        QTest::newRow("unmatched close") << ")"
                                         << ""
                                         << "Invalid sendkeys command: unmatched ) at position 1";
        QTest::newRow("unclosed group releases shift")
            << "+(ab"
            << "D16 D65 U65 D66 U66 U16"
            << "Invalid sendkeys command: more open brackets than close brackets.";
        QTest::newRow("lone brace") << "{"
                                    << ""
                                    << "Invalid sendkeys command; opening { without content or closing } at position 1";
        QTest::newRow("unclosed brace") << "a{TAB"
                                        << "D65 U65"
                                        << "Invalid sendkeys command; opening { without closing } at position 2";
        QTest::newRow("bad repeat") << "{TAB x}"
                                    << ""
                                    << "Invalid sendkeys command; key repetitions 'x' is invalid near position 8";
        QTest::newRow("bad repeat inside a group")
            << "%({TAB x}"
            << "D18 U18"
            << "Invalid sendkeys command; key repetitions 'x' is invalid near position 10";
    }

    void grammar() {
        QFETCH(QString, keys);
        KeyRecorder recorder;
        QVERIFY(showActive(&recorder));
        recorder.setFocus();
        cSendKeys player;
        QString error;
        // A syntax error leaves the keys already queued, so the recorded list is checked whether
        // or not an error was thrown.
        try {
            player.SendKeys(keys);
        } catch (const VbError& e) {
            error = e.description();
            QCOMPARE(e.source(), QString("ZirbControls.cSendKeys"));
            QCOMPARE(e.number(), cSendKeys::SyntaxErrorNumber);
        }
        // Delivers the posted key events to the recorder before its list is read.
        QCoreApplication::sendPostedEvents();
        QTEST(recorder.events.join(' '), "played");
        QTEST(error, "error");
    }

    void playedKeysTypeIntoTheFocusedBox() {
        QLineEdit box;
        QVERIFY(showActive(&box));
        cSendKeys player;
        // "+(ab)c{BS}d1+(1)" gives "ABd1!": shift held over a and b makes capitals, c is then
        // erased by the backspace, d and 1 are typed plainly, and shift with 1 types '!'.
        player.SendKeys("+(ab)c{BS}d1+(1)");
        QCOMPARE(box.text(), QString()); // nothing yet: the keys are queued
        QCoreApplication::sendPostedEvents();
        QCOMPARE(box.text(), QString("ABd1!"));
    }

    void singleKeyErrors() {
        cSendKeys player;
        // KeyDown above 255 raises error 6 (overflow) and KeyCode of an empty string raises 9
        // (subscript out of range); a character with no key gives 255.
        try {
            player.KeyDown(256);
            QFAIL("no overflow");
        } catch (const VbError& e) {
            QCOMPARE(e.number(), 6L);
        }
        try {
            player.KeyCode(QString());
            QFAIL("no subscript error");
        } catch (const VbError& e) {
            QCOMPARE(e.number(), 9L);
        }
        QCOMPARE(player.KeyCode("a"), 65);
        QCOMPARE(player.KeyCode("?"), 191);
        QCOMPARE(player.KeyCode(QString(QChar(0x20AC))), 255); // a character without a key
    }
};

QUORVEL_TEST_MAIN(TestSendKeys)
#include "tst_sendkeys.moc"
