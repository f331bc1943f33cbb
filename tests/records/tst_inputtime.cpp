/*
 * Types real keys into a ZirbText that clsInputTime handles, inside a shown window that also holds
 * a QLineEdit to move focus to. init builds and activates that window for each test and attaches
 * the time handling with SetZirbText; enter gives the box focus by Tab so the handling sees the
 * field being entered. keys compares text, caret and refusal messages after each key sequence, and
 * leaving checks what stays once focus moves to the line edit. Messages are answered automatically
 * from initTestCase on and cleared after each test.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbText.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/RefusalMessages.h"
#include "records/clsInputTime.h"
#include "shared/ShownPrompts.h"
#include "shared/TestMain.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#endif

// The time field by real keys on a shown text box: what each key does to the text and the caret, and what
// leaving the field keeps.
class TestInputTime : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    ZirbText* m_box = nullptr;
    // The place focus moves to, both when entering the box and when leaving it.
    QLineEdit* m_next = nullptr;
    std::unique_ptr<clsInputTime> m_time;

    // Focus is moved away first, so setting it on the box is a real focus change even if the box
    // already had focus.
    bool enter() {
        m_next->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([this] { return m_next->hasFocus(); }))
            return false;
        m_box->txtInput()->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([this] { return m_box->txtInput()->hasFocus(); });
    }

private slots:
    void initTestCase() { MessageBoxSeam::setAutomatic(true); }
    // The handling is attached only after the box exists, and the test waits for the window to
    // become active so that key clicks reach it.
    void init() {
        m_window = std::make_unique<QWidget>();
        m_box = new ZirbText(m_window.get());
        m_next = new QLineEdit(m_window.get());
        auto* layout = new QVBoxLayout(m_window.get());
        layout->addWidget(m_box);
        layout->addWidget(m_next);
        m_time = std::make_unique<clsInputTime>();
        m_time->SetZirbText(m_box);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    // The handling is dropped before the window that owns the box.
    void cleanup() {
        MessageBoxSeam::clear();
        m_time.reset();
        m_window.reset();
    }

    void keys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys"); // one key a character: "<" Backspace, ">" Delete
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");
        QTest::addColumn<QStringList>("refusals"); // the messages the keys were refused with, in order
        // The reason shown for any key the time rule refuses, and the one shown for a sixth
        // character in a field of five.
        const QString invalid = RefusalMessages::invalidCharacters(RefusalMessages::Rule::Time);
        const QString tooMany = RefusalMessages::tooManyCharacters(5);
        // An untouched field shows the mask "__:__"; four figures fill it and skip the colon,
        // ending with the caret at 5.
        QTest::newRow("figures into an untouched field") << "" << 0 << "0930"
                                                         << "09:30" << 5 << QStringList();
        QTest::newRow("a figure on the colon lands behind it") << "09:30" << 2 << "4"
                                                               << "09:40" << 4 << QStringList();
        QTest::newRow("a figure at the end") << "09:30" << 5 << "7"
                                             << "09:30" << 5 << QStringList{tooMany};
        QTest::newRow("Backspace jumps the colon") << "09:30" << 3 << "<"
                                                   << "09:30" << 2 << QStringList();
        // The first Backspace only jumps the colon to 2, and the second clears position 1 to '_'.
        QTest::newRow("Backspace twice") << "09:30" << 3 << "<<"
                                         << "0_:30" << 1 << QStringList();
        QTest::newRow("Backspace at the end") << "09:30" << 5 << "<"
                                              << "09:3_" << 4 << QStringList();
        QTest::newRow("Backspace at 0") << "09:30" << 0 << "<"
                                        << "_9:30" << 0 << QStringList();
        QTest::newRow("Delete at 0") << "09:30" << 0 << ">"
                                     << "_9:30" << 0 << QStringList();
        QTest::newRow("Delete on the colon") << "09:30" << 2 << ">"
                                             << "09:30" << 2 << QStringList();
        QTest::newRow("Delete at the end") << "09:30" << 5 << ">"
                                           << "09:3_" << 4 << QStringList();
        // Never dropped unseen: each is refused with the reason. A colon typed on the colon is that colon.
        QTest::newRow("letters, blank, colon and point") << "09:30" << 1 << "aZ :."
                                                         << "09:30" << 1 << QStringList(5, invalid);
        QTest::newRow("a colon on the colon") << "09:__" << 2 << ":45"
                                              << "09:45" << 5 << QStringList();
        // 9 goes to 0, the point is refused, 4 goes to 1, the colon is skipped and 5 lands at 3,
        // giving "94:5_" with the caret at 4.
        QTest::newRow("9.45") << "" << 0 << "9.45"
                              << "94:5_" << 4 << QStringList{invalid};
    }
    void keys() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);
        m_box->setText(text);
        QVERIFY(enter());
        // An empty field that is entered shows the mask.
        if (text.isEmpty())
            QCOMPARE(m_box->text(), QString("__:__"));
        m_box->setSelStart(caret);
        m_box->setSelLength(0);
        // "<" and ">" stand for Backspace and Delete; every other character is sent as its own
        // key.
        for (const QChar key : keys) {
            if (key == '<')
                QTest::keyClick(m_box->txtInput(), Qt::Key_Backspace);
            else if (key == '>')
                QTest::keyClick(m_box->txtInput(), Qt::Key_Delete);
            else
                QTest::keyClick(m_box->txtInput(), key.toLatin1());
        }
        QCOMPARE(m_box->text(), after);
        QCOMPARE(m_box->selStart(), caretAfter);
        // QTEST compares the recorded prompts with this row's refusals column.
        QTEST(shownPrompts(), "refusals");
    }

    void leaving_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("09:30") << "09:30"
                               << "09:30";
        QTest::newRow("23:59") << "23:59"
                               << "23:59";
        QTest::newRow("untouched") << ""
                                   << "";
        // A time typed wrong stays, to be corrected: emptied, it would lose the time it replaced.
        QTest::newRow("1_:30") << "1_:30"
                               << "1_:30";
        QTest::newRow("24:00") << "24:00"
                               << "24:00";
        QTest::newRow("12:60") << "12:60"
                               << "12:60";
    }
    void leaving() {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QVERIFY(enter());
        // Empty rows leave the field as entered, so untouched leaves with no text, not with the
        // mask.
        if (!text.isEmpty())
            m_box->setText(text);
        m_next->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(m_next->hasFocus());
        QCOMPARE(m_box->text(), kept);
        // The limit of five characters stays on the field after it is left.
        QCOMPARE(m_box->maxLength(), 5);
    }
};

QUORVEL_TEST_MAIN(TestInputTime)
#include "tst_inputtime.moc"
