#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "framework/Forms.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/support/SelectionBook.h"
#include "office/frmMail.h"
#include "platform/db/Connection.h"
#include "platform/mail/support/MailPeer.h"
#include "records/support/BoxAnswer.h"
#include "shared/ListTexts.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"
#include "support/MailAccountRows.h"

#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kAddresses = 10000;

QString customer(int i) {
    return QStringLiteral("klant%1@voorbeeld.nl").arg(i, 5, 10, QLatin1Char('0'));
}

// What the user met in the mail window, read while it stood open in its modal loop.
struct MailSeen {
    QString bcc;
    QStringList status;
    QStringList boxes;
    bool closed = false;
};

} // namespace

// A selection's e-mail to ten thousand addresses, from the selection window through the mail window, shown modally
// as in use, to a real SMTP server on loopback that takes 100 recipients per message, as servers do: every address
// goes into the box and into the envelope, and the box says how many the message reached, naming those it did not
// with the server's words.
class TestSelectionMail : public QObject {
    Q_OBJECT

private slots:
    void everyAddressOfTheSelectionGoesOut_data() {
        QTest::addColumn<QStringList>("reject");
        QTest::addColumn<QStringList>("defer");
        QTest::addColumn<QString>("stored"); // the e-mail value stored for klant 42; empty: its own address
        QTest::addColumn<int>("maxMessages");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("picture");
        QTest::newRow("all taken, 100 per message")
            << QStringList() << QStringList() << QString() << 0 << kAddresses << "frmMail_selectie.png";
        QTest::newRow("refused, and a stored list of two")
            << QStringList{customer(17), customer(9999)} << QStringList{customer(5000)}
            << "klant00042@voorbeeld.nl, inkoop@voorbeeld.nl" << 0 << kAddresses - 4
            << "frmMail_selectie_geweigerd.png";
        QTest::newRow("the server stops after 4 messages")
            << QStringList() << QStringList() << QString() << 4 << 400 << "frmMail_selectie_gestopt.png";
    }
    void everyAddressOfTheSelectionGoesOut() {
        QFETCH(QStringList, reject);
        QFETCH(QStringList, defer);
        QFETCH(QString, stored);
        QFETCH(int, maxMessages);
        QFETCH(int, sent);
        QFETCH(QString, picture);
        MailPeer::Options options = MailPeer::refusing(reject, defer, 0);
        options.maxMessages = maxMessages;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));

        SelectionBook book;
        QVERIFY(book.db().executeNative(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO tblAdres(AdresID,Adresnaam,Postadres,Postcode,Plaats,Land,Email) "
                           "SELECT 100000000 + i, 'Klant ' || i, 'Dorpsstraat ' || i, '3941 JK', 'Doorn', "
                           "'Nederland', printf('klant%05d@voorbeeld.nl', i) FROM n")
                .arg(kAddresses)));
        if (!stored.isEmpty())
            QVERIFY(book.db().execute("UPDATE tblAdres SET Email=? WHERE AdresID=100000042", {stored}));
        MailAccountRows::keep({QStringLiteral("Server=127.0.0.1:%1").arg(peer.smtpPort()), "From=info@jansen-bv.nl",
                               "FromName=Jansen & Zonen B.V."});
        frmSelectie* selection = book.open();
        QVERIFY(selection);
        chooseField(selection, "tblAdres.Plaats");
        QTest::keyClicks(selection->txtInput->txtInput(), "Doorn");
        QTest::mouseClick(selection->cmdAddCriteria, Qt::LeftButton);
        QTRY_VERIFY(selection->ZirbFlexPager1->isVisible());

        // The mail window really shows, modally: what follows runs inside its loop, as the user would.
        ShowSeam::setRecording(false);
        // The result box too, as the user reads it.
        bool boxPictured = false;
        BoxAnswer answer({"OK"}, [&] {
            if (!boxPictured)
                boxPictured =
                    saveScreenshot(QApplication::activeModalWidget(), QString(picture).replace(".png", "_melding.png"));
            return true;
        });
        MailSeen seen;
        bool clicked = false;
        QTimer driver;
        driver.setInterval(20);
        connect(&driver, &QTimer::timeout, this, [&] {
            auto* mail = qobject_cast<frmMail*>(Forms::find("frmMail"));
            if (!mail || !mail->isVisible() || QApplication::activeModalWidget() != mail)
                return;
            if (!clicked) {
                seen.bcc = mail->txtBcc->text();
                clicked = true;
                QTest::mouseClick(mail->cmdSend, Qt::LeftButton);
                return;
            }
            if (!answer.done() || !mail->cmdSend->isEnabled())
                return;
            seen.status = itemTexts(mail->lstStatus);
            seen.boxes = answer.answered();
            saveScreenshot(mail, picture);
            seen.closed = true;
            driver.stop();
            QTest::mouseClick(mail->cmdClose, Qt::LeftButton);
        });
        driver.start();
        QTest::mouseClick(selection->cmdMail, Qt::LeftButton);
        QVERIFY(seen.closed);

        const QStringList bcc = seen.bcc.split(';');
        QCOMPARE(bcc.size(), kAddresses);
        QVERIFY(bcc.contains(stored.isEmpty() ? customer(42) : stored));
        // Those not sent, in the order the result names them: the value that is no address, those the server
        // refused, and those it no longer took.
        QStringList notSent;
        if (!stored.isEmpty())
            notSent << stored + " (geen geldig e-mailadres)";
        for (const QString& address : bcc) {
            if (reject.contains(address))
                notSent << address + " (550 5.1.1 Mailbox unavailable)";
            if (defer.contains(address))
                notSent << address + " (450 4.2.1 Mailbox busy, try again later)";
        }
        if (maxMessages > 0) {
            for (const QString& address : bcc.mid(sent))
                notSent << address + " (De server weigert: 421 4.3.2 System not accepting network messages)";
        }
        QStringList reached;
        for (const QJsonObject& m : peer.messages()) {
            QVERIFY(m["rcpt_tos"].toArray().size() <= 100);
            for (const QJsonValue& address : m["rcpt_tos"].toArray())
                reached << address.toString();
        }
        QCOMPARE(reached.size(), sent);
        QCOMPARE(QSet<QString>(reached.cbegin(), reached.cend()).size(), sent);
        for (const QString& line : notSent)
            QVERIFY(!reached.contains(line.section(" (", 0, 0)));
        QVERIFY2(peer.rcptCommands() <= qsizetype(1.1 * kAddresses), qPrintable(QString::number(peer.rcptCommands())));

        QCOMPARE(seen.boxes.size(), 1);
        if (notSent.isEmpty()) {
            QCOMPARE(seen.boxes.first(), QStringLiteral("Bericht verzonden."));
            return;
        }
        QStringList lines{QStringLiteral("Bericht verzonden aan %1 van %2 ontvanger(s).").arg(sent).arg(kAddresses),
                          QStringLiteral("Niet verzonden aan:")};
        lines << notSent.mid(0, 15);
        if (notSent.size() > 15)
            lines << "..."
                  << "De volledige lijst staat onder Status.";
        QCOMPARE(seen.boxes.first(), lines.join("\r\n"));
        // The status list names each of them.
        QStringList statusLines;
        for (const QString& line : notSent)
            statusLines << "Niet verzonden aan: " + line;
        QCOMPARE(seen.status.filter(QRegularExpression("^Niet verzonden aan: ")), statusLines);
    }
};

QUORVEL_TEST_MAIN(TestSelectionMail)
#include "tst_selectionmail.moc"
