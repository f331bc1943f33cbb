#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/db/Connection.h"
#include "shared/TestMain.h"
#include "support/ProgramRun.h"

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#endif

// The program walked from its start to its close through the windows that hand work to each other: the main list
// opens the card, the card saves through its navigator and opens an action card twice, the controls tell the
// navigator of an edit that is then undone, the card opens its record card. A call or property that misses the window
// it was meant for would show in the program's log, or leave its work undone.
class TestFullRun : public QObject {
    Q_OBJECT

private slots:
    void aWalkThroughTheWindowsMissesNoCall() {
        // Built beside the tests; the walk is loaded into the program by Qt as a generic plug-in.
        const QString plugins = qEnvironmentVariable("QUORVEL_WALK_PLUGINS");
        QVERIFY2(QFileInfo(plugins + "/generic").isDir(), "QUORVEL_WALK_PLUGINS names no folder of the walk plug-in");
        QTemporaryDir root;
        ProgramRun run(root.path());
        run.presetSettings({{"settings", "DisableLiveUpdate", "True"}});
        const QString walkLog = root.filePath("walk.log");
        run.setEnvironment("QT_PLUGIN_PATH", plugins);
        run.setEnvironment("QT_QPA_GENERIC_PLUGINS", "quorvelwalk");
        run.setEnvironment("QUORVEL_WALK_LOG", walkLog);
        run.setEnvironment("QT_MESSAGE_PATTERN", "%{category}: %{message}");
        const QDate firstDay = QDate::currentDate();
        WatchedProcess* p = run.start();
        const QString whyNot = WatchedProcess::waitFor(
            {p}, [&] { return ProgramRun::readAll(walkLog).contains("reached: record card shown"); }, "the walk's end");
        QVERIFY2(whyNot.isEmpty(), qPrintable(ProgramRun::readAll(walkLog) + whyNot + "\nBoxes:\n" + run.messageLog() +
                                              "\nWindows shown:\n" + run.shown()));
        // Closed as at the end of the desktop session: the user's own close asks first, and the box says no.
        ::kill(p->processId(), SIGTERM);
        QVERIFY_ENDS(p, kProgramStepLimitMs);
        const QString walk = ProgramRun::readAll(walkLog);

        const QString log = p->errorOutput();
        for (const char* miss : {"No such method", "QMetaObject::invokeMethod", "does not implement",
                                 "No window is registered", "no such property", "has no property"})
            QVERIFY2(!log.contains(miss, Qt::CaseInsensitive), qPrintable(miss + QStringLiteral(" in:\n") + log));
        QVERIFY2(!run.messageLog().contains(QRegularExpression("Error \\d")), qPrintable(run.messageLog()));

        // The typed phone number was recorded for undo as the box announced the edit, and undone.
        QVERIFY2(walk.contains("phone after undo: ''"), qPrintable(walk));
        QVERIFY2(walk.contains("action shown: Brood bestellen"), qPrintable(walk));
        Connection book;
        QVERIFY(book.open(run.documents() + "Adresboek.db3"));
        const qint64 address =
            book.scalar("SELECT AdresID FROM tblAdres WHERE Adresnaam = 'Bakkerij De Wandelaar'").toLong();
        QVERIFY(address > 0);
        // The card's own handler of its save button stamped the change date before the navigator wrote the row.
        const QString changed =
            book.scalar("SELECT substr(DatumWijziging, 1, 10) FROM tblAdres WHERE AdresID = ?", {address}).toString();
        QVERIFY2(changed == firstDay.toString(Qt::ISODate) || changed == QDate::currentDate().toString(Qt::ISODate),
                 qPrintable(changed));
        QCOMPARE(book.scalar("SELECT count(*) FROM tblBijzondereDagen WHERE AdresID = ? AND Omschrijving = ?",
                             {address, QStringLiteral("Brood bestellen")})
                     .toLong(),
                 1);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestFullRun)
#include "tst_fullrun.moc"
