/*
 * Tests the mail window as start-up leaves the program: its defaults when it opens, how it fills
 * its account fields from the kept SendMail section or from the account store, how the encoding
 * and log-in choices enable, uncheck and resize the options panel, what Bladeren adds to the
 * attachment box, what Reset clears and keeps, and how the main window and the address card open
 * it. init gives each test slot a fresh fixture, a fixed clock and automatic dialogs, and cleanup
 * unloads the window before the fixture goes. Each slot loads the window through
 * MailAccountRows::load. Several slots read their result through handedOver, which lets the window
 * try a send to a closed loopback port and returns the settings the mail component received.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "framework/Forms.h"
#include "framework/clsMousePointer.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/OfficeForms.h"
#include "office/frmMail.h"
#include "platform/db/Connection.h"
#include "platform/mail/SmtpMailer.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/VbTimer.h"
#include "platform/vb/Clock.h"
#include "records/SendCardMail.h"
#include "shared/CardParts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"
#include "support/MailAccountRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#endif

using namespace ListDriver;
using CardParts::part;

namespace {
// The account fields of the window: server, POP3 server, sender, sender name, user.
QStringList accountFields(const frmMail* w) {
    // The order matches the "fields" column of loadMailDefaults_data and the list compared in
    // resetKeepsTheMessageAside, so the comparisons rely on it.
    return {part<ZirbText>(w, "txtServer")->text(), part<ZirbText>(w, "txtPopServer")->text(),
            part<ZirbText>(w, "txtFrom")->text(), part<ZirbText>(w, "txtFromName")->text(),
            part<ZirbText>(w, "txtUserName")->text()};
}

// The panel's pixel height, compared with twipsToPixelsY of frmMail::OptionsHeightShort or
// OptionsHeightTall; the tall height goes with visible log-in boxes.
int optionsHeight(const frmMail* w) {
    return part<QFrame>(w, "fraOptions")->height();
}

// What the window hands the mail component as the user clicks Verzenden. The send goes to a port where nothing
// listens, so it ends at once; empty when it does not.
std::optional<MailSettings> handedOver(frmMail* w) {
    // Listening on port 0 lets the system pick a free loopback port; closing it again leaves a
    // port that refuses connections, so the send fails at once instead of waiting on a server.
    QTcpServer closed;
    // Without a port there is nothing to send to; the callers' QVERIFY(handed) then fails the
    // test.
    if (!closed.listen(QHostAddress::LocalHost))
        return std::nullopt;
    part<ZirbText>(w, "txtServer")->setText(QStringLiteral("127.0.0.1:%1").arg(closed.serverPort()));
    // Closed before the click, so the connection is refused rather than accepted and left
    // unanswered.
    closed.close();
    auto* send = part<ZirbButton>(w, "cmdSend");
    // A real click at the button's centre, so the window goes through its own click handling as a
    // user's click would.
    QTest::mouseClick(send, Qt::LeftButton, {}, send->rect().center());
    // The window disables Verzenden while a send runs and enables it again when the send ends; the
    // 60 s wait covers a slow refusal, and running out of time yields an empty result.
    if (!QTest::qWaitFor([send] { return send->isEnabled(); }, 60000))
        return std::nullopt;
    // The settings the window gave the component for this send. The send failed, but the window
    // had already handed over priority, encoding, HTML, receipt and log-in.
    return part<SmtpMailer>(w, "poSendMail")->settings();
}
} // namespace

// The mail window on the program as start-up leaves it: its defaults, option rules, attachments, reset and how its
// callers open it. Sending is in tst_mailwindowsend.
class TestMailWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    // The main window the fixture opened; the tests read its enabled state to see that the mail
    // window opened modally and let go of it when unloaded.
    mdiMain* m_main = nullptr;
    // Only its path is used, to build file names for attachments_data; the scripted dialog returns
    // those names without showing a file dialog.
    QTemporaryDir m_files;

    frmMail* window() { return MailAccountRows::load(); }

private slots:
    // A new fixture for each test, so stored settings, account rows and data rows from one test
    // never reach the next.
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        registerOfficeForms();
        m_main = m_fixture->open();
        // With the clock fixed the window's default subject is predictable: 5 March 2024 14:07:31
        // gives "Email 05-03-2024 14:07", as callers checks (day-month-year, seconds dropped).
        Clock::set(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 31)));
        // Automatic dialogs answer from a script instead of showing; clearing the recorded
        // requests lets attachments count exactly one file request.
        DialogSeam::setAutomatic(true);
        DialogSeam::clear();
    }
    void cleanup() {
        // The window is unloaded while the fixture and its main window still exist; resetting the
        // fixture first would leave the window to outlive its owner.
        Forms::unload(QStringLiteral("frmMail"));
        DialogSeam::setAutomatic(false);
        m_fixture.reset();
    }

    void windowAsItOpens() {
        frmMail* w = window();
        // The window opens modally, so loading it disables the main window until it is unloaded.
        QVERIFY(!m_main->isEnabled());
        QCOMPARE(w->windowTitle(), QString("Mailen"));
        QCOMPARE(part<QLabel>(w, "lblProgress")->text(), QString());
        QCOMPARE(part<QComboBox>(w, "cboPriority")->count(), 3);
        QCOMPARE(part<QComboBox>(w, "cboPriority")->currentText(), QString("Normaal"));
        // The POP3 server box and its label stay hidden until POP log-in is checked, as loginBoxes
        // shows.
        QVERIFY(part<QLabel>(w, "lblPopServer")->isHidden());
        QVERIFY(part<ZirbText>(w, "txtPopServer")->isHidden());
        QVERIFY(part<QRadioButton>(w, "optEncodeType", 0)->isHidden() &&
                part<QRadioButton>(w, "optEncodeType", 1)->isHidden());
        // Without a log-in the options panel opens at its short height.
        QCOMPARE(optionsHeight(w), twipsToPixelsY(frmMail::OptionsHeightShort));
        // The password is masked.
        QCOMPARE(part<ZirbText>(w, "txtPassword")->property("PasswordChar").toString(), QString("*"));
        QCOMPARE(part<ZirbText>(w, "txtPassword")->findChild<QLineEdit*>()->echoMode(), QLineEdit::Password);
        const std::optional<MailSettings> handed = handedOver(w);
        QVERIFY(handed);
        // The default entry Normaal is handed over as priority 3; priorityKeys shows Hoog as 1 and
        // Laag as 5.
        QCOMPARE(handed->priority, 3);
        // Unload succeeds when no send is running, and the main window becomes enabled again.
        QVERIFY(Forms::unload(w));
        QVERIFY(m_main->isEnabled());
    }

    // "kept" holds key=value lines of the SendMail section; each "account" row is split at '|'
    // into subkey, value name and value, and the row with an empty subkey names the default
    // account.
    void loadMailDefaults_data() {
        QTest::addColumn<QStringList>("kept");    // section SendMail
        QTest::addColumn<QStringList>("account"); // account store rows: "subkey|value name|value"
        QTest::addColumn<QStringList>("fields");  // server, POP3 server, sender, sender name, user
        QTest::addColumn<int>("encoding");
        QTest::addColumn<bool>("login");
        const QStringList account = {"|Default Mail Account|Kantoor",
                                     "Accounts\\Kantoor|SMTP Server|smtp.jansen-bv.nl",
                                     "Accounts\\Kantoor|SMTP Display Name|Jansen & Zonen B.V.",
                                     "Accounts\\Kantoor|POP3 Server|pop.jansen-bv.nl",
                                     "Accounts\\Kantoor|SMTP Email Address|info@jansen-bv.nl",
                                     "Accounts\\Kantoor|POP3 User Name|jansen"};
        // A kept server alone decides: the account store is not read, so the POP3 server, sender
        // name and user stay empty even though the store has them, and Login=1 checks the log-in
        // box.
        QTest::newRow("kept host: the account store unread")
            << QStringList{"Server=mail.voorbeeld.nl:587", "From=piet@voorbeeld.nl", "Login=1"} << account
            << QStringList{"mail.voorbeeld.nl:587", "", "piet@voorbeeld.nl", "", ""} << 0 << true;
        // With no kept server every field comes from the default account, and the kept FromName
        // and UserName are overwritten by the account's values.
        QTest::newRow("no kept host: the default account")
            << QStringList{"FromName=Oude naam", "UserName=oud"} << account
            << QStringList{"smtp.jansen-bv.nl", "pop.jansen-bv.nl", "info@jansen-bv.nl", "Jansen & Zonen B.V.",
                           "jansen"}
            << 0 << false;
        // mid(0, 3) keeps the default-account row, the SMTP server and the display name; the POP3
        // server, address and user are missing, so those fields stay empty and the kept "oud" is
        // not used either.
        QTest::newRow("an account with a value missing")
            << QStringList{"UserName=oud"} << account.mid(0, 3)
            << QStringList{"smtp.jansen-bv.nl", "", "", "Jansen & Zonen B.V.", ""} << 0 << false;
        // mid(1) drops the row naming the default account, so no account values are read and the
        // kept UserName "oud" stays in the user box.
        QTest::newRow("no default account")
            << QStringList{"UserName=oud"} << account.mid(1) << QStringList{"", "", "", "", "oud"} << 0 << false;
        QTest::newRow("nothing at all") << QStringList() << QStringList() << QStringList{"", "", "", "", ""} << 0
                                        << false;
        QTest::newRow("kept UUEncode") << QStringList{"Server=smtp.voorbeeld.nl", "Encoding=1"} << QStringList()
                                       << QStringList{"smtp.voorbeeld.nl", "", "", "", ""} << 1 << false;
        // Only Encoding=1 selects UUEncode; 7, like any other value here, falls back to MIME (0).
        QTest::newRow("another kept encoding reads MIME")
            << QStringList{"Server=smtp.voorbeeld.nl", "Encoding=7"} << QStringList()
            << QStringList{"smtp.voorbeeld.nl", "", "", "", ""} << 0 << false;
    }
    void loadMailDefaults() {
        QFETCH(QStringList, kept);
        QFETCH(QStringList, account);
        QFETCH(QStringList, fields);
        QFETCH(int, encoding);
        QFETCH(bool, login);
        // The window reads its defaults when it loads, so the kept section and the account rows
        // must be in place before window().
        MailAccountRows::keep(kept);
        for (const QString& row : account)
            MailAccountRows::addAccountValue(row.section('|', 0, 0), row.section('|', 1, 1), row.section('|', 2));
        frmMail* w = window();
        QCOMPARE(accountFields(w), fields);
        QVERIFY(part<QRadioButton>(w, "optEncodeType", encoding)->isChecked());
        // UUEncode: HTML, receipt and login unchecked and disabled, the priority list disabled.
        for (const char* option : {"cboPriority", "ckHtml", "ckReceipt", "ckLogin"})
            QCOMPARE(part(w, option)->isEnabled(), encoding == 0);
        QCOMPARE(part<QCheckBox>(w, "ckLogin")->isChecked(), login);
        QCOMPARE(part<ZirbText>(w, "txtPassword")->text(), QString());
        // The panel shows the log-in boxes from the first showing on.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The panel height is checked only after the first showing, where the window lays it out
        // to the kept log-in choice.
        QCOMPARE(optionsHeight(w), twipsToPixelsY(login ? frmMail::OptionsHeightTall : frmMail::OptionsHeightShort));
        // Loading with missing or partial account values shows no message box.
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        const std::optional<MailSettings> handed = handedOver(w);
        QVERIFY(handed);
        QCOMPARE(handed->encoding, encoding);
        QCOMPARE(handed->login, login);
    }

    // Enlarged by half, the window keeps the options panel as tall as its check boxes and log-in boxes need,
    // after the resize as after a click.
    void anEnlargedWindowKeepsItsOptionsInView() {
        frmMail* w = window();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const int height = w->height();
        // Grows both sides by half with integer division: a height of 400 becomes 600, 401 becomes
        // 601.
        w->setFixedSize(w->width() * 3 / 2, height * 3 / 2);
        // The resize may reach the window only after events are processed, hence the retrying
        // comparison.
        QTRY_COMPARE(w->height(), height * 3 / 2);
        // The controls the panel shows, whole: the list and the check boxes, and with a log-in also its boxes.
        const QFrame* panel = part<QFrame>(w, "fraOptions");
        // Returns the first name whose control is missing or not wholly inside the panel's
        // rectangle; an empty string means every named control is fully in view.
        const auto inView = [panel](const QStringList& names) {
            for (const QString& name : names) {
                const QWidget* control = panel->findChild<QWidget*>(name);
                if (!control || !panel->rect().contains(control->geometry()))
                    return name;
            }
            return QString();
        };
        const QStringList options{"lblPriority", "cboPriority", "ckHtml",   "lblHtml",    "ckReceipt",
                                  "lblReceipt",  "ckLogin",     "lblLogin", "ckPopLogin", "lblPopLogin"};
        QCOMPARE(inView(options), QString());
        // (6, 6) lands on the check box's indicator, so the click toggles it.
        QTest::mouseClick(part<QCheckBox>(w, "ckPopLogin"), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(inView(options + QStringList{"lblUserName", "txtUserName", "lblPassword", "txtPassword"}), QString());
        // The remaining boxes are filled only so the screenshot shows a realistic window.
        part<ZirbText>(w, "txtServer")->setText(QStringLiteral("smtp.jansen-bv.nl"));
        part<ZirbText>(w, "txtPopServer")->setText(QStringLiteral("pop.jansen-bv.nl"));
        part<ZirbText>(w, "txtFrom")->setText(QStringLiteral("info@jansen-bv.nl"));
        part<ZirbText>(w, "txtFromName")->setText(QStringLiteral("Jansen & Zonen B.V."));
        part<ZirbText>(w, "txtUserName")->setText(QStringLiteral("jansen"));
        part<ZirbText>(w, "txtSubject")->setText(QStringLiteral("Email 05-03-2024 14:07"));
        part<QPlainTextEdit>(w, "txtMsg")
            ->setPlainText(QStringLiteral("Beste Piet,\n\nHierbij 't overzicht van de levering.\n"));
        QVERIFY(saveScreenshot(w, "frmMail_vergroot.png"));
    }

    void uuEncodeUnchecksTheOptions() {
        frmMail* w = window();
        part<QCheckBox>(w, "ckHtml")->setChecked(true);
        part<QCheckBox>(w, "ckReceipt")->setChecked(true);
        part<QCheckBox>(w, "ckLogin")->setChecked(true);
        // click() on the UUEncode button runs the window's encoding handling, which unchecks and
        // disables HTML, receipt and log-in.
        part<QRadioButton>(w, "optEncodeType", 1)->click();
        std::optional<MailSettings> handed = handedOver(w);
        QVERIFY(handed);
        QCOMPARE(handed->encoding, 1);
        QVERIFY(!handed->html && !handed->receipt && !handed->login);
        // The log-in box was checked before, but unchecking it with UUEncode also takes the panel
        // back to its short height.
        QCOMPARE(optionsHeight(w), twipsToPixelsY(frmMail::OptionsHeightShort));
        // Back to MIME the options are enabled again but stay unchecked; their earlier checks are
        // not restored.
        part<QRadioButton>(w, "optEncodeType", 0)->click();
        handed = handedOver(w);
        QVERIFY(handed);
        QCOMPARE(handed->encoding, 0);
        QVERIFY(part<QCheckBox>(w, "ckHtml")->isEnabled() && part<QComboBox>(w, "cboPriority")->isEnabled());
        QVERIFY(!part<QCheckBox>(w, "ckHtml")->isChecked());
    }

    // "clicks" is the order of clicks on the two log-in boxes; the panel is tall while either box
    // is checked, and the POP3 server shows only while POP log-in is checked.
    void loginBoxes_data() {
        QTest::addColumn<QStringList>("clicks"); // check boxes clicked in turn
        QTest::addColumn<bool>("tall");
        QTest::addColumn<bool>("popServerShown");
        QTest::newRow("login") << QStringList{"ckLogin"} << true << false;
        QTest::newRow("login off again") << QStringList{"ckLogin", "ckLogin"} << false << false;
        QTest::newRow("POP login") << QStringList{"ckPopLogin"} << true << true;
        // Log-in is off at the end but POP log-in is still on, so the panel stays tall and the
        // POP3 server stays shown.
        QTest::newRow("both, then login off") << QStringList{"ckLogin", "ckPopLogin", "ckLogin"} << true << true;
        QTest::newRow("both, then POP login off")
            << QStringList{"ckLogin", "ckPopLogin", "ckPopLogin"} << true << false;
        QTest::newRow("both off") << QStringList{"ckLogin", "ckPopLogin", "ckPopLogin", "ckLogin"} << false << false;
    }
    void loginBoxes() {
        QFETCH(QStringList, clicks);
        QFETCH(bool, tall);
        QFETCH(bool, popServerShown);
        frmMail* w = window();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        for (const QString& name : clicks)
            QTest::mouseClick(w->findChild<QCheckBox*>(name), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(optionsHeight(w), twipsToPixelsY(tall ? frmMail::OptionsHeightTall : frmMail::OptionsHeightShort));
        QCOMPARE(part<ZirbText>(w, "txtPopServer")->isVisible(), popServerShown);
        QCOMPARE(part<QLabel>(w, "lblPopServer")->isVisible(), popServerShown);
        const std::optional<MailSettings> handed = handedOver(w);
        QVERIFY(handed);
        // The handed log-in flag follows the box's final state, whichever order the clicks came
        // in.
        QCOMPARE(handed->login, part<QCheckBox>(w, "ckLogin")->isChecked());
        // POP log-in is handed over exactly when the POP3 server box is shown.
        QCOMPARE(handed->popLogin, popServerShown);
    }

    void htmlAndReceiptFollowTheirBoxes() {
        frmMail* w = window();
        part<QCheckBox>(w, "ckHtml")->setChecked(true);
        std::optional<MailSettings> handed = handedOver(w);
        QVERIFY(handed);
        QVERIFY(handed->html && !handed->receipt);
        part<QCheckBox>(w, "ckReceipt")->setChecked(true);
        part<QCheckBox>(w, "ckHtml")->setChecked(false);
        handed = handedOver(w);
        QVERIFY(handed);
        QVERIFY(!handed->html && handed->receipt);
    }

    // From Normaal, Down gives Hoog and a second Down gives Laag, so the list runs Normaal, Hoog,
    // Laag; the rows with letters, End and Page Down end on Normaal.
    void priorityKeys_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("priority");
        QTest::newRow("a letter") << QList<int>{Qt::Key_H} << "Normaal" << 3;
        QTest::newRow("Down") << QList<int>{Qt::Key_Down} << "Hoog" << 1;
        QTest::newRow("Down twice") << QList<int>{Qt::Key_Down, Qt::Key_Down} << "Laag" << 5;
        QTest::newRow("Down, Up") << QList<int>{Qt::Key_Down, Qt::Key_Up} << "Normaal" << 3;
        QTest::newRow("End, Page Down, a letter")
            << QList<int>{Qt::Key_End, Qt::Key_PageDown, Qt::Key_L} << "Normaal" << 3;
    }
    void priorityKeys() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, entry);
        QFETCH(int, priority);
        frmMail* w = window();
        for (int key : keys)
            QTest::keyClick(part<QComboBox>(w, "cboPriority"), Qt::Key(key), Qt::NoModifier);
        QCOMPARE(part<QComboBox>(w, "cboPriority")->currentText(), entry);
        const std::optional<MailSettings> handed = handedOver(w);
        QVERIFY(handed);
        QCOMPARE(handed->priority, priority);
    }

    // "after" is "before" followed by each chosen path, separated by ';', with no leading ';' when
    // "before" is empty; blanks inside names are kept, and a cancel leaves the box as it was.
    void attachments_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("chosen"); // empty: the dialog is cancelled
        QTest::addColumn<QString>("after");
        const QString folder = m_files.path();
        QTest::newRow("one") << "" << QStringList{folder + "/Offerte.pdf"} << folder + "/Offerte.pdf";
        QTest::newRow("one after others") << "/data/Brief.docx" << QStringList{folder + "/Offerte.pdf"}
                                          << "/data/Brief.docx;" + folder + "/Offerte.pdf";
        QTest::newRow("several") << "" << QStringList{folder + "/A.TXT", folder + "/B.DOC"}
                                 << folder + "/A.TXT;" + folder + "/B.DOC";
        QTest::newRow("blanks in the names")
            << "/data/Brief.docx" << QStringList{folder + "/Offerte voorjaar 2024.pdf", folder + "/Prijs lijst.xlsx"}
            << "/data/Brief.docx;" + folder + "/Offerte voorjaar 2024.pdf;" + folder + "/Prijs lijst.xlsx";
        QTest::newRow("cancelled") << "/data/Brief.docx" << QStringList() << "/data/Brief.docx";
    }
    void attachments() {
        QFETCH(QString, before);
        QFETCH(QStringList, chosen);
        QFETCH(QString, after);
        frmMail* w = window();
        part<ZirbText>(w, "txtAttach")->setText(before);
        // The dialog reports acceptance exactly when files are scripted, so an empty "chosen"
        // plays a cancel.
        DialogSeam::scriptFiles({!chosen.isEmpty(), chosen, 0});
        QTest::mouseClick(part<ZirbButton>(w, "cmdBrowse"), Qt::LeftButton);
        QCOMPARE(part<ZirbText>(w, "txtAttach")->text(), after);
        const QList<DialogSeam::FileRequest> requests = DialogSeam::fileRequests();
        // One click makes one file request; the checks below pin an open dialog, not a save, with
        // several files allowed, files required to exist, the first filter selected and no
        // caption.
        QCOMPARE(requests.size(), 1);
        QVERIFY(!requests[0].save);
        QVERIFY(requests[0].multiSelect);
        QVERIFY(requests[0].mustExist);
        QCOMPARE(requests[0].filter, 0);
        QCOMPARE(requests[0].caption, QString());
        // Each filter is written as its label followed by its patterns in parentheses, the label
        // keeping the ';'-separated form.
        QCOMPARE(requests[0].nameFilters, QStringList({"Alle bestanden (*.*) (*)",
                                                       "HTML-bestanden (*.htm;*.html;*.shtml) (*.htm *.html *.shtml)",
                                                       "Afbeeldingen (*.bmp;*.jpg;*.gif) (*.bmp *.jpg *.gif)"}));
    }

    void resetKeepsTheMessageAside() {
        // The account the reset returns to: server, sender and sender name, with no POP3 server
        // and no user.
        MailAccountRows::keep({"Server=smtp.jansen-bv.nl", "From=info@jansen-bv.nl", "FromName=Jansen"});
        frmMail* w = window();
        part<ZirbText>(w, "txtTo")->setText("piet@voorbeeld.nl");
        part<ZirbText>(w, "txtToName")->setText("Piet Pietersen");
        part<ZirbText>(w, "txtCc")->setText("kees@voorbeeld.nl");
        part<ZirbText>(w, "txtSubject")->setText("Email 05-03-2024 14:07");
        part<ZirbText>(w, "txtAttach")->setText("/data/Offerte.pdf");
        part<ZirbText>(w, "txtPassword")->setText("geheim");
        part<QPlainTextEdit>(w, "txtMsg")->setPlainText("Beste Piet,\nhierbij de offerte.");
        part<QCheckBox>(w, "ckHtml")->setChecked(true);
        part<QListWidget>(w, "lstStatus")->addItem("250 OK");
        part<QLabel>(w, "lblProgress")->setText("100% voltooid");
        part<ZirbText>(w, "txtServer")->setText("ander.voorbeeld.nl");
        part<ZirbText>(w, "txtFromName")->setText("Iemand anders");
        // Reset clears the message, the status list and the progress text, and reloads the account
        // fields from the kept section, replacing the edited server and sender name.
        QTest::mouseClick(part<ZirbButton>(w, "cmdReset"), Qt::LeftButton);
        QCOMPARE(part<QPlainTextEdit>(w, "txtMsg")->toPlainText(), QString());
        QCOMPARE(part<QListWidget>(w, "lstStatus")->count(), 0);
        QCOMPARE(part<QLabel>(w, "lblProgress")->text(), QString());
        QCOMPARE(accountFields(w), QStringList({"smtp.jansen-bv.nl", "", "info@jansen-bv.nl", "Jansen", ""}));
        // Recipients, subject, attachment, password and the HTML check survive the reset.
        QCOMPARE(part<ZirbText>(w, "txtTo")->text(), QString("piet@voorbeeld.nl"));
        QCOMPARE(part<ZirbText>(w, "txtToName")->text(), QString("Piet Pietersen"));
        QCOMPARE(part<ZirbText>(w, "txtCc")->text(), QString("kees@voorbeeld.nl"));
        QCOMPARE(part<ZirbText>(w, "txtSubject")->text(), QString("Email 05-03-2024 14:07"));
        QCOMPARE(part<ZirbText>(w, "txtAttach")->text(), QString("/data/Offerte.pdf"));
        QCOMPARE(part<ZirbText>(w, "txtPassword")->text(), QString("geheim"));
        QVERIFY(part<QCheckBox>(w, "ckHtml")->isChecked());
    }

    // "boxes" holds the resulting txtTo, txtToName and txtBcc; with no address the window is not
    // opened and no message box appears.
    void callers_data() {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("email"); // the e-mail text the caller holds
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QStringList>("boxes"); // txtTo, txtToName, txtBcc
        // From the main window the address fills both the recipient and the name box.
        QTest::newRow("main window") << "mdiMain"
                                     << "petra@jansen.nl" << true
                                     << QStringList{"petra@jansen.nl", "petra@jansen.nl", ""};
        QTest::newRow("main window, no address") << "mdiMain"
                                                 << "" << false << QStringList();
        QTest::newRow("card") << "card"
                              << "piet@voorbeeld.nl" << true << QStringList{"piet@voorbeeld.nl", "Piet Pietersen", ""};
        // Two addresses in one e-mail text are passed on as typed, as a single recipient text.
        QTest::newRow("card, two addresses as typed")
            << "card"
            << "piet@voorbeeld.nl;kees@voorbeeld.nl" << true
            << QStringList{"piet@voorbeeld.nl;kees@voorbeeld.nl", "Piet Pietersen", ""};
        QTest::newRow("card, no address") << "card"
                                          << "" << false << QStringList();
    }
    void callers() {
        QFETCH(QString, caller);
        QFETCH(QString, email);
        QFETCH(bool, opened);
        QFETCH(QStringList, boxes);
        // A mail program configured changes nothing: mail always goes through the mail window.
        g_clsConfig->g_bOutlookInstalled = true;
        MailAccountRows::keep({"Server=smtp.jansen-bv.nl", "From=info@jansen-bv.nl"});
        if (caller == "mdiMain") {
            // One address row, then every row's Email set to the row's e-mail text, which may be
            // empty.
            addAddress(m_fixture->db(), 100000001, "Jansen, Petra", "Utrecht");
            m_fixture->db().execute("UPDATE tblAdres SET Email=?", {email});
            m_main->LoadGridResult();
            // The click waits until the main window's mouse timer has stopped after the grid
            // reload.
            QTRY_VERIFY(!MainControls::tTimerMouse(m_main)->isActive());
            // Selects the grid cell of the loaded address, so the e-mail box shows its address
            // before the double-click.
            clickCell(m_main, 3, 3);
            doubleClick(MainControls::txtEmail(m_main));
        } else {
            SendCardMail(email, "Piet Pietersen");
        }
        // An opened window is recorded as modal and owned by the main window, whichever caller
        // opened it.
        QCOMPARE(MainWindowFixture::shownWindows(),
                 opened ? QStringList{"frmMail modal owner 'mdiMain'"} : QStringList());
        QCOMPARE(MessageBoxSeam::shown().size(), 0);
        // Without an address nothing opened, so there is no window left to inspect.
        if (!opened)
            return;
        auto* w = qobject_cast<frmMail*>(Forms::find("frmMail"));
        QVERIFY(w);
        // The subject comes from the fixed clock set in init.
        QCOMPARE(part<ZirbText>(w, "txtSubject")->text(), QString("Email 05-03-2024 14:07"));
        QCOMPARE(QStringList({part<ZirbText>(w, "txtTo")->text(), part<ZirbText>(w, "txtToName")->text(),
                              part<ZirbText>(w, "txtBcc")->text()}),
                 boxes);
        // The callers' boxes come after the window's defaults, which they leave alone.
        QCOMPARE(part<ZirbText>(w, "txtServer")->text(), QString("smtp.jansen-bv.nl"));
        // The callers fill only their boxes; server and sender still come from the kept section
        // loaded at opening.
        QCOMPARE(part<ZirbText>(w, "txtFrom")->text(), QString("info@jansen-bv.nl"));
    }
};

QUORVEL_TEST_MAIN(TestMailWindow)
#include "tst_mailwindow.moc"
