#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/BookMailingJournal.h"
#include "core/WerkplekClaim.h"
#include "framework/Forms.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "office/MailingChoice.h"
#include "office/MailingRecovery.h"
#include "office/OfficeForms.h"
#include "office/frmMail.h"
#include "platform/db/Connection.h"
#include "platform/db/LockFile.h"
#include "platform/mail/SmtpMailer.h"
#include "platform/mail/support/MailPeer.h"
#include "platform/mail/support/MailerRun.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "records/support/BoxAnswer.h"
#include "shared/CardParts.h"
#include "shared/ListTexts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"
#include "support/MailAccountRows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#endif

using CardParts::part;
using MailerRun::addressesOf;
using MailerRun::customers;
using MailerRun::reachedAddresses;

namespace {

const QString kNewsletterSubject = QStringLiteral("Nieuwsbrief voorjaar");
const QString kNewsletterBody = QStringLiteral("Beste klant,\n\nOnze nieuwsbrief.\n");

// Recipients the server holds a copy for more than once.
qsizetype duplicatesHeldAt(const MailPeer& peer) {
    const QStringList reached = reachedAddresses(peer);
    return reached.size() - QSet<QString>(reached.cbegin(), reached.cend()).size();
}

// The lines of a box that name the first five of a list, "..." for the rest.
QStringList firstFiveOf(const QStringList& list) {
    QStringList lines = list.mid(0, 5);
    if (list.size() > 5)
        lines << "...";
    return lines;
}

// Another workstation of the office on the same book: its number held, its own connection, its mail component
// sending through the peer, as the mail window of its program would.
class Workstation {
public:
    Workstation(const QString& book, long number, const QString& computer, const QString& user)
        : m_book(book), m_number(WerkplekClaim::lockPath(book, number)),
          m_owner{computer, QStringLiteral("/home/%1/Documents/Quorvel/").arg(user.toLower()), number, user} {
        QObject::connect(&m_mailer, &SmtpMailer::SendSuccesful, [this] { m_ended = true; });
        QObject::connect(&m_mailer, &SmtpMailer::SendFailed, [this](const QString& reason) {
            m_ended = true;
            m_failure = reason;
        });
    }
    bool holdsNumber() { return m_number.tryAcquireExclusive(); }
    // The message to the recipients in Bcc, kept in the book as it goes.
    void send(int port, const QStringList& recipients, const QString& subject) {
        MailerRun::basicSettings(m_mailer, port);
        MailSettings& s = m_mailer.settings();
        s.to.clear();
        s.toNames.clear();
        s.bcc = recipients.join(';');
        s.subject = subject;
        s.body = kNewsletterBody;
        s.timeoutSeconds = 300;
        MailingMessage message;
        message.subject = s.subject;
        message.body = s.body;
        message.from = s.fromAddress;
        message.bcc = s.bcc;
        m_ended = false;
        m_mailer.setJournal(std::make_shared<BookMailingJournal>(m_book, MailingPlan{}, message, m_owner));
        m_mailer.Send();
    }
    SmtpMailer& mailer() { return m_mailer; }
    bool ended() const { return m_ended; }
    QString failure() const { return m_failure; }

private:
    QString m_book;
    LockFile m_number;
    MailingOwner m_owner;
    SmtpMailer m_mailer;
    bool m_ended = false;
    QString m_failure;
};

} // namespace

// A mailing kept in the book beyond its window, against a real SMTP server on loopback (aiosmtpd), counting at the
// server who got how many copies: a window closed after a stop and opened again goes on with the rest, a changed
// message is a new mailing, those the server may have reached are counted and sent to alone, a refusal of the message
// is told with the server's reply, a stop is told as a stop, and a program that starts after it stopped halfway tells
// what the broken mailing did.
class TestMailingKept : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;

    // The window as the selection window opens it: the recipients in Bcc before it shows, the account as the last
    // send kept it, or the account of Jansen & Zonen on the peer when given.
    frmMail* open(const QStringList& recipients, int port = 0) {
        frmMail* w = MailAccountRows::load();
        if (!w)
            return nullptr;
        w->address(programMailSubject(Clock::now()), QString(), QString(), recipients.join(';'));
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            return nullptr;
        if (port > 0) {
            part<ZirbText>(w, "txtServer")->setText(QStringLiteral("127.0.0.1:%1").arg(port));
            part<ZirbText>(w, "txtFrom")->setText(QStringLiteral("info@jansen-bv.nl"));
            part<ZirbText>(w, "txtFromName")->setText(QStringLiteral("Jansen & Zonen B.V."));
        }
        return w;
    }
    static void type(frmMail* w, const QString& subject, const QString& attachment = QString()) {
        part<ZirbText>(w, "txtSubject")->setText(subject);
        part<QPlainTextEdit>(w, "txtMsg")->setPlainText(kNewsletterBody);
        part<ZirbText>(w, "txtAttach")->setText(attachment);
    }
    static bool sendEnded(frmMail* w) {
        return part<ZirbButton>(w, "cmdSend")->isEnabled() && !part<SmtpMailer>(w, "poSendMail")->isSending();
    }
    static void send(frmMail* w) { QTest::mouseClick(part<ZirbButton>(w, "cmdSend"), Qt::LeftButton); }
    // Sends and stops once the server holds two messages; whom the server holds then.
    static QStringList sendAndStop(frmMail* w, const MailPeer& peer) {
        BoxAnswer stopped({"OK"});
        send(w);
        if (!QTest::qWaitFor([&] { return peer.messages().size() >= 2; }, 120000))
            return {};
        QTest::mouseClick(part<ZirbButton>(w, "cmdStop"), Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return stopped.done() && sendEnded(w); }, 120000))
            return {};
        return reachedAddresses(peer);
    }
    QString started() {
        return Vb::Format(m_fixture->db().scalar("SELECT Gestart FROM tblMailing"), "dd-mm-yyyy hh:mm");
    }
    qint64 keptMailings() { return m_fixture->db().scalar("SELECT Count(*) FROM tblMailing").toLong(); }
    QString book() { return m_fixture->db().path(); }
    // Since when the mailing of that computer runs there, as the boxes tell it.
    QString runningSince(const QString& computer) {
        return Vb::Format(m_fixture->db().scalar("SELECT BezigSinds FROM tblMailing WHERE Computernaam=?", {computer}),
                          "dd-mm-yyyy hh:mm");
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
        Clock::reset();
    }

    // A stopped mailing, its window closed by Esc, "Sluiten" or the close box: the window opened again on the same
    // recipients offers the message not yet sent to all, and "Verzenden" sends it to the rest alone.
    void aWindowClosedAfterAStopGoesOnWithTheRest_data() {
        QTest::addColumn<QString>("road");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("Sluiten") << "Sluiten";
        QTest::newRow("close box") << "close box";
    }
    void aWindowClosedAfterAStopGoesOnWithTheRest() {
        QFETCH(QString, road);
        MailPeer::Options options;
        options.dataDelayMs = 400;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        const QStringList all = customers(1500);
        frmMail* w = open(all, peer.smtpPort());
        QVERIFY(w);
        type(w, kNewsletterSubject);
        const QStringList first = sendAndStop(w, peer);
        QVERIFY(!first.isEmpty() && first.size() < all.size());
        const QString when = started();
        if (road == "Esc")
            QTest::keyClick(w, Qt::Key_Escape);
        else if (road == "Sluiten")
            QTest::mouseClick(part<ZirbButton>(w, "cmdClose"), Qt::LeftButton);
        else
            QVERIFY(w->windowHandle() && w->windowHandle()->close());
        QTRY_VERIFY(!Forms::find(QStringLiteral("frmMail")));

        const QStringList rest = all.mid(first.size());
        BoxAnswer answers({"<Return>", "<Return>", "OK"}, [&] {
            if (answers.answered().isEmpty())
                saveScreenshot(QApplication::activeModalWidget(), "frmMail_weer_open_vraag.png");
            return true;
        });
        frmMail* again = open(all);
        QVERIFY(again);
        QTRY_COMPARE(answers.answered().size(), 1);
        QCOMPARE(answers.answered().first(),
                 QStringLiteral("Het bericht \"%1\" van %2 is nog niet aan al deze 1500 ontvanger(s) verzonden: %3 "
                                "kregen het al, 0 mogelijk, %4 nog niet.\r\nWilt u dat bericht laden om het verzenden "
                                "voort te zetten?")
                     .arg(kNewsletterSubject, when)
                     .arg(first.size())
                     .arg(rest.size()));
        QCOMPARE(part<ZirbText>(again, "txtSubject")->text(), kNewsletterSubject);
        QCOMPARE(part<QPlainTextEdit>(again, "txtMsg")->toPlainText(), kNewsletterBody);
        send(again);
        QTRY_VERIFY_WITH_TIMEOUT(answers.done() && sendEnded(again), 120000);
        QStringList question{QStringLiteral("%1 van deze 1500 ontvanger(s) kregen het bericht al bij het verzenden van "
                                            "%2.")
                                 .arg(first.size())
                                 .arg(when),
                             QStringLiteral("Nog niet bereikt, %1 ontvanger(s):").arg(rest.size())};
        question << firstFiveOf(rest) << QString()
                 << QStringLiteral("Ja: alleen aan deze %1 ontvanger(s) verzenden.").arg(rest.size())
                 << "Nee: opnieuw aan alle 1500 ontvanger(s) verzenden."
                 << "Annuleren: niet verzenden.";
        QCOMPARE(answers.answered().at(1), question.join("\r\n"));
        QCOMPARE(answers.answered().at(2), QString("Bericht verzonden."));
        qInfo("Closed by %s and opened again: %lld delivered at the peer, %lld duplicates", qPrintable(road),
              qlonglong(reachedAddresses(peer).size()), qlonglong(duplicatesHeldAt(peer)));
        QCOMPARE(duplicatesHeldAt(peer), 0);
        QCOMPARE(reachedAddresses(peer).mid(first.size()), rest);
        // Done: nothing of it is kept any longer.
        QCOMPARE(keptMailings(), 0);
    }

    // After a partial send, a changed message (attachment, or subject and text) is a new mailing: the question says
    // what changed and sends to everyone by default; the mailing it replaces is no longer kept.
    void aChangedMessageIsANewMailing_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("changed");
        QTest::newRow("attachment") << "attachment"
                                    << "de bijlagen";
        QTest::newRow("subject and text") << "subject and text"
                                          << "het onderwerp en de tekst";
    }
    void aChangedMessageIsANewMailing() {
        QFETCH(QString, change);
        QFETCH(QString, changed);
        QTemporaryDir files;
        const QString prijslijst = files.filePath("prijslijst.txt");
        const auto write = [&](const QByteArray& text) {
            QFile f(prijslijst);
            return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
        };
        QVERIFY(write("Prijslijst 2025, versie 1\n"));
        MailPeer::Options options;
        options.dataDelayMs = 400;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        const QStringList all = customers(800);
        frmMail* w = open(all, peer.smtpPort());
        QVERIFY(w);
        type(w, kNewsletterSubject, prijslijst);
        const QStringList first = sendAndStop(w, peer);
        QVERIFY(!first.isEmpty() && first.size() < all.size());
        const QString when = started();

        if (change == "attachment") {
            QVERIFY(write("Prijslijst 2025, versie 2\n"));
        } else {
            part<ZirbText>(w, "txtSubject")->setText("Nieuwsbrief voorjaar, verbeterd");
            part<QPlainTextEdit>(w, "txtMsg")->setPlainText("Beste klant,\n\nOnze verbeterde nieuwsbrief.\n");
        }
        const qsizetype before = peer.messages().size();
        BoxAnswer answers({"<Return>", "OK"}, [&] {
            if (answers.answered().isEmpty())
                saveScreenshot(QApplication::activeModalWidget(), "frmMail_nieuw_bericht_vraag.png");
            return true;
        });
        send(w);
        QTRY_VERIFY_WITH_TIMEOUT(answers.done() && sendEnded(w), 120000);
        QCOMPARE(
            answers.answered().value(0),
            QStringLiteral("Dit is een nieuw bericht. Gewijzigd sinds het bericht \"%1\" dat op %2 al %3 van "
                           "deze 800 ontvanger(s) bereikte: %4.\r\nHet nieuwe bericht gaat aan alle 800 "
                           "ontvanger(s); het vorige verzenden wordt niet voortgezet.\r\nWilt u het nieuwe bericht "
                           "verzenden?")
                .arg(kNewsletterSubject, when)
                .arg(first.size())
                .arg(changed));
        QCOMPARE(answers.answered().value(1), QString("Bericht verzonden."));
        // The new message went to everyone, the ones the first reached too.
        QStringList second;
        for (const QJsonObject& m : peer.messages().mid(before)) {
            for (const QJsonValue& address : m["rcpt_tos"].toArray())
                second << address.toString();
            if (change == "attachment")
                QCOMPARE(QByteArray::fromBase64(m["attachments"].toArray().at(0)["data"].toString().toLatin1()),
                         QByteArray("Prijslijst 2025, versie 2\n"));
        }
        QCOMPARE(second, all);
        QCOMPARE(keptMailings(), 0);
    }

    // A send whose message the server may have had for some recipients without confirming it (the connection
    // dropped after its data): "Verzenden" counts and names them and sends to them alone only when asked, the
    // default sending nothing.
    void theUnsureAreCountedAndSentToAlone_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("Return: nothing") << "<Return>";
        QTest::newRow("Ja: the unsure alone") << "Ja";
    }
    void theUnsureAreCountedAndSentToAlone() {
        QFETCH(QString, answer);
        MailPeer::Options options;
        options.dropAfterData = 2;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        const QStringList all = customers(300);
        frmMail* w = open(all, peer.smtpPort());
        QVERIFY(w);
        type(w, kNewsletterSubject);
        {
            BoxAnswer partly({"OK"});
            send(w);
            QTRY_VERIFY_WITH_TIMEOUT(partly.done() && sendEnded(w), 120000);
        }
        const QStringList unsure = all.mid(100, 100);
        QCOMPARE(addressesOf(part<SmtpMailer>(w, "poSendMail")->result().uncertain), unsure);
        const QString when = started();

        BoxAnswer answers(answer == "Ja" ? QStringList{"Ja", "OK"} : QStringList{answer}, [&] {
            if (answers.answered().isEmpty())
                saveScreenshot(QApplication::activeModalWidget(), "frmMail_mogelijk_vraag.png");
            return true;
        });
        send(w);
        QTRY_VERIFY_WITH_TIMEOUT(answers.done() && sendEnded(w), 120000);
        QStringList question{QStringLiteral("200 van deze 300 ontvanger(s) kregen het bericht al bij het verzenden van "
                                            "%1.")
                                 .arg(when),
                             "Mogelijk kregen de andere 100 ontvanger(s) het ook al: de server bevestigde de ontvangst "
                             "niet:"};
        question << firstFiveOf(unsure) << QString() << "Ja: alleen aan deze 100 ontvanger(s) verzenden."
                 << "Nee: opnieuw aan alle 300 ontvanger(s) verzenden."
                 << "Annuleren: niet verzenden.";
        QCOMPARE(answers.answered().value(0), question.join("\r\n"));
        if (answer == "Ja") {
            QCOMPARE(answers.answered().value(1), QString("Bericht verzonden."));
            QCOMPARE(reachedAddresses(peer).mid(300), unsure);
            QCOMPARE(keptMailings(), 0);
        } else {
            QCOMPARE(reachedAddresses(peer).size(), 300);
            QCOMPARE(keptMailings(), 1);
        }
    }

    // A server that refuses the message as a whole (552 to the first MAIL FROM, or 550 once a daily limit is reached)
    // ends the mailing: the box gives the server's reply in Dutch words around it, over the one connection it had.
    void aRefusedMessageIsToldWithTheServersReply_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("box");
        QTest::newRow("552 at MAIL FROM") << "552 5.3.4 Message size exceeds fixed maximum message size" << 0
                                          << "Verzenden van email mislukt om de volgende redenen:\r\nDe server weigert "
                                             "het bericht: 552 5.3.4 Message "
                                             "size exceeds fixed maximum message size.";
        QStringList partly{"Het verzenden is gestopt: De server weigert het bericht: 550 5.7.1 Daily sending quota "
                           "exceeded.",
                           "Bericht verzonden aan 300 van 1000 ontvanger(s).", QString(),
                           "Niet verzonden aan 700 ontvanger(s):"};
        partly << firstFiveOf(customers(1000).mid(300)) << QString() << "De volledige lijsten staan onder Status.";
        QTest::newRow("550 at MAIL FROM after 3 messages")
            << "550 5.7.1 Daily sending quota exceeded" << 3 << partly.join("\r\n");
    }
    void aRefusedMessageIsToldWithTheServersReply() {
        QFETCH(QString, reply);
        QFETCH(int, after);
        QFETCH(QString, box);
        MailPeer::Options options;
        options.mailReply = reply;
        options.mailReplyAfter = after;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        frmMail* w = open(customers(1000), peer.smtpPort());
        QVERIFY(w);
        type(w, kNewsletterSubject);
        BoxAnswer answer({"OK"}, [&] {
            saveScreenshot(QApplication::activeModalWidget(),
                           QStringLiteral("frmMail_geweigerd_%1.png").arg(reply.left(3)));
            return true;
        });
        send(w);
        QTRY_VERIFY_WITH_TIMEOUT(answer.done() && sendEnded(w), 120000);
        QCOMPARE(answer.answered(), QStringList{box});
        QCOMPARE(peer.connections(), 1);
        QCOMPARE(reachedAddresses(peer).size(), 100 * after);
        QVERIFY(itemTexts(part<QListWidget>(w, "lstStatus")).filter("viel weg").isEmpty());
    }

    // A stop before the server confirmed any message is told as a stop, not as a failure: the box says what became
    // of the recipients, and what the send waited for is gone from the window when it comes.
    void aStopIsToldAsAStop() {
        MailPeer::Options options;
        options.hangAfterData = 1;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        const QStringList all = customers(500);
        frmMail* w = open(all, peer.smtpPort());
        QVERIFY(w);
        type(w, kNewsletterSubject);
        part<SmtpMailer>(w, "poSendMail")->settings().timeoutSeconds = 300;
        QElapsedTimer sinceStop;
        double secondsToBox = -1;
        QString progressAtBox = "?";
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        BoxAnswer answer({"OK"}, [&] {
            if (secondsToBox < 0) {
                secondsToBox = sinceStop.elapsed() / 1000.0;
                progressAtBox = part<QLabel>(w, "lblProgress")->text();
                icon = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->icon();
                saveScreenshot(QApplication::activeModalWidget(), "frmMail_gestopt_melding.png");
            }
            return true;
        });
        send(w);
        QTRY_VERIFY_WITH_TIMEOUT(part<QLabel>(w, "lblProgress")->text().startsWith("Wacht op antwoord"), 120000);
        sinceStop.start();
        QTest::mouseClick(part<ZirbButton>(w, "cmdStop"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answer.done() && sendEnded(w), 60000);
        qInfo("A stop while the server kept silent: %.1f s from Stoppen to the box", secondsToBox);
        QStringList lines{"Het verzenden is op uw verzoek gestopt. De server antwoordde niet meer op het bericht dat "
                          "werd verzonden; de verbinding is verbroken.",
                          "Bericht verzonden aan 0 van 500 ontvanger(s).", QString(),
                          "Mogelijk verzonden aan 100 ontvanger(s): de server bevestigde de ontvangst niet; het "
                          "bericht is hun niet nog eens gestuurd:"};
        lines << firstFiveOf(all.mid(0, 100)) << QString()
              << "Niet verzonden aan 400 ontvanger(s):" << firstFiveOf(all.mid(100)) << QString()
              << "De volledige lijsten staan onder Status.";
        QCOMPARE(answer.answered(), QStringList{lines.join("\r\n")});
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(progressAtBox, QString());
    }

    // A program that starts after it stopped halfway through a mailing tells what the mailing did, names those the
    // server may have had the message for, and opens the window with the message to go on with the rest.
    void aStartAfterABrokenMailingTellsWhatItDid() {
        MailPeer peer({});
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        const QStringList all = customers(350);
        frmMail* w = open(all, peer.smtpPort());
        QVERIFY(w);
        type(w, kNewsletterSubject);
        {
            BoxAnswer sent({"OK"});
            send(w);
            QTRY_VERIFY_WITH_TIMEOUT(sent.done() && sendEnded(w), 120000);
        }
        Forms::unload(w);
        // As the book stands when the program stopped with the 3rd message under way: the first two reached, the
        // rest never offered, and the mailing still running here.
        Connection& book = m_fixture->db();
        QVERIFY(book.execute("INSERT INTO tblMailing(Status,Gestart,Computernaam,Gebruikersmap,Afzender,Onderwerp,"
                             "Tekst,Bcc)SELECT 'Bezig',?,?,?,?,?,?,?",
                             {Variant("2025-03-05 14:07:00"), Variant(MailingChoice::self().computer),
                              Variant(MailingChoice::self().userFolder), Variant("info@jansen-bv.nl"),
                              Variant(kNewsletterSubject), Variant(kNewsletterBody), Variant(all.join(';'))}));
        const qint64 key = book.scalar("SELECT Max(MailingID) FROM tblMailing").toLong();
        QVERIFY(book.beginTransaction());
        for (int i = 0; i < all.size(); ++i)
            QVERIFY(book.execute("INSERT INTO tblMailingOntvanger(MailingID,Mailbox,Adres,Stand)VALUES(?,?,?,?)",
                                 {Variant(key), Variant(all.at(i)), Variant(all.at(i)),
                                  Variant(qint64(i < 200   ? 2
                                                 : i < 300 ? 1
                                                           : 0))}));
        QVERIFY(book.commit());

        const qsizetype before = reachedAddresses(peer).size();
        BoxAnswer answers({"Ja", "<Return>", "OK"}, [&] {
            if (answers.answered().isEmpty())
                saveScreenshot(QApplication::activeModalWidget(), "frmMail_afgebroken_melding.png");
            if (answers.answered().size() == 1 && Forms::find(QStringLiteral("frmMail")))
                saveScreenshot(Forms::find(QStringLiteral("frmMail")), "frmMail_afgebroken_hervat.png");
            return true;
        });
        // The window the box opens is modal: the test sends from it as it stands open, then closes it.
        QTimer user;
        bool sent = false;
        bool namedUnderStatus = false;
        connect(&user, &QTimer::timeout, this, [&] {
            auto* resumed = qobject_cast<frmMail*>(Forms::find(QStringLiteral("frmMail")));
            if (!resumed || !resumed->isVisible() || QApplication::activeModalWidget() != resumed)
                return;
            if (!sent) {
                // Those the server may have had it for are named in full under Status.
                namedUnderStatus = itemTexts(part<QListWidget>(resumed, "lstStatus"))
                                       .contains("Mogelijk verzonden aan: " + all.at(299));
                sent = true;
                send(resumed);
            } else if (answers.done() && sendEnded(resumed)) {
                resumed->close();
            }
        });
        user.start(20);
        // Shown as in use: the box's "Ja" returns once the window it opens is closed.
        ShowSeam::setRecording(false);
        OfferBrokenMailings();
        ShowSeam::setRecording(true);
        QStringList told{
            QStringLiteral("Het verzenden van het bericht \"%1\" van 05-03-2025 14:07 is niet afgemaakt: het "
                           "programma stopte onverwacht.")
                .arg(kNewsletterSubject),
            "Bericht verzonden aan 200 van 350 ontvanger(s).", "Nog niet verzonden: 50 ontvanger(s).", QString(),
            "Mogelijk verzonden aan 100 ontvanger(s): de server bevestigde de ontvangst niet; zij krijgen "
            "het niet opnieuw zonder dat u erom vraagt:"};
        told << firstFiveOf(all.mid(200, 100)) << QString()
             << "Wilt u het bericht in het mailvenster openen om het verzenden voort te zetten?";
        QCOMPARE(answers.answered().value(0), told.join("\r\n"));
        QVERIFY(answers.done());
        QVERIFY(namedUnderStatus);
        // The resumed send went to the 50 never offered alone.
        QCOMPARE(reachedAddresses(peer).mid(before), all.mid(300));
        QCOMPARE(keptMailings(), 1);
        // Told once: the next start has nothing to tell.
        MessageBoxSeam::clear();
        MessageBoxSeam::setAutomatic(true);
        OfferBrokenMailings();
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    // A mailing that another workstation sends now is told to a window that opens on its recipients, with who sends
    // and since when, and never offered to go on with: "Verzenden" leaves its recipients out, whatever the message,
    // and asks about the others alone. The other workstation's server holds its third message without a reply, so it
    // runs all the while; no recipient is at the server twice.
    void aMailingRunningElsewhereIsToldNeverOffered_data() {
        QTest::addColumn<int>("more");
        QTest::addColumn<QString>("noticeAnswer");
        QTest::addColumn<QString>("sendAnswer");
        QTest::addColumn<bool>("sentHere");
        QTest::newRow("its recipients alone; Return") << 0 << "<Return>"
                                                      << "<Return>" << false;
        QTest::newRow("200 more; Esc, Ja") << 200 << "<Escape>"
                                           << "Ja" << true;
        QTest::newRow("200 more; OK, Nee") << 200 << "OK"
                                           << "Nee" << false;
    }
    void aMailingRunningElsewhereIsToldNeverOffered() {
        QFETCH(int, more);
        QFETCH(QString, noticeAnswer);
        QFETCH(QString, sendAnswer);
        QFETCH(bool, sentHere);
        MailPeer::Options options;
        options.hangAfterData = 3;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        const QStringList all = customers(1000 + more);
        const QStringList theirs = all.mid(0, 1000);
        Workstation piet(book(), 11, QStringLiteral("PC-ACHTER"), QStringLiteral("Piet"));
        QVERIFY(piet.holdsNumber());
        piet.send(peer.smtpPort(), theirs, kNewsletterSubject);
        QTRY_VERIFY_WITH_TIMEOUT(peer.events().contains("SMTP SILENT after DATA"), 120000);
        const qsizetype heldByPiet = peer.messages().size();

        const bool pictured = QByteArray(QTest::currentDataTag()).startsWith("200 more; Esc");
        QStringList expected{
            QStringLiteral("Werkplek PC-ACHTER (Piet) verzendt sinds %1 het bericht \"%2\" aan 1000 van deze %3 "
                           "ontvanger(s).")
                .arg(runningSince("PC-ACHTER"), kNewsletterSubject)
                .arg(all.size()),
            "Zolang dat verzenden loopt, krijgen zij van deze werkplek geen bericht."};
        QStringList buttons{noticeAnswer, sendAnswer};
        if (sentHere)
            buttons << "OK";
        BoxAnswer answers(buttons, [&] {
            if (pictured && answers.answered().size() < 2)
                saveScreenshot(QApplication::activeModalWidget(), answers.answered().isEmpty()
                                                                      ? "frmMail_andere_werkplek_melding.png"
                                                                      : "frmMail_andere_werkplek_vraag.png");
            return true;
        });
        answers.closeUnexpected();
        frmMail* w = open(all, peer.smtpPort());
        QVERIFY(w);
        QTRY_COMPARE(answers.answered().size(), 1);
        QCOMPARE(answers.answered().first(), expected.join("\r\n"));
        // Nothing of the other mailing came into the window.
        QCOMPARE(part<ZirbText>(w, "txtSubject")->text(), programMailSubject(Clock::now()));
        send(w);
        QTRY_VERIFY_WITH_TIMEOUT(answers.done() && sendEnded(w), 120000);
        expected << (more == 0
                         ? QStringLiteral("Er is niemand anders om het bericht aan te verzenden.")
                         : QStringLiteral("Wilt u het bericht aan de andere %1 ontvanger(s) verzenden?").arg(more));
        QCOMPARE(answers.answered().at(1), expected.join("\r\n"));
        if (sentHere)
            QCOMPARE(answers.answered().at(2), QString("Bericht verzonden."));
        QVERIFY(answers.unexpected().isEmpty());
        piet.mailer().Stop();
        QTRY_VERIFY_WITH_TIMEOUT(piet.ended(), 120000);

        // This workstation gave its message to the others alone, and nobody has a message twice.
        QStringList sentFromHere;
        for (const QJsonObject& m : peer.messages().mid(heldByPiet))
            for (const QJsonValue& address : m["rcpt_tos"].toArray())
                sentFromHere << address.toString();
        QCOMPARE(sentFromHere, sentHere ? all.mid(1000) : QStringList());
        qInfo("Piet's mailing running, %s: %lld sent from here, %lld duplicates at the peer", QTest::currentDataTag(),
              qlonglong(sentFromHere.size()), qlonglong(duplicatesHeldAt(peer)));
        QCOMPARE(duplicatesHeldAt(peer), 0);
    }

    // Another workstation began a mailing to the recipients while this one's question was open: the answer's send
    // claims them only as the book stands then, so it leaves them out and its box names who has them. Nobody gets a
    // message from here that the other workstation holds.
    void aMailingBegunElsewhereWhileTheQuestionIsOpenKeepsItsRecipients() {
        MailPeer::Options options;
        options.dataDelayMs = 400;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        MailPeer::Options silent;
        silent.hangAfterData = 1;
        MailPeer pietsPeer(silent);
        QVERIFY2(pietsPeer.start(), qPrintable(pietsPeer.error()));
        const QStringList all = customers(500);
        frmMail* w = open(all, peer.smtpPort());
        QVERIFY(w);
        type(w, kNewsletterSubject);
        const QStringList first = sendAndStop(w, peer);
        QVERIFY(!first.isEmpty() && first.size() < all.size());
        const QStringList rest = all.mid(first.size());

        Workstation piet(book(), 11, QStringLiteral("PC-ACHTER"), QStringLiteral("Piet"));
        QVERIFY(piet.holdsNumber());
        BoxAnswer answers({"Ja", "OK"}, [&] {
            if (answers.answered().isEmpty()) {
                if (!piet.mailer().isSending())
                    piet.send(pietsPeer.smtpPort(), rest, QStringLiteral("Uitnodiging open dag"));
                // The question is answered once Piet's server holds his first message.
                return pietsPeer.events().contains("SMTP SILENT after DATA");
            }
            saveScreenshot(QApplication::activeModalWidget(), "frmMail_andere_werkplek_begon.png");
            return true;
        });
        answers.closeUnexpected();
        send(w);
        QTRY_VERIFY_WITH_TIMEOUT(answers.done() && sendEnded(w), 120000);
        const QString who =
            QStringLiteral(" (werkplek PC-ACHTER (Piet), sinds %1)").arg(runningSince(QStringLiteral("PC-ACHTER")));
        QStringList box{"Verzenden van email mislukt om de volgende redenen:",
                        "Een andere werkplek verzendt al deze ontvangers nu een bericht; van hier krijgen zij niets "
                        "zolang dat loopt.",
                        QString(),
                        QStringLiteral("Niet verzonden: een andere werkplek verzendt hun een bericht, %1 ontvanger(s):")
                            .arg(rest.size())};
        for (const QString& address : rest.mid(0, 5))
            box << address + who;
        box << "..." << QString() << "De volledige lijsten staan onder Status.";
        QCOMPARE(answers.answered().value(1), box.join("\r\n"));
        QVERIFY(answers.unexpected().isEmpty());
        piet.mailer().Stop();
        QTRY_VERIFY_WITH_TIMEOUT(piet.ended(), 120000);
        // Nothing went from here after the question.
        QCOMPARE(reachedAddresses(peer), first);
    }

    // Two workstations that send the same mailing of 3,000 at once, or the second while the first sends: the first
    // to claim it sends to everyone, the other to nobody and names whose mailing has them. Each recipient is at the
    // server once.
    void twoWorkstationsSendingOneMailingReachEachRecipientOnce_data() {
        QTest::addColumn<int>("afterMessages");
        QTest::newRow("at the same moment") << 0;
        QTest::newRow("the second while the first sends") << 5;
    }
    void twoWorkstationsSendingOneMailingReachEachRecipientOnce() {
        QFETCH(int, afterMessages);
        MailPeer::Options options;
        options.dataDelayMs = 50;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        const QStringList all = customers(3000);
        Workstation anna(book(), 11, QStringLiteral("PC-VOOR"), QStringLiteral("Anna"));
        Workstation piet(book(), 12, QStringLiteral("PC-ACHTER"), QStringLiteral("Piet"));
        QVERIFY(anna.holdsNumber() && piet.holdsNumber());
        anna.send(peer.smtpPort(), all, kNewsletterSubject);
        if (afterMessages > 0)
            QTRY_VERIFY_WITH_TIMEOUT(peer.messages().size() >= afterMessages, 120000);
        piet.send(peer.smtpPort(), all, kNewsletterSubject);
        QTRY_VERIFY_WITH_TIMEOUT(anna.ended() && piet.ended(), 240000);

        const QStringList reached = reachedAddresses(peer);
        qInfo("Two workstations, %s: %lld delivered at the peer, %lld duplicates", QTest::currentDataTag(),
              qlonglong(reached.size()), qlonglong(duplicatesHeldAt(peer)));
        QCOMPARE(duplicatesHeldAt(peer), 0);
        QCOMPARE(QSet<QString>(reached.cbegin(), reached.cend()), QSet<QString>(all.cbegin(), all.cend()));
        const bool annaSent = anna.mailer().result().delivered == all.size();
        QVERIFY(afterMessages == 0 || annaSent);
        Workstation& idle = annaSent ? piet : anna;
        const QString sender = annaSent ? QStringLiteral("PC-VOOR (Anna)") : QStringLiteral("PC-ACHTER (Piet)");
        QCOMPARE(idle.mailer().result().delivered, 0);
        QCOMPARE(addressesOf(idle.mailer().result().held), all);
        QVERIFY2(idle.mailer().result().held.first().reply.startsWith("werkplek " + sender + ", sinds "),
                 qPrintable(idle.mailer().result().held.first().reply));
        QCOMPARE(idle.failure(), QString("Een andere werkplek verzendt al deze ontvangers nu een bericht; van hier "
                                         "krijgen zij niets zolang dat loopt."));
        QCOMPARE(keptMailings(), 0);
    }

    // A program killed while it sent a message it left as it came ("Email" and the moment as its subject, no text),
    // started again a minute later: "Nee" to the start's offer, and "Verzenden" of the untouched message in a window
    // opened then is the same message, not a new one: the question offers the rest alone, and no one gets it twice.
    void anUntouchedMessageIsTheSameMessageAMinuteLater() {
        Clock::set(QDateTime(QDate(2025, 3, 5), QTime(14, 7, 40)));
        MailPeer::Options options;
        options.dataDelayMs = 400;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        const QStringList all = customers(600);
        frmMail* w = open(all, peer.smtpPort());
        QVERIFY(w);
        const QStringList first = sendAndStop(w, peer);
        QVERIFY(!first.isEmpty() && first.size() < all.size());
        Forms::unload(w);
        // As the book stands when the program died between two messages.
        QVERIFY(m_fixture->db().execute("UPDATE tblMailing SET Status='Bezig'"));

        Clock::set(QDateTime(QDate(2025, 3, 5), QTime(14, 8, 50)));
        const QStringList rest = all.mid(first.size());
        BoxAnswer answers({"Nee", "<Return>", "OK"}, [&] {
            if (answers.answered().size() == 1)
                saveScreenshot(QApplication::activeModalWidget(), "frmMail_zelfde_bericht_vraag.png");
            return true;
        });
        answers.closeUnexpected();
        OfferBrokenMailings();
        QCOMPARE(answers.answered().size(), 1);
        frmMail* again = open(all);
        QVERIFY(again);
        QCOMPARE(part<ZirbText>(again, "txtSubject")->text(), QString("Email 05-03-2025 14:08"));
        send(again);
        QTRY_VERIFY_WITH_TIMEOUT(answers.done() && sendEnded(again), 120000);
        QStringList question{QStringLiteral("%1 van deze 600 ontvanger(s) kregen het bericht al bij het verzenden van "
                                            "05-03-2025 14:07.")
                                 .arg(first.size()),
                             QStringLiteral("Nog niet bereikt, %1 ontvanger(s):").arg(rest.size())};
        question << firstFiveOf(rest) << QString()
                 << QStringLiteral("Ja: alleen aan deze %1 ontvanger(s) verzenden.").arg(rest.size())
                 << "Nee: opnieuw aan alle 600 ontvanger(s) verzenden."
                 << "Annuleren: niet verzenden.";
        QCOMPARE(answers.answered().value(1), question.join("\r\n"));
        QCOMPARE(answers.answered().value(2), QString("Bericht verzonden."));
        QVERIFY(answers.unexpected().isEmpty());
        qInfo("Killed, started again a minute later: %lld delivered at the peer, %lld duplicates",
              qlonglong(reachedAddresses(peer).size()), qlonglong(duplicatesHeldAt(peer)));
        QCOMPARE(duplicatesHeldAt(peer), 0);
        QCOMPARE(reachedAddresses(peer), all);
        QCOMPARE(keptMailings(), 0);
    }

    // The questions count those the server may have had the message for apart from those it reached, and name the
    // recipients it refused as refused, with its reply, though they are offered again.
    void theQuestionsCountTheUnsureApartAndNameTheRefused_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("a new message after a lost reply") << "lost reply";
        QTest::newRow("the same message after refusals") << "refusals";
    }
    void theQuestionsCountTheUnsureApartAndNameTheRefused() {
        QFETCH(QString, before);
        const QStringList all = customers(300);
        const QStringList refused{all.at(3), all.at(150)};
        MailPeer::Options options;
        if (before == "lost reply")
            options.dropAfterData = 2;
        else
            options.reject = refused;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));
        frmMail* w = open(all, peer.smtpPort());
        QVERIFY(w);
        type(w, kNewsletterSubject);
        {
            BoxAnswer partly({"OK"});
            send(w);
            QTRY_VERIFY_WITH_TIMEOUT(partly.done() && sendEnded(w), 120000);
        }
        const QString when = started();
        const qsizetype atPeer = reachedAddresses(peer).size();
        QStringList question;
        if (before == "lost reply") {
            part<QPlainTextEdit>(w, "txtMsg")->setPlainText("Beste klant,\n\nOnze verbeterde nieuwsbrief.\n");
            question << QStringLiteral("Dit is een nieuw bericht. Gewijzigd sinds het bericht \"%1\" dat op %2 al 200 "
                                       "van deze 300 ontvanger(s) bereikte: de tekst.")
                            .arg(kNewsletterSubject, when)
                     << "100 ontvanger(s) kregen het mogelijk ook: de server bevestigde de ontvangst niet."
                     << "Het nieuwe bericht gaat aan alle 300 ontvanger(s); het vorige verzenden wordt niet voortgezet."
                     << "Wilt u het nieuwe bericht verzenden?";
        } else {
            const QString reply = part<SmtpMailer>(w, "poSendMail")->result().refused.value(0).reply;
            QVERIFY(reply.startsWith("550"));
            question << QStringLiteral("298 van deze 300 ontvanger(s) kregen het bericht al bij het verzenden van %1.")
                            .arg(when)
                     << "Geweigerd door de server, 2 ontvanger(s); zij krijgen het opnieuw aangeboden:"
                     << refused.at(0) + " (" + reply + ")" << refused.at(1) + " (" + reply + ")" << QString()
                     << "Ja: alleen aan deze 2 ontvanger(s) verzenden."
                     << "Nee: opnieuw aan alle 300 ontvanger(s) verzenden."
                     << "Annuleren: niet verzenden.";
        }
        BoxAnswer answer({"<Escape>"}, [&] {
            saveScreenshot(QApplication::activeModalWidget(), before == "lost reply"
                                                                  ? "frmMail_nieuw_bericht_mogelijk_vraag.png"
                                                                  : "frmMail_geweigerd_vraag.png");
            return true;
        });
        answer.closeUnexpected();
        send(w);
        QTRY_VERIFY_WITH_TIMEOUT(answer.done() && sendEnded(w), 120000);
        QCOMPARE(answer.answered(), QStringList{question.join("\r\n")});
        QVERIFY(answer.unexpected().isEmpty());
        // Escape sends nothing.
        QCOMPARE(reachedAddresses(peer).size(), atPeer);
    }
};

QUORVEL_TEST_MAIN(TestMailingKept)
#include "tst_mailingkept.moc"
