#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/db/Connection.h"
#include "shared/TestMain.h"
#include "support/PrivateDisplay.h"
#include "support/ProgramRun.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#endif

// The main window's close box on a real X server while another window holds the program modal: the settings, the
// mail window, or the question "Wilt u afsluiten?" that the close box itself asked. The window system sends the
// close request to the main window, which that window may not answer; the open window comes forward over it, to be
// answered first, and nothing else happens: no second question, no quit.
class TestCloseBoxBehind : public QObject {
    Q_OBJECT

    // The lines of the walk's log that start so.
    static QStringList noted(const QString& log, const QString& start) {
        QStringList lines;
        for (const QString& line : ProgramRun::readAll(log).split(u'\n'))
            if (line.startsWith(start))
                lines << line;
        return lines;
    }

    // The X window a line names in its field of that number: "main <window>", "modal <name> <window> ...".
    static quint32 windowIn(const QString& line, int field) { return line.section(u' ', field, field).toUInt(); }

private slots:
    void theCloseBoxBringsTheOpenWindowForward_data() {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("modal");
        QTest::newRow("Instellingen") << "Instellingen"
                                      << "modal frmConfig ";
        QTest::newRow("Mail") << "Mail"
                              << "modal frmMail ";
        QTest::newRow("Wilt u afsluiten?") << ""
                                           << "modal box ";
    }
    void theCloseBoxBringsTheOpenWindowForward() {
        QFETCH(QString, opening);
        QFETCH(QString, modal);
        // Built beside the tests; the walk is loaded into the program by Qt as a generic plug-in.
        const QString plugins = qEnvironmentVariable("QUORVEL_WALK_PLUGINS");
        QVERIFY2(QFileInfo(plugins + "/generic").isDir(), "QUORVEL_WALK_PLUGINS names no folder of the walk plug-in");
        PrivateDisplay display;
        QVERIFY2(display.error().isEmpty(), qPrintable(display.error()));

        QTemporaryDir root;
        ProgramRun run(root.path());
        run.presetSettings({{"settings", "DisableLiveUpdate", "True"}});
        run.presetAddressBook("PRIVE");
        {
            Connection book;
            QVERIFY(book.open(run.documents() + "Adresboek.db3"));
            QVERIFY(book.execute(
                "INSERT INTO tblAdres(AdresID,Adresnaam,Email)VALUES(?,?,?)",
                {qint64(100000001), QString("Bakkerij De Wandelaar"), QString("inkoop@bakkerij-dewandelaar.nl")}));
        }
        const QString walkLog = root.filePath("walk.log");
        run.setDisplay(display.name());
        run.setEnvironment("QT_PLUGIN_PATH", plugins);
        run.setEnvironment("QT_QPA_GENERIC_PLUGINS", "quorvelclosewalk");
        run.setEnvironment("QUORVEL_WALK_LOG", walkLog);
        run.setEnvironment("QUORVEL_CLOSEWALK", opening);
        WatchedProcess* program = run.start();
        auto whatHappened = [&] { return "\nWalk:\n" + ProgramRun::readAll(walkLog) + program->howItEnded(); };

        QTRY_VERIFY_WHILE_RUNNING(!noted(walkLog, "main ").isEmpty(), kProgramStepLimitMs, program);
        const quint32 main = windowIn(noted(walkLog, "main ").first(), 1);
        if (opening.isEmpty())
            display.askToClose(main);
        QTRY_VERIFY_WHILE_RUNNING(!noted(walkLog, "modal ").isEmpty(), kProgramStepLimitMs, program);
        const QString shown = noted(walkLog, "modal ").first();
        QVERIFY2(shown.startsWith(modal), qPrintable(shown + whatHappened()));
        if (opening.isEmpty())
            QCOMPARE(shown.section(u' ', 3), QString("Wilt u afsluiten?"));
        const quint32 open = windowIn(shown, 2);

        // The user brings the main window to the front and clicks its close box.
        display.raise(main);
        QVERIFY2(display.isAbove(main, open), "the test could not lay the main window over the open window");
        display.askToClose(main);
        const QString whyNot = WatchedProcess::waitFor(
            {program}, [&] { return display.isAbove(open, main); }, "the open window over the main window");
        QVERIFY2(whyNot.isEmpty(),
                 qPrintable("the main window's close box left " + shown + " under it: " + whyNot + whatHappened()));

        // Esc, typed where the keyboard is, reaches the window that came forward and closes it; it was the only one.
        const QString keyed = display.xdotool({"key", "Escape"});
        QVERIFY2(keyed.isEmpty(), qPrintable(keyed));
        QTRY_VERIFY_WHILE_RUNNING(noted(walkLog, "modal ").contains("modal none"), kProgramStepLimitMs, program);
        QCOMPARE(noted(walkLog, "modal "), (QStringList{shown, "modal none"}));
        QVERIFY(display.isShown(main));

        // The program runs on, and ends with the desktop session.
        QCOMPARE(program->state(), QProcess::Running);
        ::kill(program->processId(), SIGTERM);
        QVERIFY_ENDS(program, kProgramStepLimitMs);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestCloseBoxBehind)
#include "tst_closeboxbehind.moc"
