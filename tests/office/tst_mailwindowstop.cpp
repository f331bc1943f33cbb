#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "framework/Forms.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/OfficeForms.h"
#include "office/frmMail.h"
#include "platform/db/Connection.h"
#include "platform/mail/SmtpMailer.h"
#include "platform/mail/support/MailPeer.h"
#include "platform/mail/support/MailerRun.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/VbFormat.h"
#include "records/support/BoxAnswer.h"
#include "shared/CardParts.h"
#include "shared/ListTexts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"
#include "support/MailAccountRows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <QTimer>
#endif

using CardParts::part;
using MailerRun::addressesOf;
using MailerRun::customers;
using MailerRun::reachedAddresses;

namespace {

// What the server holds: every recipient of the messages it kept, each counted once, and how many it got twice.
struct AtThePeer {
    qsizetype delivered = 0;
    qsizetype duplicates = 0;
};

// When the one mailing kept in the book began, as its questions name it.
QString mailingStarted(Connection& book) {
    return Vb::Format(book.scalar("SELECT Gestart FROM tblMailing"), "dd-mm-yyyy hh:mm");
}

AtThePeer countAt(const MailPeer& peer) {
    const QStringList reached = reachedAddresses(peer);
    const QSet<QString> once(reached.cbegin(), reached.cend());
    return {once.size(), reached.size() - once.size()};
}

// Answers the next message box that really shows, from its own modal loop, by a key or by a button's caption, and
// keeps its text, its default button and, once, its picture.
class ShownBox : public QObject {
public:
    ShownBox(const QString& answer, const QString& picture)
        : m_answer(answer), m_picture(picture), m_wasAutomatic(MessageBoxSeam::isAutomatic()) {
        MessageBoxSeam::setAutomatic(false);
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &ShownBox::look);
        m_timer.start();
    }
    ~ShownBox() override { MessageBoxSeam::setAutomatic(m_wasAutomatic); }

    QString text;
    QString defaultButton;

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->windowHandle())
            return;
        m_timer.stop();
        text = box->text();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        if (!m_picture.isEmpty())
            saveScreenshot(box, m_picture);
        if (m_answer == QLatin1String("Return"))
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        else if (m_answer == QLatin1String("Esc"))
            QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        else
            for (QAbstractButton* button : box->buttons())
                if (button->text() == m_answer)
                    QTest::mouseClick(button, Qt::LeftButton);
    }

    QString m_answer;
    QString m_picture;
    bool m_wasAutomatic;
    QTimer m_timer;
};

} // namespace

// The mail window when a mailing does not simply run to its end, against a real SMTP server on loopback (aiosmtpd):
// a server that falls silent in the middle of a mailing and a user who stops it, a send again after a stop, and
// recipients the server keeps putting off. Each counts what the server holds.
class TestMailWindowStop : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;

    // The window with its account, its message and the recipients in the Bcc, as a selection hands them over.
    static frmMail* window(int port, const QStringList& recipients) {
        frmMail* w = MailAccountRows::shownWithAccount(port);
        if (!w)
            return nullptr;
        part<ZirbText>(w, "txtBcc")->setText(recipients.join(';'));
        part<ZirbText>(w, "txtSubject")->setText(QStringLiteral("Nieuwsbrief voorjaar"));
        part<QPlainTextEdit>(w, "txtMsg")->setPlainText(QStringLiteral("Beste klant,\n\nOnze nieuwsbrief.\n"));
        return w;
    }

    static bool sendEnded(frmMail* w) {
        return part<ZirbButton>(w, "cmdSend")->isEnabled() && !part<SmtpMailer>(w, "poSendMail")->isSending();
    }

private slots:
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        registerOfficeForms();
        m_fixture->open();
    }
    void cleanup() {
        Forms::unload(QStringLiteral("frmMail"));
        m_fixture.reset();
    }

    // A server that takes a message's data and then says nothing more: the window says what it waits for and how
    // long; the user stops after 3 s and the send ends within a few seconds, the connection closed, though the
    // server's own wait is far longer. The box names the silent server; the message under way is "mogelijk
    // verzonden" and nobody gets the message twice.
    void aStopEndsASendToASilentServer() {
        MailPeer::Options options;
        options.hangAfterData = 3;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        const QStringList all = customers(1500);
        frmMail* w = window(peer.smtpPort(), all);
        QVERIFY(w);
        // Only the stop can end this send soon: the server may keep silent for longer than the test waits.
        part<SmtpMailer>(w, "poSendMail")->settings().timeoutSeconds = 300;

        QElapsedTimer sinceStop;
        double secondsToBox = -1;
        BoxAnswer answer({"OK"}, [&] {
            if (secondsToBox < 0) {
                secondsToBox = sinceStop.elapsed() / 1000.0;
                saveScreenshot(QApplication::activeModalWidget(), "frmMail_stil_melding.png");
            }
            return true;
        });
        QTest::mouseClick(part<ZirbButton>(w, "cmdSend"), Qt::LeftButton);
        const QLabel* progress = part<QLabel>(w, "lblProgress");
        QTRY_VERIFY_WITH_TIMEOUT(progress->text().startsWith("Wacht op antwoord van de server: 3 s"), 120000);
        QCOMPARE(progress->text(), QString("Wacht op antwoord van de server: 3 s (ten hoogste 300 s)"));
        QVERIFY(saveScreenshot(w, "frmMail_stil.png"));
        sinceStop.start();
        QTest::mouseClick(part<ZirbButton>(w, "cmdStop"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answer.done() && sendEnded(w), 60000);

        // The three messages of 100 the server kept, the silent one's among them, each recipient once.
        const QList<QJsonObject> messages = peer.messages();
        QCOMPARE(messages.size(), 3);
        QStringList silent;
        for (const QJsonValue& address : messages.at(2)["rcpt_tos"].toArray())
            silent << address.toString();
        const AtThePeer held = countAt(peer);
        qInfo("A silent server stopped: %lld delivered at the peer, %lld duplicates, %.1f s from Stoppen to the box",
              qlonglong(held.delivered), qlonglong(held.duplicates), secondsToBox);
        QCOMPARE(held.duplicates, 0);
        QCOMPARE(held.delivered, 300);
        const MailingResult& result = part<SmtpMailer>(w, "poSendMail")->result();
        QCOMPARE(result.delivered, 200);
        QCOMPARE(addressesOf(result.uncertain), silent);
        QCOMPARE(silent, all.mid(200, 100));
        QCOMPARE(addressesOf(result.notSent), all.mid(300));
        QStringList lines{"Het verzenden is op uw verzoek gestopt. De server antwoordde niet meer op het bericht dat "
                          "werd verzonden; de verbinding is verbroken.",
                          "Bericht verzonden aan 200 van 1500 ontvanger(s).", QString(),
                          "Mogelijk verzonden aan 100 ontvanger(s): de server bevestigde de ontvangst niet; het "
                          "bericht is hun niet nog eens gestuurd:"};
        lines << silent.mid(0, 5) << "..." << QString() << "Niet verzonden aan 1200 ontvanger(s):" << all.mid(300, 5)
              << "..." << QString() << "De volledige lijsten staan onder Status.";
        QCOMPARE(answer.answered(), QStringList{lines.join("\r\n")});
        QVERIFY(peer.events().contains("SMTP SILENT after DATA"));
    }

    // After a stopped send, "Verzenden" asks whether to send only to those the stopped one did not reach, named and
    // counted, with that as the default: Return sends to them alone, "Nee" to everyone again, Esc not at all.
    void verzendenAfterAStopAsksForTheRest_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Return: the rest alone") << "Return";
        QTest::newRow("Nee: everyone again") << "Nee";
        QTest::newRow("Esc: nothing") << "Esc";
    }
    void verzendenAfterAStopAsksForTheRest() {
        QFETCH(QString, answer);
        MailPeer::Options options;
        options.dataDelayMs = 400;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        const QStringList all = customers(1500);
        frmMail* w = window(peer.smtpPort(), all);
        QVERIFY(w);
        {
            BoxAnswer stopped({"OK"});
            QTest::mouseClick(part<ZirbButton>(w, "cmdSend"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(peer.messages().size() >= 2, 120000);
            QTest::mouseClick(part<ZirbButton>(w, "cmdStop"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(stopped.done() && sendEnded(w), 120000);
        }
        const QStringList first = reachedAddresses(peer);
        QVERIFY(!first.isEmpty() && first.size() < all.size());
        QCOMPARE(first, all.mid(0, first.size()));
        const QStringList rest = all.mid(first.size());

        BoxAnswer done({"OK"});
        {
            ShownBox question(answer, answer == "Return" ? "frmMail_rest_vraag.png" : QString());
            QTest::mouseClick(part<ZirbButton>(w, "cmdSend"), Qt::LeftButton);
            QTRY_VERIFY(!question.text.isEmpty());
            QStringList lines{
                QStringLiteral("%1 van deze 1500 ontvanger(s) kregen het bericht al bij het verzenden van "
                               "%2.")
                    .arg(first.size())
                    .arg(mailingStarted(m_fixture->db())),
                QStringLiteral("Nog niet bereikt, %1 ontvanger(s):").arg(rest.size())};
            lines << rest.mid(0, 5) << "..." << QString()
                  << QStringLiteral("Ja: alleen aan deze %1 ontvanger(s) verzenden.").arg(rest.size())
                  << "Nee: opnieuw aan alle 1500 ontvanger(s) verzenden."
                  << "Annuleren: niet verzenden.";
            QCOMPARE(question.text, lines.join("\r\n"));
            QCOMPARE(question.defaultButton, QString("Ja"));
        }
        if (answer == "Esc") {
            QVERIFY(sendEnded(w));
            QCOMPARE(reachedAddresses(peer), first);
            QVERIFY(!done.done());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(done.done() && sendEnded(w), 120000);
        QCOMPARE(done.answered(), QStringList{"Bericht verzonden."});
        const AtThePeer held = countAt(peer);
        qInfo("Verzenden after a stop, %s: %lld delivered at the peer, %lld duplicates", qPrintable(answer),
              qlonglong(held.delivered), qlonglong(held.duplicates));
        QCOMPARE(held.delivered, all.size());
        QCOMPARE(held.duplicates, answer == "Nee" ? first.size() : 0);
        if (answer == "Return")
            QCOMPARE(reachedAddresses(peer).mid(first.size()), rest);
    }

    // A recipient the server keeps putting off (450): the window waits for the next round saying for whom and how
    // long, the progress names the recipients still to go, and the box and the status list name it apart from the
    // refused, with the server's reply. No status line is cut at the list's edge.
    void aRecipientPutOffToTheEndIsNamedApart() {
        const QStringList all = customers(300);
        MailPeer peer(MailPeer::refusing({all.at(250)}, {all.at(7)}, 0));
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        frmMail* w = window(peer.smtpPort(), all);
        QVERIFY(w);
        part<SmtpMailer>(w, "poSendMail")->settings().deferredPausesMs = {1500, 1500};
        QStringList shown;
        const QLabel* progress = part<QLabel>(w, "lblProgress");
        const auto keep = [&] { shown << progress->text(); };
        connect(part<SmtpMailer>(w, "poSendMail"), &SmtpMailer::Waiting, this, keep);
        connect(part<SmtpMailer>(w, "poSendMail"), &SmtpMailer::Progress, this, keep);
        BoxAnswer answer({"OK"}, [&] {
            if (answer.answered().isEmpty())
                saveScreenshot(QApplication::activeModalWidget(), "frmMail_uitgesteld_melding.png");
            return true;
        });
        QTest::mouseClick(part<ZirbButton>(w, "cmdSend"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answer.done() && sendEnded(w), 120000);

        QVERIFY2(shown.contains("Nieuwe poging voor 1 uitgestelde ontvanger(s) over 2 s"), qPrintable(shown.join('|')));
        QVERIFY2(shown.contains("99% voltooid, nog 1 ontvanger(s)"), qPrintable(shown.join('|')));
        const AtThePeer held = countAt(peer);
        QCOMPARE(held.delivered, 298);
        QCOMPARE(held.duplicates, 0);
        QCOMPARE(answer.answered(),
                 QStringList{"Bericht verzonden aan 298 van 300 ontvanger(s).\r\n\r\n"
                             "Nog uitgesteld door de server, 1 ontvanger(s):\r\n"
                             "klant00007@voorbeeld.nl (450 4.2.1 Mailbox busy, try again later)\r\n\r\n"
                             "Geweigerd door de server, 1 ontvanger(s):\r\n"
                             "klant00250@voorbeeld.nl (550 5.1.1 Mailbox unavailable)"});
        QListWidget* status = part<QListWidget>(w, "lstStatus");
        const QStringList lines = itemTexts(status);
        QVERIFY(lines.contains("Nog uitgesteld door de server: klant00007@voorbeeld.nl (450 4.2.1 Mailbox busy, try "
                               "again later)"));
        QVERIFY(lines.contains("1 ontvanger(s) door de server uitgesteld; nieuwe poging over 1.5 s."));
        // Each line whole within its row, however long, once the list laid out its lines.
        QTRY_VERIFY(status->visualItemRect(status->item(status->count() - 1)).isValid());
        const QFontMetrics metrics(status->font());
        const int margin = 2 * (status->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, status) + 1);
        for (int i = 0; i < status->count(); ++i) {
            const QRect row = status->visualItemRect(status->item(i));
            const QRect text =
                metrics.boundingRect(QRect(0, 0, row.width() - margin, 1 << 16), Qt::TextWordWrap, lines.at(i));
            QVERIFY2(text.width() <= row.width() - margin && text.height() <= row.height(), qPrintable(lines.at(i)));
        }
        status->scrollToBottom();
        QVERIFY(saveScreenshot(w, "frmMail_uitgesteld.png"));
    }
};

QUORVEL_TEST_MAIN(TestMailWindowStop)
#include "tst_mailwindowstop.moc"
