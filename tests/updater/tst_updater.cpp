#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/crypto/UpdateSignature.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"
#include "shared/WatchedProcess.h"
#include "updater/CheckedUpdate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>
#include <unistd.h>
#endif

namespace {
// The message expected for every signature fault: another key, no signature or bytes changed after
// signing.
const QString kNotSigned = "De update is niet geïnstalleerd: de handtekening klopt niet.";

// A program folder with the real updater and a stand-in "Quorvel2" that notes its starts, and a home folder
// whose settings store names the key updates must be signed for. The updater's boxes are noted in the same log
// as the starts, so that their order shows.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString& updaterName = "Updater_Quorvel2", const QString& name = "Programma")
        : folder(root.filePath(name + "/")), home(root.filePath("home/")), updater(folder + updaterName) {
        QDir().mkpath(folder);
        QDir().mkpath(home + "run");
        // start() makes this folder XDG_RUNTIME_DIR, and Qt expects such a folder to be the
        // owner's alone.
        QFile::setPermissions(home + "run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::copy(qEnvironmentVariable("QUORVEL_UPDATER"), updater);
        QFile::copy(qEnvironmentVariable("QUORVEL_RECORDING_PROGRAM"), folder + "Quorvel2");
        // Each folder gets its own key pair; the public key goes into the settings store as text
        // under section settings, key UpdatePublicKey.
        key = UpdateSignature::newKeyPair();
        const QString store = home + "Documents/Quorvel/Settings.db3";
        QDir().mkpath(home + "Documents/Quorvel");
        Connection settings;
        settings.open(store, Connection::OpenMode::CreateIfMissing);
        settings.execute("CREATE TABLE IniSettings([SectionName] nvarchar(255) NULL, [KeyValue] nvarchar(255) NULL, "
                         "[Values] nvarchar(255) NULL)");
        settings.execute("INSERT INTO IniSettings (SectionName, KeyValue, [Values]) VALUES ('settings', "
                         "'UpdatePublicKey', ?)",
                         {UpdateSignature::keyText(key.publicKey)});
    }

    // An update script that notes whether the program still ran, then ends with the exit code; signed for the
    // version with the given key (the folder's own when empty), or left unsigned.
    void putUpdate(int exitCode, const QByteArray& signingKey = QByteArray(), bool signedAtAll = true,
                   const QString& version = "3.16") {
        const QByteArray script = QString("#!/bin/sh\nif [ -e running ]; then echo update-while-running; else echo "
                                          "update; fi >> starts.log\nexit %1\n")
                                      .arg(exitCode)
                                      .toUtf8();
        write(folder + "Update_Quorvel2", script);
        QFile::setPermissions(folder + "Update_Quorvel2", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The signature covers the version and the exact script bytes; an empty signingKey means
        // the folder's own secret key, and an unsigned update has no .sig file at all.
        if (signedAtAll)
            write(folder + "Update_Quorvel2.sig",
                  UpdateSignature::sign(version, script, signingKey.isEmpty() ? key.secretKey : signingKey));
    }

    // The program, staying until it is ended; runs() once it is under way.
    WatchedProcess* startProgram() { return start(folder + "Quorvel2", {{"QUORVEL_TEST_LINGER", "1"}}); }
    bool runs() const { return QFile::exists(folder + "running"); }
    // A parentPid of 0 hands the updater no process id; start() removes any inherited
    // QUORVEL_PARENT_PID, so only this one counts.
    WatchedProcess* startUpdater(qint64 parentPid = 0, QList<QPair<QString, QString>> env = {}) {
        if (parentPid)
            env.append({"QUORVEL_PARENT_PID", QString::number(parentPid)});
        return start(updater, env);
    }

    QStringList starts() const {
        QFile log(folder + "starts.log");
        if (!log.open(QIODevice::ReadOnly))
            return {};
        // SkipEmptyParts drops the empty piece after the final newline; a missing log gives an
        // empty list.
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QString restartLine() const { return "start args=0 cwd=" + QDir::cleanPath(folder) + " parent=-"; }
    // A box of the updater as the log notes it: title, text and buttons (OK only).
    static QString box(const QString& text) { return "Updater_Quorvel2\t" + text + "\t0"; }
    // Boxes are the only tab-separated lines in the log.
    QStringList messages() const { return starts().filter("\t"); }
    // Update files sorted by name, so that a failed update shows as its renamed .failed file
    // alone.
    QStringList updateFiles() const { return QDir(folder).entryList({"Update_*"}, QDir::Files, QDir::Name); }

    // True when the process holds a pidfd, seen in /proc as a link to anon_inode:[pidfd]; readlink
    // writes no terminating NUL, so the buffer starts zeroed and one byte is kept free.
    static bool holdsProcessDescriptor(qint64 pid) {
        const QDir fds(QString("/proc/%1/fd").arg(pid));
        for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
            char target[256] = {};
            if (::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target - 1) > 0 &&
                QByteArray(target) == "anon_inode:[pidfd]")
                return true;
        }
        return false;
    }
    // Asks the process to end with SIGTERM, then waits up to ten seconds.
    static void end(WatchedProcess* p) {
        ::kill(pid_t(p->processId()), SIGTERM);
        QVERIFY_ENDS(p, 10000);
    }

    // Must stay the first member declared: folder, home and updater are built from it in the
    // initializer list, which runs in declaration order.
    QTemporaryDir root;
    QString folder;
    QString home;
    QString updater;
    UpdateSignature::KeyPair key;

    // Opening WriteOnly replaces any earlier content; a failed open fails the test and returns
    // from this helper only.
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private:
    // Each process writes its errors to its own errors.N.log, numbered in start order.
    WatchedProcess* start(const QString& program, const QList<QPair<QString, QString>>& extra) {
        auto p = std::make_unique<WatchedProcess>(QFileInfo(program).fileName(),
                                                  home + QString("errors.%1.log").arg(processes.size() + 1));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removed so that only the process id a test passes reaches the updater.
        env.remove("QUORVEL_PARENT_PID");
        env.insert("HOME", home);
        env.insert("XDG_CONFIG_HOME", home + ".config");
        env.insert("XDG_RUNTIME_DIR", home + "run");
        // Offscreen, so no display is needed for the updater's boxes.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Boxes are noted in the same log as the starts, which makes their order against the
        // update and the restart visible.
        env.insert("QUORVEL_MESSAGE_LOG", folder + "starts.log");
        // Extra variables come last, so they override the ones above.
        for (const auto& [name, value] : extra)
            env.insert(name, value);
        p->setProcessEnvironment(env);
        // The processes start in the home folder, so a restart line showing the program folder as
        // its working directory comes from the updater itself.
        p->setWorkingDirectory(home);
        p->start(program, {});
        p->waitForStarted(10000);
        processes.push_back(std::move(p));
        return processes.back().get();
    }
    // The folder owns every process it starts.
    std::vector<std::unique_ptr<WatchedProcess>> processes;
};
} // namespace

class TestUpdater : public QObject {
    Q_OBJECT

private slots:
    void updateRunsOnceTheProgramHasEndedThenTheRestart() {
        ProgramFolder f;
        f.putUpdate(0);
        WatchedProcess* program = f.startProgram();
        QTRY_VERIFY_WHILE_RUNNING(f.runs(), 15000, program);
        WatchedProcess* updater = f.startUpdater(program->processId());
        // The updater waits on the program's process descriptor, not by looking again and again.
        QTRY_VERIFY_WHILE_RUNNING(ProgramFolder::holdsProcessDescriptor(updater->processId()), 15000, updater, program);
        // Only the program's own start is logged: the update has not run while the program runs.
        QCOMPARE(f.starts().size(), 1);
        ProgramFolder::end(program);
        QVERIFY_ENDS(updater, 15000);
        QCOMPARE(updater->exitCode(), 0);
        // Four lines: the program's start, its end, the update (not update-while-running) and the
        // restart.
        QTRY_COMPARE(f.starts().size(), 4);
        QCOMPARE(f.starts().mid(1), (QStringList{"ended", "update", f.restartLine()}));
        // A successful update leaves no Update_ file behind, its signature included.
        QVERIFY(f.updateFiles().isEmpty());
        QVERIFY(f.messages().isEmpty());
    }

    void withoutUpdateOnlyTheRestart() {
        ProgramFolder f;
        WatchedProcess* updater = f.startUpdater();
        QVERIFY_ENDS(updater, 15000);
        QTRY_COMPARE(f.starts(), QStringList{f.restartLine()});
        QVERIFY(f.messages().isEmpty());
    }

    // Refused updates are deleted unrun, and the user reads why before the program comes back.
    void aRefusedUpdateIsDeletedUnrunAndReported_data() {
        // "key", "missing" and "changed" spoil the signature; a version string signs the update
        // for that version, which is checked against the installed 3.15 named in the messages.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("told");
        QTest::newRow("signed by another key") << "key" << kNotSigned;
        QTest::newRow("no signature") << "missing" << kNotSigned;
        QTest::newRow("bytes changed after signing") << "changed" << kNotSigned;
        QTest::newRow("signed for the installed version")
            << "3.15"
            << "De update is niet geïnstalleerd: versie 3.15 is niet nieuwer dan de geïnstalleerde versie 3.15.";
        QTest::newRow("signed for an older version")
            << "3.14"
            << "De update is niet geïnstalleerd: versie 3.14 is niet nieuwer dan de geïnstalleerde versie 3.15.";
    }
    void aRefusedUpdateIsDeletedUnrunAndReported() {
        QFETCH(QString, fault);
        QFETCH(QString, told);
        ProgramFolder f;
        const bool older = fault.startsWith("3.");
        // A fresh unrelated key stands for another key, and "missing" writes no .sig at all.
        f.putUpdate(0, fault == "key" ? UpdateSignature::newKeyPair().secretKey : QByteArray(), fault != "missing",
                    older ? fault : QString("3.16"));
        // Appended after signing, so the bytes no longer match; had the script run, it would
        // create gekaapt.
        if (fault == "changed") {
            QFile update(f.folder + "Update_Quorvel2");
            QVERIFY(update.open(QIODevice::Append));
            update.write("touch gekaapt\n");
        }
        WatchedProcess* updater = f.startUpdater();
        QVERIFY_ENDS(updater, 15000);
        // A box and then the restart, with no update line: the script never ran.
        QTRY_COMPARE(f.starts(), (QStringList{ProgramFolder::box(told), f.restartLine()}));
        QVERIFY(f.updateFiles().isEmpty());
        QVERIFY(!QFile::exists(f.folder + "gekaapt"));
    }

    void aFailedUpdateIsReportedBeforeTheRestartAndNeverRunAgain() {
        ProgramFolder f;
        // Exit code 3 makes the update fail.
        f.putUpdate(3);
        WatchedProcess* updater = f.startUpdater();
        QVERIFY_ENDS(updater, 15000);
        QTRY_COMPARE(f.starts(),
                     (QStringList{"update",
                                  ProgramFolder::box("De update is mislukt: Update_Quorvel2 is geëindigd met "
                                                     "afsluitcode 3."),
                                  f.restartLine()}));
        // The failed update stays, renamed to .failed, so it is not found as an update again.
        QCOMPARE(f.updateFiles(), QStringList{"Update_Quorvel2.failed"});

        WatchedProcess* again = f.startUpdater();
        QVERIFY_ENDS(again, 15000);
        // The second run adds only a restart line: update, box, restart, restart.
        QTRY_COMPARE(f.starts().size(), 4);
        QCOMPARE(f.starts().last(), f.restartLine());
        QCOMPARE(f.updateFiles(), QStringList{"Update_Quorvel2.failed"});
    }

    // What runs is the copy that was checked: the file in the program folder may change after the check.
    void aFileSwappedAfterItsCheckIsNotRun() {
        ProgramFolder f;
        f.putUpdate(0);
        const QString update = f.folder + "Update_Quorvel2";
        {
            // The installed version is given as 3.15, so an update signed for 3.16 is Ready.
            const CheckedUpdate checked(update, update + ".sig", f.key.publicKey, 3.15, f.folder);
            QCOMPARE(checked.verdict(), CheckedUpdate::Verdict::Ready);
            QCOMPARE(checked.signedVersion(), QString("3.16"));
            // Replaces the checked file before the run; run() must still execute the bytes that
            // were checked.
            ProgramFolder::write(update, "#!/bin/sh\ntouch gekaapt\n");
            QVERIFY(checked.run(f.folder).succeeded());
        }
        // The checked script's line alone, and no gekaapt file.
        QCOMPARE(f.starts(), QStringList{"update"});
        QVERIFY(!QFile::exists(f.folder + "gekaapt"));
        // The private copy goes with the check.
        QCOMPARE(QDir(f.folder).entryList({".update-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
    }

    void aSecondUpdaterEndsAtOnce() {
        ProgramFolder f;
        WatchedProcess* program = f.startProgram();
        QTRY_VERIFY_WHILE_RUNNING(f.runs(), 15000, program);
        WatchedProcess* first = f.startUpdater(program->processId());
        QTRY_VERIFY_WHILE_RUNNING(ProgramFolder::holdsProcessDescriptor(first->processId()), 15000, first, program);
        WatchedProcess* second = f.startUpdater(program->processId());
        QVERIFY_ENDS(second, 15000);
        // The second updater ends with code 0 while the first still waits on the program.
        QCOMPARE(second->exitCode(), 0);
        QCOMPARE(first->state(), QProcess::Running);
        ProgramFolder::end(program);
        QVERIFY_ENDS(first, 15000);
        // The program's own start line is taken from the log itself; after it come the program's
        // end and one restart, from the first updater alone.
        QTRY_COMPARE(f.starts(), (QStringList{f.starts().first(), "ended", f.restartLine()}));
    }

    void anUpperCaseUpdaterWaitsForTheProgramItNames() {
        // The same test with the updater's file name in upper case.
        ProgramFolder f("UPDATER_QUORVEL2");
        f.putUpdate(0);
        WatchedProcess* program = f.startProgram();
        QTRY_VERIFY_WHILE_RUNNING(f.runs(), 15000, program);
        // No process id given: the updater finds the program in the process list, every half second.
        WatchedProcess* updater = f.startUpdater(
            0, {{"QUORVEL_UPDATER_FIRST_TICK_MS", "100"}, {"QT_LOGGING_RULES", "quorvel.updater.wait.debug=true"}});
        // Its first look and the next one found the program running.
        QTRY_VERIFY_WHILE_RUNNING(updater->errorOutput().count("The program still runs") >= 2, 15000, updater, program);
        QCOMPARE(f.starts().size(), 1);
        QCOMPARE(updater->state(), QProcess::Running);
        // In this mode the updater holds no pidfd.
        QVERIFY(!ProgramFolder::holdsProcessDescriptor(updater->processId()));
        ProgramFolder::end(program);
        QVERIFY_ENDS(updater, 15000);
        QTRY_COMPARE(f.starts().mid(1), (QStringList{"ended", "update", f.restartLine()}));
    }

    // Another copy of the program from the same folder (another session's on a shared computer) keeps running: the
    // updater waits for the copy that handed over only, whether that one is still running when it looks or has
    // already ended.
    void anotherCopyFromTheSameFolderIsNotWaitedFor_data() {
        QTest::addColumn<bool>("endedFirst");
        QTest::newRow("the copy that handed over ends later") << false;
        QTest::newRow("the copy that handed over ended before the first look") << true;
    }
    void anotherCopyFromTheSameFolderIsNotWaitedFor() {
        QFETCH(bool, endedFirst);
        ProgramFolder f;
        // Two copies of the program from the same folder; the second is the one that hands over to
        // the updater.
        WatchedProcess* other = f.startProgram();
        QTRY_VERIFY_WHILE_RUNNING(f.runs(), 15000, other);
        WatchedProcess* handing = f.startProgram();
        // Waits until both start lines are logged.
        QTRY_VERIFY_WHILE_RUNNING(f.starts().size() == 2, 15000, handing, other);
        // Kept before the copy may be ended, so it can still be handed to the updater.
        const qint64 handedOver = handing->processId();
        if (endedFirst)
            ProgramFolder::end(handing);
        WatchedProcess* updater = f.startUpdater(handedOver, {{"QUORVEL_UPDATER_FIRST_TICK_MS", "100"}});
        if (!endedFirst) {
            QTRY_VERIFY_WHILE_RUNNING(ProgramFolder::holdsProcessDescriptor(updater->processId()), 15000, updater,
                                      handing, other);
            ProgramFolder::end(handing);
        }
        QVERIFY_ENDS(updater, 15000);
        QTRY_COMPARE(f.starts().size(), 4);
        // After the two start lines come the end of the copy that handed over and the restart; no
        // update was put.
        QCOMPARE(f.starts().mid(2), (QStringList{"ended", f.restartLine()}));
        // The other copy is still running after the restart and is ended here.
        QCOMPARE(other->state(), QProcess::Running);
        ProgramFolder::end(other);
    }

    void aCopyInAnotherFolderIsNotWaitedFor() {
        ProgramFolder f;
        // A second folder named Elders; its program logs to its own starts.log.
        ProgramFolder elsewhere("Updater_Quorvel2", "Elders");
        WatchedProcess* other = elsewhere.startProgram();
        QTRY_VERIFY_WHILE_RUNNING(elsewhere.runs(), 15000, other);
        WatchedProcess* updater = f.startUpdater(other->processId());
        QVERIFY_ENDS(updater, 15000);
        // The program handed over runs from another folder, so the updater restarts at once and
        // this folder's log holds only the restart.
        QTRY_COMPARE(f.starts(), QStringList{f.restartLine()});
        QCOMPARE(other->state(), QProcess::Running);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestUpdater)
#include "tst_updater.moc"
