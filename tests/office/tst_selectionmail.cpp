#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbFlexPager.h"
#include "controls/ZirbText.h"
#include "framework/Forms.h"
#include "mainwindow/frmSelectie.h"
#include "mainwindow/support/SelectionBook.h"
#include "office/frmMail.h"
#include "platform/db/Connection.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/support/MailPeer.h"
#include "records/support/BoxAnswer.h"
#include "shared/CardParts.h"
#include "shared/ListTexts.h"
#include "shared/LoadedList.h"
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
#include <algorithm>
#endif

using CardParts::part;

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

// A group of the result box as the mail window words it: its heading with the count, the first five lines, "..."
// past those.
QStringList boxGroup(const QString& heading, const QStringList& lines) {
    if (lines.isEmpty())
        return {};
    QStringList group{QString(), heading.arg(lines.size())};
    group << lines.mid(0, 5);
    if (lines.size() > 5)
        group << "...";
    return group;
}

} // namespace

// A selection's e-mail to ten thousand addresses, from the selection window through the mail window, shown modally
// as in use, to a real SMTP server on loopback that takes 100 recipients per message, as servers do: every address
// of the stored values goes into the box and into the envelope, and the box says how many the message reached, then
// what stopped or limited the mailing, then who did not surely get it, group by group.
class TestSelectionMail : public QObject {
    Q_OBJECT

private slots:
    void everyAddressOfTheSelectionGoesOut_data() {
        QTest::addColumn<QStringList>("reject");
        QTest::addColumn<QStringList>("stored"); // "<klant>=<value>": the e-mail values stored in place of their own
        QTest::addColumn<int>("maxMessages");
        QTest::addColumn<int>("droppedMessage");
        QTest::addColumn<QString>("stopped"); // the box's first line when the mailing stopped early
        QTest::addColumn<QString>("picture");
        QTest::newRow("all taken, 100 per message")
            << QStringList() << QStringList() << 0 << 0 << QString() << "frmMail_selectie.png";
        QTest::newRow("refused, and stored values with lists and brackets")
            << QStringList{customer(17), customer(9999)}
            << QStringList{"42=klant00042@voorbeeld.nl, inkoop@voorbeeld.nl", "50=<klant00050@voorbeeld.nl>",
                           "77=piet pietersen", "78=klant00078@voorbeeld.nl;"}
            << 0 << 0 << QString() << "frmMail_selectie_geweigerd.png";
        QTest::newRow("the server stops after 4 messages")
            << QStringList() << QStringList() << 4 << 0
            << "Het verzenden is gestopt: De server weigert: 421 4.3.2 System not accepting network messages (ook na "
               "4 nieuwe pogingen)."
            << "frmMail_selectie_gestopt.png";
        // One person on three cards, in three spellings: one mail.
        QTest::newRow("three spellings of one address")
            << QStringList() << QStringList{"43=KLANT00042@Voorbeeld.NL", "44=Klant00042@voorbeeld.nl"} << 0 << 0
            << QString() << "frmMail_selectie_spellingen.png";
        QTest::newRow("the connection dropped after the 37th message")
            << QStringList() << QStringList{"77=piet pietersen"} << 0 << 37 << QString()
            << "frmMail_selectie_verbinding.png";
    }
    void everyAddressOfTheSelectionGoesOut() {
        QFETCH(QStringList, reject);
        QFETCH(QStringList, stored);
        QFETCH(int, maxMessages);
        QFETCH(int, droppedMessage);
        QFETCH(QString, stopped);
        QFETCH(QString, picture);
        MailPeer::Options options = MailPeer::refusing(reject, {}, 0);
        options.maxMessages = maxMessages;
        options.dropAfterData = droppedMessage;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));

        SelectionBook book;
        QVERIFY(book.db().executeNative(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO tblAdres(AdresID,Adresnaam,Postadres,Postcode,Plaats,Land,Email) "
                           "SELECT 100000000 + i, 'Klant ' || i, 'Dorpsstraat ' || i, '3941 JK', 'Doorn', "
                           "'Nederland', printf('klant%05d@voorbeeld.nl', i) FROM n")
                .arg(kAddresses)));
        // The recipients as the stored values hold them, and the values that hold no address.
        QStringList expectedBcc;
        for (int i = 1; i <= kAddresses; ++i)
            expectedBcc << customer(i);
        QStringList skipped;
        for (const QString& row : stored) {
            const int id = row.section('=', 0, 0).toInt();
            const QString value = row.section('=', 1);
            QVERIFY(book.db().execute("UPDATE tblAdres SET Email=? WHERE AdresID=?", {value, 100000000 + id}));
            const qsizetype at = expectedBcc.indexOf(customer(id));
            expectedBcc.removeAt(at);
            QStringList parts = AddressesInValue(value);
            // A mailbox listed already, in any capitals, is not listed again.
            parts.removeIf([&](const QString& part) {
                return std::any_of(expectedBcc.cbegin(), expectedBcc.cend(),
                                   [&](const QString& listed) { return MailboxKey(listed) == MailboxKey(part); });
            });
            for (qsizetype k = 0; k < parts.size(); ++k)
                expectedBcc.insert(at + k, parts.at(k));
            if (!parts.isEmpty() && !parts.first().contains('@'))
                skipped << parts.first();
        }
        MailAccountRows::keep({QStringLiteral("Server=127.0.0.1:%1").arg(peer.smtpPort()), "From=info@jansen-bv.nl",
                               "FromName=Jansen & Zonen B.V."});
        frmSelectie* selection = book.open();
        QVERIFY(selection);
        chooseField(selection, "tblAdres.Plaats");
        QTest::keyClicks(part<ZirbText>(selection, "txtInput")->txtInput(), "Doorn");
        QTest::mouseClick(part<ZirbButton>(selection, "cmdAddCriteria"), Qt::LeftButton);
        QVERIFY(listsLoaded());
        QTRY_VERIFY(part<ZirbFlexPager>(selection, "ZirbFlexPager1")->isVisible());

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
                seen.bcc = part<ZirbText>(mail, "txtBcc")->text();
                clicked = true;
                QTest::mouseClick(part<ZirbButton>(mail, "cmdSend"), Qt::LeftButton);
                return;
            }
            if (!answer.done() || !part<ZirbButton>(mail, "cmdSend")->isEnabled())
                return;
            seen.status = itemTexts(part<QListWidget>(mail, "lstStatus"));
            seen.boxes = answer.answered();
            saveScreenshot(mail, picture);
            seen.closed = true;
            driver.stop();
            QTest::mouseClick(part<ZirbButton>(mail, "cmdClose"), Qt::LeftButton);
        });
        driver.start();
        QTest::mouseClick(part<ZirbButton>(selection, "cmdMail"), Qt::LeftButton);
        QVERIFY(seen.closed);

        // In the result's order, which is the list's.
        const QStringList bcc = seen.bcc.split(';');
        QStringList sortedBcc = bcc;
        sortedBcc.sort();
        expectedBcc.sort();
        QCOMPARE(sortedBcc, expectedBcc);
        const QList<QJsonObject> messages = peer.messages();
        QStringList reached;
        for (const QJsonObject& m : messages) {
            QVERIFY(m["rcpt_tos"].toArray().size() <= 100);
            for (const QJsonValue& address : m["rcpt_tos"].toArray())
                reached << address.toString();
        }
        // Each mailbox once, as mail servers compare addresses.
        QSet<QString> mailboxes;
        for (const QString& address : reached)
            mailboxes.insert(MailboxKey(address));
        QCOMPARE(mailboxes.size(), reached.size());
        const QSet<QString> reachedOnce(reached.cbegin(), reached.cend());
        QVERIFY2(peer.rcptCommands() <= qsizetype(1.1 * bcc.size()), qPrintable(QString::number(peer.rcptCommands())));

        // Who did not surely get it, group by group, in the order the box names them.
        QStringList uncertain;
        if (droppedMessage > 0) {
            for (const QJsonValue& address : messages.value(droppedMessage - 1)["rcpt_tos"].toArray())
                uncertain << address.toString();
            QCOMPARE(uncertain.size(), 100);
        }
        QStringList refused;
        QStringList notSent;
        for (const QString& address : bcc) {
            if (reject.contains(address))
                refused << address + " (550 5.1.1 Mailbox unavailable)";
            else if (!reachedOnce.contains(address) && !skipped.contains(address))
                notSent << address;
        }
        const qsizetype sent = reached.size() - uncertain.size();
        QCOMPARE(sent + uncertain.size() + refused.size() + notSent.size() + skipped.size(), bcc.size());
        if (maxMessages > 0)
            QCOMPARE(sent, 100 * maxMessages);

        QCOMPARE(seen.boxes.size(), 1);
        if (sent == bcc.size()) {
            QCOMPARE(seen.boxes.first(), QStringLiteral("Bericht verzonden."));
            return;
        }
        QStringList lines;
        if (!stopped.isEmpty())
            lines << stopped;
        lines << QStringLiteral("Bericht verzonden aan %1 van %2 ontvanger(s).").arg(sent).arg(bcc.size());
        lines << boxGroup("Mogelijk verzonden aan %1 ontvanger(s): de server bevestigde de ontvangst niet; het bericht "
                          "is hun niet nog eens gestuurd:",
                          uncertain)
              << boxGroup("Niet verzonden aan %1 ontvanger(s):", notSent)
              << boxGroup("Geweigerd door de server, %1 ontvanger(s):", refused)
              << boxGroup("Geen geldig e-mailadres, %1 waarde(n) overgeslagen:", skipped);
        if (lines.contains("..."))
            lines << QString() << "De volledige lijsten staan onder Status.";
        QCOMPARE(seen.boxes.first(), lines.join("\r\n"));
        // The status list names each of them.
        const auto statusLines = [](const QString& label, const QStringList& entries) {
            QStringList out;
            for (const QString& entry : entries)
                out << label + ": " + entry;
            return out;
        };
        QCOMPARE(seen.status.filter(QRegularExpression("^(Mogelijk verzonden aan|Niet verzonden aan|Geweigerd door de "
                                                       "server|Geen geldig e-mailadres): ")),
                 statusLines("Mogelijk verzonden aan", uncertain) + statusLines("Niet verzonden aan", notSent) +
                     statusLines("Geweigerd door de server", refused) +
                     statusLines("Geen geldig e-mailadres", skipped));
    }
};

QUORVEL_TEST_MAIN(TestSelectionMail)
#include "tst_selectionmail.moc"
