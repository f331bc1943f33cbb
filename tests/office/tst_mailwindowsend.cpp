/*
 * Sends from the mail window to a MailPeer on loopback and checks what the peer received and
 * recorded, the boxes and status lines the window shows, the SendMail settings kept afterwards,
 * where the password ends up, and the contact rows written for an open address card. window(port)
 * opens the window with an account pointing at the port and fills in a recipient, subject and
 * message, and send clicks Verzenden and waits for the button to return. init gives each slot a
 * fresh fixture with the clock fixed, and cleanup unloads the window before the fixture goes. The
 * stop tests drive Verzenden and Stoppen themselves against a server that never answers or answers
 * slowly.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/Globals.h"
#include "core/QueryRows.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlSettings.h"
#include "framework/Forms.h"
#include "framework/WindowHandovers.h"
#include "framework/clsMousePointer.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/OfficeForms.h"
#include "office/frmMail.h"
#include "platform/db/Connection.h"
#include "platform/mail/SmtpMailer.h"
#include "platform/mail/support/MailPeer.h"
#include "platform/mail/support/MailTestFiles.h"
#include "platform/os/SecretStore.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "records/support/BoxAnswer.h"
#include "shared/CardParts.h"
#include "shared/ListTexts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"
#include "support/MailAccountRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#endif

using namespace ListDriver;
using CardParts::part;

namespace {

// The account shared by the peer's log-in and the window's user and password boxes; the password
// is also the text searched for in files, logs and status lines.
const QString kUser = QStringLiteral("jansen");
const QString kPassword = QStringLiteral("Zomer-2024_geheim");
// The address key of the card openCard shows; contactLog expects it as AdresID in a logged row.
constexpr qint64 kCardAddress = 100000007;

// Everything the program wrote to its log while the test ran.
QStringList g_log;
// Replaces the program's message handler during one send so every log line can be searched for the
// password; message type and context are ignored.
void keepLog(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_log << message;
}

} // namespace

// The mail window sending through real mail servers on loopback (aiosmtpd and a small POP3 server, started with
// Debian's Python): what arrives, what the window shows, where the password goes, and the contact log.
class TestMailWindowSend : public QObject {
    Q_OBJECT

    MailTestFiles m_files;
    std::unique_ptr<MainWindowFixture> m_fixture;
    mdiMain* m_main = nullptr;

    // Returns null when MailAccountRows::shownWithAccount gives no window, and the callers'
    // QVERIFY(w) then fails the test.
    frmMail* window(int port) {
        frmMail* w = MailAccountRows::shownWithAccount(port);
        if (!w)
            return nullptr;
        // Recipient, name, subject and body every send test starts from; tests overwrite the boxes
        // they vary.
        part<ZirbText>(w, "txtTo")->setText(QStringLiteral("piet@voorbeeld.nl"));
        part<ZirbText>(w, "txtToName")->setText(QStringLiteral("Piet Pietersen"));
        part<ZirbText>(w, "txtSubject")->setText(QStringLiteral("Email 10-03-2025 14:25"));
        part<QPlainTextEdit>(w, "txtMsg")
            ->setPlainText(QStringLiteral("Beste Piet,\n\nHierbij 't overzicht van de levering.\n"));
        return w;
    }

    // Clicks Verzenden and waits until the window took the component's last event; meanwhile the window shows the
    // hourglass and the button stays disabled.
    static void send(frmMail* w) {
        // Clearing first makes boxes() and MessageBoxSeam::shown() after the send hold only this
        // send's boxes.
        MessageBoxSeam::clear();
        QTest::mouseClick(part<ZirbButton>(w, "cmdSend"), Qt::LeftButton);
        // The button is disabled as soon as the click returns, so a second click cannot start
        // another send.
        QVERIFY(!part<ZirbButton>(w, "cmdSend")->isEnabled());
        // The pointer code is 11 while the send runs and back to 0 once it ended.
        QCOMPARE(clsMousePointer::current(), 11);
        // Up to 60 s for the peer's replies, a TLS handshake or a refusal.
        QTRY_VERIFY_WITH_TIMEOUT(part<ZirbButton>(w, "cmdSend")->isEnabled(), 60000);
        QCOMPARE(clsMousePointer::current(), 0);
        // The progress text is cleared at the end, even after a full 100%.
        QCOMPARE(part<QLabel>(w, "lblProgress")->text(), QString());
    }

    // The address card open on an address that has an e-mail address.
    void openCard() {
        // The card needs an address row to show; addAddress adds it with the key a logged contact
        // row will carry.
        addAddress(m_fixture->db(), kCardAddress, QStringLiteral("Bakkerij Van der Meulen B.V."),
                   QStringLiteral("Doorn"));
        QWidget* card = Forms::load(QStringLiteral("frmAdres"));
        QVERIFY(card);
        Forms::handover<AddressCardWindow>(card)->showAddress(AddressKey{kCardAddress});
        const clsNavigation* nav = Forms::handover<AddressCardWindow>(card)->navigator();
        QVERIFY(nav);
        // Showing the address may complete after events are processed, so the test waits until the
        // card's navigator stands on the key.
        QTRY_COMPARE(nav->currentKey<qint64>(), qint64(kCardAddress));
    }

    // Each tblContact row as "ContactID|AdresID|Datum|Contact" with the date formatted, for
    // example "…|100000007|2025-03-10 14:25:37|Email: Beste Piet,…", matching the rows in
    // contactLog_data.
    QStringList logRows() {
        QStringList rows;
        const QueryRows r = readRows(&m_fixture->db(), "SELECT ContactID, AdresID, Datum, Contact FROM tblContact");
        for (const QList<Variant>& row : r.rows)
            rows << QStringLiteral("%1|%2|%3|%4")
                        .arg(row[0].toString(), row[1].toString(), Vb::Format(row[2], "yyyy-mm-dd hh:mm:ss"),
                             row[3].toString());
        return rows;
    }

private slots:
    // The test files, levering.bin among them, are prepared once for all slots; a failure reports
    // the error text.
    void initTestCase() {
        QString error;
        QVERIFY2(m_files.prepare(QStringLiteral("levering.bin"), false, &error), qPrintable(error));
    }
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        registerOfficeForms();
        m_main = m_fixture->open();
        // Fixed so the date of a contact row is predictable: contactLog expects 2025-03-10
        // 14:25:37.
        Clock::set(QDateTime(QDate(2025, 3, 10), QTime(14, 25, 37)));
    }
    void cleanup() {
        Forms::unload(QStringLiteral("frmMail"));
        m_fixture.reset();
    }

    void plainSendArrivesAsTyped() {
        // Default options: a peer without TLS or log-in that accepts every recipient.
        MailPeer peer({});
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        // A name with characters outside ASCII, to check that the attachment name arrives
        // unchanged.
        const QString named = QStringLiteral("Prijslijst €ë voorjaar.pdf");
        const QByteArray namedData = "%PDF-1.4\n% prijslijst\n";
        const QString namedPath = m_files.write(named, namedData);
        // The second line starts with '.', which the transfer must keep; the comparison with the
        // received body checks it arrives unchanged.
        const QString body = QStringLiteral("<p>Beste Piet,</p>\n.punt aan het begin\n<p>Groet</p>\n");
        frmMail* w = window(peer.smtpPort());
        QVERIFY(w);
        // Two addresses with a blank after the ';' and two names matched to them by position, as
        // the "to" comparison shows.
        part<ZirbText>(w, "txtTo")->setText(QStringLiteral("piet@voorbeeld.nl; marie@voorbeeld.nl"));
        part<ZirbText>(w, "txtToName")->setText(QStringLiteral("Piet Pietersen;Marie Müller"));
        part<ZirbText>(w, "txtCc")->setText(QStringLiteral("kees@voorbeeld.nl"));
        part<ZirbText>(w, "txtCcName")->setText(QStringLiteral("de Vries, Kees"));
        part<ZirbText>(w, "txtBcc")->setText(QStringLiteral("geheim@voorbeeld.nl"));
        part<ZirbText>(w, "txtSubject")->setText(QStringLiteral("Offerte ë en €"));
        part<QPlainTextEdit>(w, "txtMsg")->setPlainText(body);
        // Blanks around the list are trimmed; the attachments arrive in the order given.
        part<ZirbText>(w, "txtAttach")->setText(QStringLiteral("  %1;%2  ").arg(m_files.binary(), namedPath));
        // One Down from Normaal selects Hoog, which arrives as X-Priority 1.
        QTest::keyClick(part<QComboBox>(w, "cboPriority"), Qt::Key_Down);
        QTest::mouseClick(part<QCheckBox>(w, "ckHtml"), Qt::LeftButton, {}, QPoint(6, 6));
        QTest::mouseClick(part<QCheckBox>(w, "ckReceipt"), Qt::LeftButton, {}, QPoint(6, 6));
        // The progress as the window shows it after each report of the component.
        QStringList progress;
        const QLabel* progressText = part<QLabel>(w, "lblProgress");
        // Records the label after each Progress report; the last record must read 100%.
        connect(part<SmtpMailer>(w, "poSendMail"), &SmtpMailer::Progress, this,
                [&] { progress << progressText->text(); });
        send(w);
        QCOMPARE(boxes(), QStringList{"Melding|Bericht verzonden."});
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::Information));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last(), QString("100% voltooid"));

        const QList<QJsonObject> messages = peer.messages();
        QCOMPARE(messages.size(), 1);
        const QJsonObject m = messages.first();
        QCOMPARE(m["mail_from"].toString(), QStringLiteral("info@jansen-bv.nl"));
        // The envelope lists To, Cc and Bcc in that order, while no Bcc header is written.
        QCOMPARE(m["rcpt_tos"].toArray(),
                 (QJsonArray{"piet@voorbeeld.nl", "marie@voorbeeld.nl", "kees@voorbeeld.nl", "geheim@voorbeeld.nl"}));
        QVERIFY(!m["header_names"].toArray().contains(QStringLiteral("Bcc")));
        QCOMPARE(m["headers"]["Subject"].toString(), QStringLiteral("Offerte ë en €"));
        QCOMPARE(m["from"].toArray(), QJsonArray{MailPeer::mailbox("Jansen & Zonen B.V.", "info@jansen-bv.nl")});
        QCOMPARE(m["to"].toArray(), (QJsonArray{MailPeer::mailbox("Piet Pietersen", "piet@voorbeeld.nl"),
                                                MailPeer::mailbox("Marie Müller", "marie@voorbeeld.nl")}));
        QCOMPARE(m["cc"].toArray(), QJsonArray{MailPeer::mailbox("de Vries, Kees", "kees@voorbeeld.nl")});
        // Reply-To carries the sender's address without a display name.
        QCOMPARE(m["reply_to"].toArray(), QJsonArray{MailPeer::mailbox("", "info@jansen-bv.nl")});
        // The receipt box asks for a read notification to the sender.
        QCOMPARE(m["notification_to"].toArray(), m["from"].toArray());
        QCOMPARE(m["headers"]["X-Priority"].toString(), QStringLiteral("1"));
        QCOMPARE(m["body_type"].toString(), QStringLiteral("text/html"));
        QCOMPARE(MailPeer::withLineFeeds(m["body"].toString()), body);
        const QJsonArray attachments = m["attachments"].toArray();
        QCOMPARE(attachments.size(), 2);
        // Only the file name, without folder, is used as attachment name.
        QCOMPARE(attachments[0]["name"].toString(), QStringLiteral("levering.bin"));
        QCOMPARE(QByteArray::fromBase64(attachments[0]["data"].toString().toLatin1()), m_files.binaryData());
        QCOMPARE(attachments[1]["name"].toString(), named);
        QCOMPARE(QByteArray::fromBase64(attachments[1]["data"].toString().toLatin1()), namedData);

        // The status list holds the server's replies, the last one in view, nothing selected.
        const QStringList status = itemTexts(part<QListWidget>(w, "lstStatus"));
        // The status list holds the server's 250 replies but none of the client's own commands.
        QVERIFY(!status.filter(QRegularExpression("^250")).isEmpty());
        QVERIFY(
            status
                .filter(QRegularExpression("^(MAIL FROM|RCPT TO|EHLO|DATA)", QRegularExpression::CaseInsensitiveOption))
                .isEmpty());
        QCOMPARE(part<QListWidget>(w, "lstStatus")->selectedItems().size(), 0);
        // The account is kept for the next window; the recipients are not.
        const QStringList kept = m_fixture->storedSettings().filter(QRegularExpression("^SendMail/"));
        // Only the account is kept: server, POP3 server, sender, sender name, user, encoding and
        // log-in, no recipient, subject or password.
        QCOMPARE(kept, QStringList({QStringLiteral("SendMail/Server=127.0.0.1:%1").arg(peer.smtpPort()),
                                    "SendMail/PopServer=", "SendMail/From=info@jansen-bv.nl",
                                    "SendMail/FromName=Jansen & Zonen B.V.",
                                    "SendMail/UserName=", "SendMail/Encoding=0", "SendMail/Login=0"}));
        QCOMPARE(part<ZirbText>(w, "txtServer")->text(), QStringLiteral("127.0.0.1:%1").arg(peer.smtpPort()));
        // Opened from the main window with the card closed: nothing logged.
        QCOMPARE(logRows(), QStringList());
    }

    void startTlsLoginKeepsThePasswordOnlyInTheSecretsFile() {
        // A peer with STARTTLS from the test certificate and key that accepts only this user and
        // password.
        MailPeer peer(MailPeer::withAccount(m_files.certificate(), m_files.key(), kUser, kPassword));
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        // The kept CA file lets the window trust the peer's certificate.
        MailAccountRows::keep({"CaFile=" + m_files.certificate()});
        g_log.clear();
        // The previous handler is kept and put back after the send, so only this send's log lines
        // land in g_log.
        const QtMessageHandler previous = qInstallMessageHandler(keepLog);
        frmMail* w = window(peer.smtpPort());
        QVERIFY(w);
        QTest::mouseClick(part<QCheckBox>(w, "ckLogin"), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(part<QFrame>(w, "fraOptions")->height(), twipsToPixelsY(frmMail::OptionsHeightTall));
        part<ZirbText>(w, "txtUserName")->setText(kUser);
        part<ZirbText>(w, "txtPassword")->setText(kPassword);
        part<ZirbText>(w, "txtCcName")->setText(QStringLiteral("de Vries, Kees"));
        part<ZirbText>(w, "txtCc")->setText(QStringLiteral("kees@voorbeeld.nl"));
        part<ZirbText>(w, "txtAttach")->setText(m_files.write(QStringLiteral("Leverbon maart 2025.pdf"), "%PDF-1.4\n"));
        send(w);
        qInstallMessageHandler(previous);
        QCOMPARE(boxes(), QStringList{"Melding|Bericht verzonden."});
        const QStringList events = peer.events();
        // indexOf takes a whole-text match.
        QVERIFY2(events.indexOf("SMTP STARTTLS") >= 0 &&
                     events.indexOf("SMTP STARTTLS") < events.indexOf(QRegularExpression("SMTP AUTH-COMMAND.*")),
                 qPrintable(events.join(" | ")));
        // Exactly one successful log-in for one send.
        QCOMPARE(events.filter(QRegularExpression("^SMTP AUTH \\S+ ok$")).size(), 1);

        // A picture of the window with its log-in options open and the send's status lines.
        QVERIFY(saveScreenshot(w, "frmMail.png"));

        // The password is kept in the user's secrets file, readable by the user alone, and nowhere else: not in the
        // settings store, the address book, the message boxes' log nor the program's log.
        const QString secrets = SecretStore::userFilePath();
        // The secrets file is readable and writable by the user alone.
        QCOMPARE(MailTestFiles::modeOf(secrets), 0600u);
        // The program's own folders, this test's folder with the secrets file, and the home with the boxes' log.
        QCOMPARE(MailTestFiles::filesHolding(
                     {QDir(g_sAppPad).filePath(".."), m_files.path(), qEnvironmentVariable("HOME")}, kPassword),
                 QStringList{QFileInfo(secrets).canonicalFilePath()});
        QVERIFY(!g_log.filter(kPassword).size());
        QVERIFY(!itemTexts(part<QListWidget>(w, "lstStatus")).filter(kPassword).size());

        // The next window starts from the kept account with an empty password box; sending with it logs in.
        QVERIFY(Forms::unload(w));
        // A new window reads the kept account: user and log-in come back, the password box stays
        // empty.
        w = MailAccountRows::load();
        QCOMPARE(part<ZirbText>(w, "txtPassword")->text(), QString());
        QCOMPARE(part<ZirbText>(w, "txtUserName")->text(), kUser);
        QVERIFY(part<QCheckBox>(w, "ckLogin")->isChecked());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        part<ZirbText>(w, "txtTo")->setText(QStringLiteral("piet@voorbeeld.nl"));
        send(w);
        QCOMPARE(boxes(), QStringList{"Melding|Bericht verzonden."});
        // The second send logs in again with the password from the secrets file, though the box is
        // empty.
        QCOMPARE(peer.events().filter(QRegularExpression("^SMTP AUTH \\S+ ok$")).size(), 2);
        QCOMPARE(peer.messages().size(), 2);
        QVERIFY(peer.messages().at(1)["authenticated"].toBool());
    }

    // Rows from MailPeer: each gives a failure "kind" and the "reason" text the box must contain.
    void failuresShowTheReason_data() { MailPeer::addFailureRows(); }
    void failuresShowTheReason() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const MailPeer::Options options =
            MailPeer::failureOptions(kind, m_files.certificate(), m_files.key(), kUser, kPassword);
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        // The "refused" kind uses the closed port so the connection is refused; every other kind
        // talks to the peer.
        const int port = kind == "refused" ? closed.serverPort() : peer.smtpPort();
        closed.close();
        // Without the CA file the peer's certificate is not trusted, which is what the "untrusted"
        // kind tests.
        if (kind != "untrusted")
            MailAccountRows::keep({"CaFile=" + m_files.certificate()});
        // A mail that went would be logged for this card.
        openCard();
        frmMail* w = window(port);
        QVERIFY(w);
        // Every kind but "attachment" logs in; "535" does so with a wrong password.
        if (kind != "attachment") {
            QTest::mouseClick(part<QCheckBox>(w, "ckLogin"), Qt::LeftButton, {}, QPoint(6, 6));
            part<ZirbText>(w, "txtUserName")->setText(kUser);
            part<ZirbText>(w, "txtPassword")->setText(kind == "535" ? QStringLiteral("fout") : kPassword);
        }
        if (kind == "550")
            part<ZirbText>(w, "txtTo")->setText(QStringLiteral("onbekend@voorbeeld.nl"));
        if (kind == "attachment") {
            const QString missing = QDir(m_files.path()).filePath(QStringLiteral("weg/Offerte 2024.pdf"));
            part<ZirbText>(w, "txtAttach")->setText(m_files.binary() + ';' + missing);
            // The expected reason is completed with the missing path, so the box must name the
            // file that was not found.
            reason += missing;
        }
        send(w);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        const MessageBoxSeam::Shown box = MessageBoxSeam::shown().first();
        QCOMPARE(box.title, QString("Melding"));
        QCOMPARE(box.buttons, int(Vb::Exclamation));
        // Every failure box starts with the same line and a CR LF before the reasons.
        QVERIFY2(box.prompt.startsWith("Verzenden van email mislukt om de volgende redenen:\r\n"),
                 qPrintable(box.prompt));
        QVERIFY2(box.prompt.contains(reason), qPrintable(box.prompt));
        // In the user's words alone: the transfer library's English stays in the log.
        if (kind == "refused")
            QCOMPARE(box.prompt, "Verzenden van email mislukt om de volgende redenen:\r\n" + reason);
        // No failure lets a message arrive.
        QVERIFY(peer.messages().isEmpty());
        // Without TLS the window sends no AUTH command, so the password is not sent.
        if (kind == "auth-no-tls")
            QVERIFY2(peer.events().filter("AUTH").isEmpty(), qPrintable(peer.events().join(" | ")));
        QCOMPARE(logRows(), QStringList());
        // The window stays as it was, ready for another try.
        QCOMPARE(part<ZirbText>(w, "txtTo")->text(),
                 kind == "550" ? QString("onbekend@voorbeeld.nl") : QString("piet@voorbeeld.nl"));
        QVERIFY(w->isVisible());
    }

    void popLoginComesFirst() {
        MailPeer::Options options = MailPeer::withAccount(m_files.certificate(), m_files.key(), kUser, kPassword);
        // The peer also runs a POP3 server, with STLS and the same account.
        options.pop = true;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        MailAccountRows::keep({"CaFile=" + m_files.certificate()});
        frmMail* w = window(peer.smtpPort());
        QVERIFY(w);
        // Checking POP log-in shows the POP3 server box, which then gets the peer's POP3 port.
        QTest::mouseClick(part<QCheckBox>(w, "ckPopLogin"), Qt::LeftButton, {}, QPoint(6, 6));
        QVERIFY(part<ZirbText>(w, "txtPopServer")->isVisible());
        part<ZirbText>(w, "txtPopServer")->setText(QStringLiteral("127.0.0.1:%1").arg(peer.popPort()));
        part<ZirbText>(w, "txtUserName")->setText(kUser);
        part<ZirbText>(w, "txtPassword")->setText(kPassword);
        send(w);
        QCOMPARE(boxes(), QStringList{"Melding|Bericht verzonden."});
        const QStringList events = peer.events();
        const qsizetype stls = events.indexOf("POP STLS");
        const qsizetype user = events.indexOf("POP USER jansen tls");
        const qsizetype pass = events.indexOf("POP PASS ok tls");
        const qsizetype ehlo = events.indexOf(QRegularExpression("SMTP EHLO.*"));
        // The POP3 log-in runs over STLS and finishes before the first SMTP EHLO.
        QVERIFY2(stls >= 0 && stls < user && user < pass && pass < ehlo, qPrintable(events.join(" | ")));
        // The POP3 server's replies are listed under Status as well.
        QVERIFY(itemTexts(part<QListWidget>(w, "lstStatus")).contains(QStringLiteral("+OK Logged in")));
        QVERIFY(m_fixture->storedSettings().contains(
            QStringLiteral("SendMail/PopServer=127.0.0.1:%1").arg(peer.popPort())));
    }

    // "rows" are the expected contact rows, "<id>" replaced by the computed first key; "boxes" are
    // title|prompt lines matched as wildcard patterns, "*" matching any text.
    void contactLog_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("rows");  // ContactID|AdresID|Datum|Contact, the first key <id>
        QTest::addColumn<QStringList>("boxes"); // title|prompt, "*" for any text
        const QStringList sent{"Melding|Bericht verzonden."};
        // A card open and no selection window: one row for the card's address, dated by the fixed
        // clock, with "Email: " and the body.
        QTest::newRow("card open, selection closed")
            << "card"
            << "Beste Piet,\n't overzicht volgt."
            << QStringList{"<id>|100000007|2025-03-10 14:25:37|Email: Beste Piet,\n't overzicht volgt."} << sent;
        // An empty body logs nothing.
        QTest::newRow("empty body") << "card"
                                    << "" << QStringList() << sent;
        // With the selection window loaded nothing is logged, even with the card open.
        QTest::newRow("selection loaded") << "card and selection"
                                          << "Beste Piet" << QStringList() << sent;
        QTest::newRow("card closed") << "none"
                                     << "Beste Piet" << QStringList() << sent;
        // A failed send logs nothing and shows the failure box naming the refused recipient's 550.
        QTest::newRow("failed send") << "card, refused recipient"
                                     << "Beste Piet" << QStringList()
                                     << QStringList{
                                            "Melding|Verzenden van email mislukt om de volgende redenen:\r\n*550*"};
        // The mail went, but the database refused the contact row, so a second box reports the
        // error from the window's success handler.
        QTest::newRow("refused entry") << "card, refused entry"
                                       << "Beste Piet" << QStringList()
                                       << QStringList{"Melding|Bericht verzonden.",
                                                      "*|Error -2147467259 (geweigerd door de beheerder*) in "
                                                      "frmMail -> poSendMail_SendSuccesful"};
    }
    void contactLog() {
        QFETCH(QString, situation);
        QFETCH(QString, body);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, boxes);
        MailPeer peer(MailPeer::refusing({"onbekend@voorbeeld.nl"}, {}, 0));
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        if (situation.startsWith("card"))
            openCard();
        if (situation.contains("selection")) {
            // Registered as a plain widget when not yet registered; only its being loaded matters
            // to the window.
            if (!Forms::isRegistered("frmSelectie"))
                Forms::registerForm("frmSelectie", [] { return new QWidget; });
            QVERIFY(Forms::load("frmSelectie"));
        }
        // The trigger aborts every insert into tblContact with its message, which the error box
        // must show.
        if (situation.contains("refused entry"))
            QVERIFY(m_fixture->db().executeNative("CREATE TRIGGER weigeren BEFORE INSERT ON tblContact BEGIN SELECT "
                                                  "RAISE(ABORT, 'geweigerd door de beheerder'); END"));
        frmMail* w = window(peer.smtpPort());
        QVERIFY(w);
        part<QPlainTextEdit>(w, "txtMsg")->setPlainText(body);
        if (situation.contains("refused recipient"))
            part<ZirbText>(w, "txtTo")->setText(QStringLiteral("onbekend@voorbeeld.nl"));
        send(w);
        const QStringList shown = ListDriver::boxes();
        QCOMPARE(shown.size(), boxes.size());
        for (int i = 0; i < boxes.size(); ++i) {
            // The wildcard conversion lets "*" in the expected boxes match any text, including CR
            // LF.
            const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(boxes[i]));
            QVERIFY2(pattern.match(shown[i]).hasMatch(), qPrintable(shown[i]));
        }
        // The first contact key is the workstation number times 10000000 plus 1: workstation 3
        // gives 30000001.
        rows.replaceInStrings("<id>", QString::number(qint64(g_clsConfig->lWerkPlekNr) * 10000000 + 1));
        QCOMPARE(logRows(), rows);
    }

    // While the component sends, a close however asked (unload, Esc, the close box) asks whether to stop; "Nee"
    // leaves the send running and the window open. A stop before any recipient was offered ends the send at once,
    // and then the window may close.
    void closingWhileSendingAsksWhetherToStop() {
        // Listens but never answers, so the send waits after connecting and a close comes in while
        // it runs.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        frmMail* w = window(silent.serverPort());
        QVERIFY(w);
        MessageBoxSeam::clear();
        QTest::mouseClick(part<ZirbButton>(w, "cmdSend"), Qt::LeftButton);
        // The window has connected, so the send is now running.
        QTRY_VERIFY(silent.hasPendingConnections());
        QVERIFY(part<ZirbButton>(w, "cmdStop")->isEnabled());
        // Unload, Esc and the close box each ask whether to stop; the automatic answer keeps the
        // send going, so unload fails and the window stays modal.
        QVERIFY(!Forms::unload(w));
        QTest::keyClick(w, Qt::Key_Escape);
        w->close();
        QCOMPARE(Forms::find("frmMail"), w);
        QVERIFY(w->isVisible());
        QVERIFY(!m_main->isEnabled());
        QVERIFY(!part<ZirbButton>(w, "cmdSend")->isEnabled());
        QCOMPARE(boxes(), QStringList(3, "Melding|Het verzenden loopt nog. Wilt u het verzenden stoppen?"));
        // "Nee" is the default button of the question.
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::YesNo | Vb::Question | Vb::DefaultButton2));

        MessageBoxSeam::clear();
        // Stop before any recipient was offered ends the send at once; the button is disabled
        // right after the click.
        QTest::mouseClick(part<ZirbButton>(w, "cmdStop"), Qt::LeftButton);
        QVERIFY(!part<ZirbButton>(w, "cmdStop")->isEnabled());
        // The send ends within 10 s once stopped.
        QTRY_VERIFY_WITH_TIMEOUT(part<ZirbButton>(w, "cmdSend")->isEnabled(), 10000);
        // A stop is no failure: the box says so, and whom the send did not reach.
        QCOMPARE(boxes(),
                 QStringList{"Melding|Het verzenden is op uw verzoek gestopt.\r\nBericht verzonden aan 0 van 1 "
                             "ontvanger(s).\r\n\r\nNiet verzonden aan 1 ontvanger(s):\r\npiet@voorbeeld.nl"});
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::Information));
        // With the send ended the window unloads and frees the main window.
        QVERIFY(Forms::unload(w));
        QVERIFY(m_main->isEnabled());
    }

    // A slow server: the user stops the send, by the button or by Esc and "Ja" in a real box, and the send ends
    // after the message under way. The box, really shown, counts what the server got and names the others; under
    // Status each of them.
    void aStopEndsTheSendAfterTheMessageUnderWay_data() {
        // "button" stops by Stoppen; "escape" stops by Esc and answers Ja to the question.
        QTest::addColumn<QString>("road");
        QTest::newRow("the button Stoppen") << "button";
        QTest::newRow("Esc, answered Ja") << "escape";
    }
    void aStopEndsTheSendAfterTheMessageUnderWay() {
        QFETCH(QString, road);
        // Enough recipients that the send cannot end before the stop, with each message held up
        // 400 ms by the peer.
        constexpr int kRecipients = 1500;
        MailPeer::Options options;
        options.dataDelayMs = 400;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        QStringList all;
        for (int i = 1; i <= kRecipients; ++i)
            all << QStringLiteral("klant%1@voorbeeld.nl").arg(i, 5, 10, QLatin1Char('0'));
        frmMail* w = window(peer.smtpPort());
        QVERIFY(w);
        part<ZirbText>(w, "txtTo")->setText(QString());
        part<ZirbText>(w, "txtToName")->setText(QString());
        // All recipients go in Bcc with To empty; the peer receives them in several messages.
        part<ZirbText>(w, "txtBcc")->setText(all.join(';'));

        bool pictured = false;
        // The boxes are answered in order: for Esc "Ja" then "OK", for the button "OK" alone. The
        // stop box is pictured when it comes up, after one answer for Esc and none for the button.
        BoxAnswer answer(road == "escape" ? QStringList{"Ja", "OK"} : QStringList{"OK"}, [&] {
            if (!pictured && answer.answered().size() == (road == "escape" ? 1 : 0))
                pictured = saveScreenshot(QApplication::activeModalWidget(), "frmMail_gestopt_melding.png");
            return true;
        });
        QTest::mouseClick(part<ZirbButton>(w, "cmdSend"), Qt::LeftButton);
        // At least three messages arrived, so the send is well under way before the stop.
        QTRY_VERIFY_WITH_TIMEOUT(peer.messages().size() >= 3, 300000);
        QVERIFY(part<ZirbButton>(w, "cmdStop")->isEnabled());
        QVERIFY(!part<ZirbButton>(w, "cmdSend")->isEnabled());
        if (road == "button") {
            QVERIFY(saveScreenshot(w, "frmMail_verzenden.png"));
            QTest::mouseClick(part<ZirbButton>(w, "cmdStop"), Qt::LeftButton);
        } else {
            QTest::keyClick(w, Qt::Key_Escape);
        }
        // Waits until every scripted box was answered and the send has ended.
        QTRY_VERIFY_WITH_TIMEOUT(answer.done() && part<ZirbButton>(w, "cmdSend")->isEnabled(), 300000);
        QVERIFY(pictured);

        QStringList reached;
        // Collects the addresses the peer received, over all messages in arrival order.
        for (const QJsonObject& m : peer.messages()) {
            for (const QJsonValue& address : m["rcpt_tos"].toArray())
                reached << address.toString();
        }
        // The stop ended the send before its end; the recipients reached are the first ones in
        // order.
        QVERIFY2(reached.size() < kRecipients, "the send ran to its end");
        QCOMPARE(reached, all.mid(0, reached.size()));
        const QStringList notSent = all.mid(reached.size());
        QStringList lines{
            "Het verzenden is op uw verzoek gestopt.",
            QStringLiteral("Bericht verzonden aan %1 van %2 ontvanger(s).").arg(reached.size()).arg(kRecipients),
            QString(), QStringLiteral("Niet verzonden aan %1 ontvanger(s):").arg(notSent.size())};
        // The box lists the first five addresses not reached, then "...", then the note about the
        // Status list; for example 300 reached gives klant00301 to klant00305.
        lines << notSent.mid(0, 5) << "..." << QString() << "De volledige lijsten staan onder Status.";
        QCOMPARE(answer.answered().last(), lines.join("\r\n"));
        // With Esc the first box answered was the question whether to stop.
        if (road == "escape")
            QCOMPARE(answer.answered().first(), QString("Het verzenden loopt nog. Wilt u het verzenden stoppen?"));
        QStringList statusNotSent;
        for (const QString& address : notSent)
            statusNotSent << "Niet verzonden aan: " + address;
        // Under Status every address not reached has its own line, in order.
        QCOMPARE(itemTexts(part<QListWidget>(w, "lstStatus")).filter(QRegularExpression("^Niet verzonden aan: ")),
                 statusNotSent);
        // The window stays, with its status list, for the user to read.
        QCOMPARE(Forms::find("frmMail"), w);
        QVERIFY(w->isVisible());
    }
};

QUORVEL_TEST_MAIN(TestMailWindowSend)
#include "tst_mailwindowsend.moc"
