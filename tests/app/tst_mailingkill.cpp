#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/db/Connection.h"
#include "platform/mail/support/MailPeer.h"
#include "platform/mail/support/MailerRun.h"
#include "shared/TestMain.h"
#include "support/ProgramRun.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#endif

using MailerRun::customers;
using MailerRun::reachedAddresses;

// The program killed (kill -9) in the middle of a mailing, with the server holding the message under way without
// having confirmed it, and started again: the start tells what the broken mailing did and names those the server may
// have had it for, offers to go on, and the send from there reaches the rest alone. The server counts who got how many
// copies. The program is walked through its windows as a user would (walker/MailWalk.cpp); its boxes take their
// default answers and are logged.
class TestMailingKill : public QObject {
    Q_OBJECT

private slots:
    void aKilledMailingGoesOnWithTheRestAfterTheStart() {
        const QString plugins = qEnvironmentVariable("QUORVEL_WALK_PLUGINS");
        QVERIFY2(QFileInfo(plugins + "/generic").isDir(), "QUORVEL_WALK_PLUGINS names no folder of the walk plug-in");
        // The server keeps the sixth message's data and falls silent on it: the program waits for the reply when it
        // is killed.
        MailPeer::Options options;
        options.hangAfterData = 6;
        MailPeer peer(options);
        QVERIFY2(peer.start(), qPrintable(peer.error()));

        QTemporaryDir root;
        ProgramRun run(root.path());
        run.presetSettings({{"settings", "DisableLiveUpdate", "True"},
                            {"SendMail", "Server", QString("127.0.0.1:%1").arg(peer.smtpPort())},
                            {"SendMail", "From", "info@jansen-bv.nl"},
                            {"SendMail", "FromName", "Jansen & Zonen B.V."}});
        run.presetAddressBook("PRIVE");
        const QString card = "inkoop@bakkerij-dewandelaar.nl";
        {
            Connection book;
            QVERIFY(book.open(run.documents() + "Adresboek.db3"));
            QVERIFY(book.execute("INSERT INTO tblAdres(AdresID,Adresnaam,Email)VALUES(?,?,?)",
                                 {qint64(100000001), QString("Bakkerij De Wandelaar"), card}));
        }
        const QStringList all = customers(3000);
        const QString bcc = root.filePath("bcc.txt");
        {
            QFile list(bcc);
            QVERIFY(list.open(QIODevice::WriteOnly));
            list.write(all.join(';').toUtf8());
        }
        const QString walkLog = root.filePath("walk.log");
        run.setEnvironment("QT_PLUGIN_PATH", plugins);
        run.setEnvironment("QT_QPA_GENERIC_PLUGINS", "quorvelmailwalk");
        run.setEnvironment("QUORVEL_WALK_LOG", walkLog);
        run.setEnvironment("QUORVEL_MAILWALK_BCC", bcc);
        run.setEnvironment("QUORVEL_MAILWALK", "first");

        WatchedProcess* first = run.start();
        QTRY_VERIFY_WHILE_RUNNING(peer.events().contains("SMTP SILENT after DATA"), kProgramStepLimitMs, first);
        ::kill(first->processId(), SIGKILL);
        QVERIFY_ENDS(first, kProgramStepLimitMs);
        const QList<QJsonObject> held = peer.messages();
        QCOMPARE(held.size(), 6);
        QStringList silent;
        for (const QJsonValue& address : held.at(5)["rcpt_tos"].toArray())
            silent << address.toString();
        QVERIFY(!silent.isEmpty());

        run.setEnvironment("QUORVEL_MAILWALK", "resume");
        WatchedProcess* second = run.start();
        QTRY_VERIFY_WHILE_RUNNING(ProgramRun::readAll(walkLog).contains("reached: send ended"), kProgramStepLimitMs,
                                  second);
        ::kill(second->processId(), SIGTERM);
        QVERIFY_ENDS(second, kProgramStepLimitMs);

        // Each recipient once at the server, those of the silent message included, which was not sent again.
        const QStringList reached = reachedAddresses(peer);
        const QSet<QString> once(reached.cbegin(), reached.cend());
        qInfo("Killed with the 6th message unconfirmed and started again: %lld delivered at the peer, %lld duplicates",
              qlonglong(once.size()), qlonglong(reached.size() - once.size()));
        QCOMPARE(reached.size() - once.size(), 0);
        QCOMPARE(once, QSet<QString>(all.cbegin(), all.cend()) + QSet<QString>{card});

        // The start told what the broken mailing did, and named those the server may have had it for.
        const QString boxes = run.messageLog();
        QVERIFY2(boxes.contains("Het verzenden van het bericht \"Nieuwsbrief voorjaar\" van "), qPrintable(boxes));
        QVERIFY2(boxes.contains(QString("Mogelijk verzonden aan %1 ontvanger(s): de server bevestigde de ontvangst "
                                        "niet; zij krijgen het niet opnieuw zonder dat u erom vraagt:\\r\\n%2")
                                    .arg(silent.size())
                                    .arg(silent.mid(0, 5).join("\\r\\n"))),
                 qPrintable(boxes));
        // The send from there asked, counted them, and went to the rest alone.
        QVERIFY2(boxes.contains(QString("%1 ontvanger(s) kregen het mogelijk al: de server bevestigde de ontvangst "
                                        "niet; zij krijgen het nu niet.")
                                    .arg(silent.size())),
                 qPrintable(boxes));
        QVERIFY2(boxes.contains("Bericht verzonden."), qPrintable(boxes));
        QVERIFY2(!boxes.contains("Error "), qPrintable(boxes));
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestMailingKill)
#include "tst_mailingkill.moc"
