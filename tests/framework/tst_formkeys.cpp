#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbDrop.h"
#include "controls/ZirbText.h"
#include "controls/cSendKeys.h"
#include "core/Globals.h"
#include "core/mdlMeldingen.h"
#include "framework/FieldText.h"
#include "framework/Forms.h"
#include "framework/clsForm.h"
#include "framework/support/TestCard.h"
#include "framework/support/ThemeFixture.h"
#include "platform/ui/ControlCollection.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "shared/BoxRoads.h"
#include "shared/DialogRoads.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#endif

namespace {
// A dialog set up by the framework, with a default button, as Qt's dialogs act on Esc and Enter themselves.
class TestDialog : public QDialog, public FormKeyHandler {
public:
    TestDialog() {
        setObjectName("frmDialoog");
        first = new QLineEdit(this);
        first->setObjectName("txtEerste");
        second = new QLineEdit(this);
        second->setObjectName("txtTweede");
        second->move(0, 30);
        ok = new QPushButton("OK", this);
        ok->setObjectName("cmdOK");
        ok->move(0, 60);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, [this] { ++clicks; });
        oForm = std::make_unique<clsForm>();
        oForm->SetForm(this, false, false, false, false);
    }
    void Form_KeyDown(int& KeyCode, int) override {
        if (KeyCode == 27)
            KeyCode = 0; // this dialog keeps Esc to itself
    }
    std::unique_ptr<clsForm> oForm;
    QLineEdit* first;
    QLineEdit* second;
    QPushButton* ok;
    int clicks = 0;
};

// A key as the window system delivers it to the active window.
void press(QWidget* window, Qt::Key key) {
    QTest::keyClick(window->windowHandle(), key);
}

// Shows the common dialog of that kind over the owner, as the program's windows do, and tells whether the user
// confirmed it.
bool showCommonDialog(const QString& kind, QWidget* owner) {
    if (kind == "folder")
        return !ShowFolderDialog(owner, "Map kiezen", QDir::tempPath(), false).isEmpty();
    if (kind == "open" || kind == "save") {
        DialogSeam::FileRequest request;
        request.save = kind == "save";
        request.folder = QDir::tempPath();
        return ShowFileDialog(owner, request).accepted;
    }
    if (kind == "colour")
        return ShowColorDialog(owner, {QColor(Qt::red), {}}).accepted;
    if (kind == "font")
        return ShowFontDialog(owner, {QFont("DejaVu Sans", 10), false, 0, 0}).accepted;
    QPrinter printer;
    if (kind == "print")
        return ShowPrintDialog(owner, printer, {});
    if (kind == "page")
        return ShowPageSetupDialog(owner, printer, {});
    return !InputBox(owner, "Naam van de map", "Nieuwe map", "Offertes").isEmpty();
}

QString activeName(QWidget* window) {
    QWidget* control = activeControl(window);
    return control ? control->objectName() : QString();
}
} // namespace

// The keys of a window set up by the framework, sent as the window system sends them to an active window.
class TestFormKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;

    TestCard* load(const QString& name = QStringLiteral("frmTestKaart")) {
        TestCard* card = loadCard(name);
        card->setUp(false, false, false);
        return card;
    }

private slots:
    void init() { m_theme = std::make_unique<ThemeFixture>(); }
    void cleanup() { m_theme.reset(); }

    void escapeClosesAnOrdinaryWindow() {
        QPointer<TestCard> card = load();
        QVERIFY(showActive(card));
        card->txtAdres->setFocus();
        press(card, Qt::Key_Escape);
        QVERIFY(!Forms::find("frmTestKaart"));
        QTRY_VERIFY(!card);
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    // Esc with a list open closes the list alone; the window stays with what was typed and chosen, and the next Esc
    // closes it.
    void escapeClosesAnOpenListFirst_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("drop-down") << "ZirbDrop";
        QTest::newRow("combo box") << "QComboBox";
    }
    void escapeClosesAnOpenListFirst() {
        QFETCH(QString, list);
        QPointer<TestCard> card = load();
        auto* drop = new ZirbDrop(card);
        drop->AddItem("Utrecht");
        drop->AddItem("Zwolle");
        auto* combo = new QComboBox(card);
        combo->addItems({"Normal", "High"});
        combo->move(0, 120);
        QVERIFY(showActive(card));
        QTest::keyClicks(card->txtAdres, " 1");
        const QString typed = card->txtAdres->text();
        QWidget* target = card;
        if (list == "ZirbDrop") {
            QTest::mouseClick(drop->cmdDropdown(), Qt::LeftButton);
            QVERIFY(drop->isListOpen());
        } else {
            combo->showPopup();
            QTRY_VERIFY(QApplication::activePopupWidget());
            target = QApplication::activePopupWidget();
        }
        press(target, Qt::Key_Escape);
        QTRY_VERIFY(!drop->isListOpen() && !QApplication::activePopupWidget());
        QVERIFY(card && card->isVisible());
        QCOMPARE(card->txtAdres->text(), typed);
        press(card, Qt::Key_Escape);
        QTRY_VERIFY(!card);
    }

    // The address card asks; Yes starts the main window's quit timer and keeps the key from going on.
    void escapeOnTheAddressCardAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("quitting");
        QTest::newRow("No") << int(Vb::No) << false;
        QTest::newRow("Yes") << int(Vb::Yes) << true;
    }
    void escapeOnTheAddressCardAsks() {
        QFETCH(int, answer);
        QFETCH(bool, quitting);
        QTimer* quit = Forms::load("mdiMain")->findChild<QTimer*>("TimerQuit");
        TestCard* card = load("frmAdres");
        QVERIFY(showActive(card));
        card->txtNaam->setFocus();
        MessageBoxSeam::scriptAnswer(answer);
        press(card, Qt::Key_Escape);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const MessageBoxSeam::Shown box = MessageBoxSeam::shown().first();
        QCOMPARE(box.prompt, g_sMsgAfsluiten);
        QCOMPARE(box.buttons, Vb::YesNo | Vb::Question | Vb::DefaultButton2);
        QCOMPARE(box.title, g_sMelding);
        QCOMPARE(quit->isActive(), quitting);
        QVERIFY(Forms::find("frmAdres"));
        QVERIFY(card->isVisible());
    }

    void theWindowsHandlerComesFirstAndCanStopEscape() {
        TestCard* card = load();
        LaterKeys later(&card->seen);
        card->oForm->AddKeyHandler(&later);
        card->stopOnDown = {27};
        QVERIFY(showActive(card));
        card->txtAdres->setFocus();
        press(card, Qt::Key_Escape);
        QVERIFY(card->isVisible());
        QCOMPARE(card->seen, QStringList({"down 27", "later down 0", "up 27", "later up 0"}));
    }

    // Enter moves on as Tab does once the control had it, except in a text box that takes several lines.
    void enter_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to"); // empty: the focus stays and the text gets a new line
        QTest::addColumn<bool>("windowUsesEnter");
        QTest::newRow("text box") << "txtNaam"
                                  << "txtAdres" << false;
        QTest::newRow("text box, Enter used by the window") << "txtNaam"
                                                            << "txtAdres" << true;
        QTest::newRow("typed text box") << "txtPostcode"
                                        << "cmbAanhef" << false;
        QTest::newRow("drop-down") << "cmbAanhef"
                                   << "txtGewijzigd" << false;
        QTest::newRow("check box") << "chkNieuwsbrief"
                                   << "txtOpmerking" << false;
        QTest::newRow("locked multi-line box") << "txtHistorie"
                                               << "lvContactpersonen" << false;
        QTest::newRow("editable multi-line box") << "txtOpmerking"
                                                 << "" << false;
    }
    void enter() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, windowUsesEnter);
        TestCard* card = load();
        if (windowUsesEnter)
            card->stopOnDown = {13};
        QVERIFY(showActive(card));
        card->findChild<QWidget*>(from)->setFocus();
        QCOMPARE(activeName(card), from);
        const QString remark = card->txtOpmerking->toPlainText();
        press(card, Qt::Key_Return);
        if (to.isEmpty()) {
            QCoreApplication::processEvents();
            QCOMPARE(activeName(card), from);
            QCOMPARE(card->txtOpmerking->toPlainText().remove('\n'), QString(remark).remove('\n'));
            QCOMPARE(card->txtOpmerking->toPlainText().count('\n'), remark.count('\n') + 1);
        } else {
            QTRY_COMPARE(activeName(card), to);
            QCOMPARE(card->txtOpmerking->toPlainText(), remark);
        }
        QVERIFY(card->seen.contains("up 13"));
    }

    // A key that answers a message box belongs to the box: whether the box came up for a typed key or for a button,
    // and however it is answered, the focus and the next keys go to the box the message was about. (The release of
    // a Return that closed the box once reached the window, which moved the focus on as for Enter.)
    void aKeyThatAnswersABoxBelongsToTheBox_data() {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("road");
        for (const char* refusal : {"typed key", "button"})
            for (const QString& road : BoxRoad::roads())
                QTest::addRow("%s, %s", refusal, qPrintable(road)) << refusal << road;
    }
    void aKeyThatAnswersABoxBelongsToTheBox() {
        QFETCH(QString, refusal);
        QFETCH(QString, road);
        TestCard* card = load();
        card->txtPostcode->setMask(ZirbControls::zmCurrency);
        card->txtPostcode->setText(QString());
        QObject::connect(card->cmdOpslaan, &ZirbButton::Click, card,
                         [card] { FieldText::refuse(card->txtPostcode, QStringLiteral("Typ een bedrag.")); });
        QVERIFY(showActive(card));
        card->txtPostcode->setFocus();
        QCOMPARE(activeName(card), QString("txtPostcode"));
        BoxRoad user(road);
        press(card, Qt::Key_1);
        if (refusal == "typed key") {
            press(card, Qt::Key_E);
        } else {
            card->cmdOpslaan->setFocus();
            press(card, Qt::Key_Space);
        }
        QTRY_COMPARE(user.answered().size(), 1);
        QTRY_VERIFY(user.settled());
        QCoreApplication::processEvents();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(card->txtPostcode->txtInput()));
        press(card, Qt::Key_7);
        QCOMPARE(card->txtPostcode->text(), refusal == "typed key" ? QString("17") : QString("7"));
        QCOMPARE(activeName(card), QString("txtPostcode"));
    }

    // F1 opens the help document of the program folder, when there is one.
    void helpDocument_data() {
        QTest::addColumn<bool>("present");
        QTest::newRow("with the document") << true;
        QTest::newRow("without") << false;
    }
    void helpDocument() {
        QFETCH(bool, present);
        if (present) {
            QFile pdf(g_sAppPad + "QuorvelHelp.pdf");
            QVERIFY(pdf.open(QIODevice::WriteOnly));
            pdf.write("%PDF-1.4\n%%EOF\n");
        }
        TestCard* card = load();
        QVERIFY(showActive(card));
        card->txtAdres->setFocus();
        press(card, Qt::Key_F1);
        QCOMPARE(DesktopOpenerSeam::opened(),
                 present ? QStringList{QFileInfo(g_sAppPad + "QuorvelHelp.pdf").absoluteFilePath()} : QStringList());
        // Without it the user is told.
        QCOMPARE(MessageBoxSeam::shown().size(), present ? 0 : 1);
        if (!present)
            QCOMPARE(MessageBoxSeam::shown().first().prompt,
                     g_sMsgHelpNietGevonden + " " + g_sAppPad + "QuorvelHelp.pdf");
        QVERIFY(card->isVisible());
    }

    // A key reaches every handler and the control once, also after a second set-up, also when played.
    void aKeyArrivesOnce() {
        TestCard* card = load();
        card->setUp(false, false, false);
        QVERIFY(showActive(card));
        card->txtAdres->setFocus();
        card->txtAdres->clear();
        press(card, Qt::Key_A);
        QCOMPARE(card->seen, QStringList({"down 65", "press 97", "up 65"}));
        QCOMPARE(card->txtAdres->text(), QString("a"));
        cSendKeys().SendKeys("b");
        QTRY_COMPARE(card->txtAdres->text(), QString("ab"));
        QCOMPARE(card->seen.count("down 66"), 1);
        // A key the text box leaves goes on to the window, without being seen again.
        press(card, Qt::Key_F5);
        QCOMPARE(card->seen.count("down 116"), 1);
        QCOMPARE(card->seen.count("up 116"), 1);
    }

    // A common dialog over such a window, cancelled by Esc, by its close box or by its cancel button: the dialog
    // closes without an answer and the window stays open (Esc in the dialog once closed the window under it).
    void commonDialogCancelledLeavesItsWindow_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("road");
        for (const char* kind : {"folder", "open", "save", "colour", "font", "print", "page", "input"})
            for (const QString& road : kCancelRoads)
                QTest::addRow("%s, %s", kind, qPrintable(road)) << kind << road;
    }
    void commonDialogCancelledLeavesItsWindow() {
        QFETCH(QString, kind);
        QFETCH(QString, road);
        QPointer<TestCard> card = load();
        QVERIFY(showActive(card));
        const bool automatic = DialogSeam::isAutomatic();
        DialogSeam::setAutomatic(false);
        DialogCanceller user(card, road);
        const bool confirmed = showCommonDialog(kind, card);
        DialogSeam::setAutomatic(automatic);
        const QString shown = user.shown();
        QVERIFY2(!shown.isEmpty(), "no dialog showed");
        QVERIFY2(!confirmed, qPrintable(shown));
        QVERIFY2(card && card->isVisible(), qPrintable(shown + " took its window along"));
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(Forms::unload(card));
    }

    void aDialogLeavesEscapeAndEnterToTheFramework() {
        auto* dialog = new TestDialog;
        QPointer<TestDialog> guard(dialog);
        QVERIFY(showActive(dialog));
        dialog->first->setFocus();
        press(dialog, Qt::Key_Escape);
        QVERIFY(dialog->isVisible()); // the window's handler kept it
        QCOMPARE(dialog->result(), 0);
        press(dialog, Qt::Key_Return);
        QTRY_COMPARE(activeName(dialog), QString("txtTweede"));
        QCOMPARE(dialog->clicks, 0); // no default button pressed
        delete dialog;
    }
};

QUORVEL_TEST_MAIN(TestFormKeys)
#include "tst_formkeys.moc"
