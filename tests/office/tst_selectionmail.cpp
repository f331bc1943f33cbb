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
// as in use, to a real SMTP server on loopback: every address goes into the box and into the envelope, and
// recipients the server refuses are named to the user.
class TestSelectionMail : public QObject {
    Q_OBJECT

private slots:
    void everyAddressOfTheSelectionGoesOut_data() {
        QTest::addColumn<QStringList>("reject");
        QTest::addColumn<QStringList>("defer");
        QTest::addColumn<int>("maxRecipients");
        QTest::addColumn<int>("messages");
        QTest::newRow("all taken") << QStringList() << QStringList() << 0 << 1;
        QTest::newRow("some refused, 3000 per message")
            << QStringList{customer(17), customer(9999)} << QStringList{customer(5000)} << 3000 << 4;
    }
    void everyAddressOfTheSelectionGoesOut() {
        QFETCH(QStringList, reject);
        QFETCH(QStringList, defer);
        QFETCH(int, maxRecipients);
        QFETCH(int, messages);
        MailPeer peer(MailPeer::refusing(reject, defer, maxRecipients));
        QVERIFY2(peer.start(), qPrintable(peer.error()));

        SelectionBook book;
        QVERIFY(book.db().executeNative(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO tblAdres(AdresID,Adresnaam,Postadres,Postcode,Plaats,Land,Email) "
                           "SELECT 100000000 + i, 'Klant ' || i, 'Dorpsstraat ' || i, '3941 JK', 'Doorn', "
                           "'Nederland', printf('klant%05d@voorbeeld.nl', i) FROM n")
                .arg(kAddresses)));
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
        BoxAnswer answer({"OK"});
        MailSeen seen;
        bool sent = false;
        QTimer driver;
        driver.setInterval(20);
        connect(&driver, &QTimer::timeout, this, [&] {
            auto* mail = qobject_cast<frmMail*>(Forms::find("frmMail"));
            if (!mail || !mail->isVisible() || QApplication::activeModalWidget() != mail)
                return;
            if (!sent) {
                seen.bcc = mail->txtBcc->text();
                sent = true;
                QTest::mouseClick(mail->cmdSend, Qt::LeftButton);
                return;
            }
            if (!answer.done() || !mail->cmdSend->isEnabled())
                return;
            seen.status = itemTexts(mail->lstStatus);
            seen.boxes = answer.answered();
            saveScreenshot(mail, reject.isEmpty() ? "frmMail_selectie.png" : "frmMail_selectie_geweigerd.png");
            seen.closed = true;
            driver.stop();
            QTest::mouseClick(mail->cmdClose, Qt::LeftButton);
        });
        driver.start();
        QTest::mouseClick(selection->cmdMail, Qt::LeftButton);
        QVERIFY(seen.closed);

        QStringList all;
        for (int i = 1; i <= kAddresses; ++i)
            all << customer(i);
        QCOMPARE(seen.bcc.size(), all.join(';').size());
        QCOMPARE(seen.bcc.split(';').size(), kAddresses);
        QStringList reached;
        for (const QJsonObject& m : peer.messages())
            for (const QJsonValue& address : m["rcpt_tos"].toArray())
                reached << address.toString();
        QCOMPARE(peer.messages().size(), messages);
        QStringList notSent;
        for (const QString& address : seen.bcc.split(';'))
            if (reject.contains(address) || defer.contains(address))
                notSent << address;
        QStringList expected = seen.bcc.split(';');
        for (const QString& address : notSent)
            expected.removeOne(address);
        QCOMPARE(reached, expected);

        QCOMPARE(seen.boxes.size(), 1);
        if (notSent.isEmpty()) {
            QCOMPARE(seen.boxes.first(), QStringLiteral("Bericht verzonden."));
            return;
        }
        QStringList lines{QStringLiteral("Bericht verzonden, maar niet aan deze 3 ontvanger(s):")};
        for (const QString& address : notSent)
            lines << address + (defer.contains(address) ? " (450 4.2.1 Mailbox busy, try again later)"
                                                        : " (550 5.1.1 Mailbox unavailable)");
        QCOMPARE(seen.boxes.first(), lines.join("\r\n"));
        // The status list names each of them as well.
        QStringList statusLines;
        for (const QString& line : lines.mid(1))
            statusLines << "Niet verzonden aan: " + line;
        QCOMPARE(seen.status.filter(QRegularExpression("^Niet verzonden aan: ")), statusLines);
    }
};

QUORVEL_TEST_MAIN(TestSelectionMail)
#include "tst_selectionmail.moc"
