/*
 * Starts the program once per data row on files that a Prepare function has set up, and checks how
 * start-up ends. Each row pairs a Prepare with an expected message, the file that message names
 * and its button flags. startUp builds a Case, runs the Prepare, hashes the files and starts the
 * program. With no message, it waits for mdiMain, sends SIGTERM and checks the exit code, the
 * schema version and the stored window placement. Otherwise it expects exit code kStartUpFailed,
 * exactly one logged message line, no main window and unchanged files.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/SchemaVersion.h"
#include "core/mdlMeldingen.h"
#include "framework/mdlMain.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"
#include "support/ProgramRun.h"
#include "support/TestMounts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <csignal>
#include <unistd.h>
#endif

namespace {
QString templateFile() {
    return qEnvironmentVariable("QUORVEL_BIN_DIR") + QStringLiteral("/AdresboekTemplate.db3");
}

// One start of the program on files a row prepares.
struct Case {
    QTemporaryDir home;
    // home is declared first, so home.path() is valid when run is built. Members are destroyed in
    // reverse order, so mounts goes before run and home.
    ProgramRun run{home.path()};
    TestMounts mounts;
    QString value; // the row's version text or placement

    // documents() is joined without a separator, so it must end in one. The rows expect these
    // paths to equal home plus "Documents/Quorvel/…".
    QString settings() const { return run.documents() + QStringLiteral("Settings.db3"); }
    QString addressBook() const { return run.documents() + QStringLiteral("Adresboek.db3"); }
    QString shared() const { return home.filePath(QStringLiteral("share/Kantoor.db3")); }

    // Every preset store gets DisableLiveUpdate=True as its first row. With the default empty
    // list, the store holds only that row.
    void presetSettings(QList<QStringList> rows = {}) {
        rows.prepend({"settings", "DisableLiveUpdate", "True"});
        run.presetSettings(rows);
    }
    // Points the Database setting at share/Kantoor.db3 under the home, so the program is to use
    // that file instead of its own address book.
    void nameSharedFile() { presetSettings({{"settings", "Database", shared()}}); }
    // A failing QVERIFY2 returns only from this helper. The failure is still recorded, which is
    // why startUp checks currentTestFailed after the Prepare.
    void mountReadOnly(const QString& path) { QVERIFY2(mounts.readOnly(path), qPrintable(mounts.error())); }
    void mountFullDisk(const QString& folder, int kilobytes) {
        // The mount point has to exist before tmpfs can be mounted on it.
        QVERIFY(QDir().mkpath(folder));
        QVERIFY2(mounts.tmpfs(folder, kilobytes), qPrintable(mounts.error()));
    }
};

using Prepare = void (*)(Case&);

bool copyTemplate(const QString& target) {
    QDir().mkpath(QFileInfo(target).path());
    // The result of mkpath is ignored, and QFile::copy fails if the target already exists.
    // Permissions are then set to owner read/write, whatever the template's mode is.
    return QFile::copy(templateFile(), target) && QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

// Every file below the home's documents and share folders with its sha256. A settings store the program took
// into use is written to (the control library records itself there), so only its name counts, unless it is the
// subject.
QMap<QString, QByteArray> filesOf(const Case& c, bool settingsInUse) {
    // Keys are paths with the home prefix cut off, so they keep a leading '/'. Comparing the maps
    // from before and after a run catches files that were changed, added or removed.
    QMap<QString, QByteArray> files;
    for (const char* folder : {"Documents", "share"}) {
        QDirIterator it(c.home.filePath(QLatin1String(folder)), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QCryptographicHash hash(QCryptographicHash::Sha256);
            // A skipped or unreadable file still gets an entry, hashed from no data, so only its
            // name counts.
            if (!(settingsInUse && file.fileName() == c.settings()) && file.open(QIODevice::ReadOnly))
                hash.addData(&file);
            files.insert(file.fileName().mid(c.home.path().size()), hash.result().toHex());
        }
    }
    return files;
}

void newerAddressBook(Case& c) {
    c.presetSettings();
    // For example, "3,22/WAL" gives the version "3,22" and the journal mode "WAL".
    const QStringList parts = c.value.split(QLatin1Char('/')); // version/journal mode
    QVERIFY(copyTemplate(c.addressBook()));
    Connection db;
    QVERIFY(db.open(c.addressBook()));
    QVERIFY(db.execute(QStringLiteral("UPDATE tblSystem SET Waarde=? WHERE Item='VERSION'"), {parts[0]}));
    // Journal mode is set through the native call. WAL mode is recorded in the database file
    // itself, so the program meets it on opening.
    QVERIFY(db.executeNative(QStringLiteral("PRAGMA journal_mode=") + parts[1]));
}

void readOnlySettingsFile(Case& c) {
    c.presetSettings();
    c.mountReadOnly(c.settings());
}

void settingsOnReadOnlyMount(Case& c) {
    c.presetSettings();
    // Temp and Sjablonen must exist before the mount, because nothing can be made below a
    // read-only mount afterwards.
    QVERIFY(QDir().mkpath(c.run.documents() + QStringLiteral("Temp")));
    QVERIFY(QDir().mkpath(c.run.documents() + QStringLiteral("Sjablonen")));
    c.mountReadOnly(c.run.documents());
}

void randomSettings(Case& c) {
    QVERIFY(QDir().mkpath(c.run.documents()));
    QFile file(c.settings());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray bytes(12288, Qt::Uninitialized);
    // The fixed seed 13 gives the same bytes on every run. 12288 / 4 = 3072 words fill the whole
    // buffer.
    QRandomGenerator(13).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    file.write(bytes);
}

void zeroedSettingsHeader(Case& c) {
    c.presetSettings();
    QFile file(c.settings());
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Zeroes the first 100 bytes, which are SQLite's database header, and leaves the rest of the
    // store as it was.
    file.write(QByteArray(100, '\0'));
}

void missingSharedFile(Case& c) {
    c.nameSharedFile();
}

void readOnlySharedFile(Case& c) {
    c.nameSharedFile();
    QVERIFY(copyTemplate(c.shared()));
    c.mountReadOnly(c.shared());
}

void readOnlyPrivateFile(Case& c) {
    c.presetSettings();
    QVERIFY(copyTemplate(c.addressBook()));
    c.mountReadOnly(c.addressBook());
}

// A populated address book whose table of addresses lost its first page.
void damagedPage(Case& c) {
    c.presetSettings();
    QVERIFY(copyTemplate(c.addressBook()));
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        Connection db;
        QVERIFY(db.open(c.addressBook()));
        // Adds 2000 rows with IDs 100000001 to 100002000, so the table spans more than one page.
        QVERIFY(db.executeNative(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000) "
                           "INSERT INTO tblAdres(AdresID, Adresnaam, Plaats) SELECT 100000000+i, 'Bakkerij ' || i, "
                           "'Utrecht' FROM n")));
        page = db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name='tblAdres'")).toLong();
        pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLong();
    } // the last connection to close writes everything into the file
    // Page 1 holds the database header and schema, so the table's root must lie beyond it.
    QVERIFY(page > 1);
    QFile file(c.addressBook());
    QVERIFY(file.open(QIODevice::ReadWrite));
    // rootpage counts from 1. For example, root page 5 with a page size of 4096 starts at offset
    // 16384.
    QVERIFY(file.seek((page - 1) * pageSize));
    file.write(QByteArray(int(pageSize), '\x5a'));
}

void fullDiskOnFirstStart(Case& c) {
    // Fills a 256 KB tmpfs before the program has made anything there.
    c.mountFullDisk(c.home.filePath(QStringLiteral("Documents")), 256);
    QVERIFY(TestMounts::fillUp(c.home.filePath(QStringLiteral("Documents"))));
}

void fullDiskWithSettings(Case& c) {
    // Room enough to make the settings store first; the store refuses to open on a nearly full disk.
    c.mountFullDisk(c.home.filePath(QStringLiteral("Documents")), 2048);
    // Called after the mount, so the store lands on the small file system.
    c.presetSettings();
    QVERIFY(TestMounts::fillUp(c.home.filePath(QStringLiteral("Documents"))));
}

void fullShare(Case& c) {
    c.nameSharedFile();
    c.mountFullDisk(c.home.filePath(QStringLiteral("share")), 1024);
    // The template is copied first so it fits, and only then is the remaining space filled.
    QVERIFY(copyTemplate(c.shared()));
    QVERIFY(TestMounts::fillUp(c.home.filePath(QStringLiteral("share"))));
}

void freshStart(Case& c) {
    c.presetSettings();
}

void zeroLengthAddressBook(Case& c) {
    c.presetSettings();
    QFile file(c.addressBook());
    // Opening WriteOnly leaves a file of zero bytes. The row expects the program to come up and
    // write the current schema version into it.
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void mainWindowPlacement(Case& c) {
    // Presets the mdiMain/window setting with the row's text. The rows use values that are out of
    // range, NaN or infinite.
    c.presetSettings({{"mdiMain", "window", c.value}});
}

// The main window's placement as stored when it closed: four finite numbers, sizes above 0, within what a
// window system can address.
bool isSanePlacement(const QString& stored) {
    // For example, "0|0|inf|inf" has four parts but fails on inf. "0|0|2000000000|2000000000"
    // fails the limit of 32767 * 15 = 491505.
    const QStringList parts = stored.split(QLatin1Char('|'));
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const double twips = parts[i].toDouble(&ok);
        if (!ok || !std::isfinite(twips) || std::abs(twips) > 32767 * 15 || (i >= 2 && twips <= 0))
            return false;
    }
    return true;
}
} // namespace

// Lets a Prepare function pointer be a QTest data column.
Q_DECLARE_METATYPE(Prepare)

class TestStartupFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Mounting tmpfs and read-only bind mounts needs root, so nothing runs without it.
        QVERIFY2(::geteuid() == 0,
                 "these tests mount file systems (tmpfs, read-only bind mounts) and must run as root");
    }

    // A file the program must not or cannot use ends start-up with a message that names it and a non-zero status,
    // and every file stays as it was, with nothing made or left beside it. Files it can use bring up the main
    // window without a database error.
    void startUp_data() {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message"); // %1 is the file; empty: the program comes up
        QTest::addColumn<QString>("named");   // the file the message names, below the home folder
        QTest::addColumn<int>("buttons");

        // The row's message is the text, a CR LF, then the file path at %1.
        const QString newer = g_sMsgAdresboekNieuwereVersie + QStringLiteral("\r\n%1");
        const QString book = QStringLiteral("Documents/Quorvel/Adresboek.db3");
        const QString store = QStringLiteral("Documents/Quorvel/Settings.db3");
        const QString share = QStringLiteral("share/Kantoor.db3");
        // Four version texts times two journal modes give eight rows, such as "version 3,22,
        // journal WAL".
        for (const char* version : {"3,22", "4,0,1", "3,22 beta", "3.22"}) {
            for (const char* journal : {"WAL", "DELETE"})
                QTest::addRow("version %s, journal %s", version, journal)
                    << &newerAddressBook << QStringLiteral("%1/%2").arg(QLatin1String(version), QLatin1String(journal))
                    << newer << book << int(Vb::Critical);
        }
        const QString settings = g_sMsgInstellingenNietBeschikbaar + QStringLiteral(" %1");
        QTest::newRow("settings store read-only")
            << &readOnlySettingsFile << QString() << settings << store << int(Vb::Exclamation);
        QTest::newRow("settings store on a read-only mount")
            << &settingsOnReadOnlyMount << QString() << settings << store << int(Vb::Exclamation);
        QTest::newRow("settings store of random bytes")
            << &randomSettings << QString() << settings << store << int(Vb::Exclamation);
        QTest::newRow("settings store with a zeroed header")
            << &zeroedSettingsHeader << QString() << settings << store << int(Vb::Exclamation);
        // The way back is offered; the box's default ends the start with the setting as it was.
        const QString wayBack =
            QStringLiteral("\r\n\r\n") + g_sMsgAdresboekKeuze + QStringLiteral("\r\n") + g_sMsgEigenAdresboek;
        // The button number logged is the sum of these flags. DefaultButton3 makes the third
        // button, Cancel, the default.
        const int choice = Vb::YesNoCancel | Vb::Exclamation | Vb::DefaultButton3;
        QTest::newRow("named address book missing")
            << &missingSharedFile << QString() << g_sMsgAdresboekNietGevonden + QStringLiteral(" %1") + wayBack << share
            << choice;
        QTest::newRow("named address book read-only")
            << &readOnlySharedFile << QString() << g_sMsgAdresboekAlleenLezen + QStringLiteral(" %1") + wayBack << share
            << choice;
        QTest::newRow("read-only address book in a writable folder")
            << &readOnlyPrivateFile << QString() << g_sMsgAdresboekAlleenLezen + QStringLiteral(" %1") << book
            << int(Vb::Exclamation);
        QTest::newRow("damaged page") << &damagedPage << QString() << g_sMsgAdresboekBeschadigd + QStringLiteral(" %1")
                                      << book << int(Vb::Critical);
        QTest::newRow("full disk on the first start")
            << &fullDiskOnFirstStart << QString() << g_sMsgSchijfVol + QStringLiteral(" %1") << store
            << int(Vb::Exclamation);
        QTest::newRow("full disk with the settings store made")
            << &fullDiskWithSettings << QString() << g_sMsgSchijfVol + QStringLiteral(" %1") << store
            << int(Vb::Exclamation);
        QTest::newRow("full share") << &fullShare << QString() << g_sMsgSchijfVol + QStringLiteral(" %1") << share
                                    << int(Vb::Exclamation);

        // Rows that come up name the address book, which startUp opens afterwards to check its
        // schema version.
        QTest::newRow("fresh first start") << &freshStart << QString() << QString() << book << 0;
        QTest::newRow("zero-length address book") << &zeroLengthAddressBook << QString() << QString() << book << 0;
        for (const char* placement : {"2147483648|0|2147483648|2147483648", "0|0|2000000000|2000000000",
                                      "nan|nan|nan|nan", "0|0|inf|inf", "-inf|1e308|-1e308|9000"})
            QTest::addRow("placement %s", placement)
                << &mainWindowPlacement << QString::fromLatin1(placement) << QString() << book << 0;
    }

    void startUp() {
        QFETCH(Prepare, prepare);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, named);
        QFETCH(int, buttons);
        Case c;
        c.value = value;
        prepare(c);
        // A failed Prepare leaves a half-made case, so the program is not started.
        if (QTest::currentTestFailed())
            return;
        // The store's contents are hashed only when it is the subject of the row. In the rows that
        // come up, named is the address book, so only the store's name counts.
        const bool settingsInUse = !named.endsWith(QStringLiteral("Settings.db3"));
        const QMap<QString, QByteArray> before = filesOf(c, settingsInUse);
        WatchedProcess* program = c.run.start();

        if (message.isEmpty()) {
            // Once mdiMain is shown, SIGTERM must make the program end with exit code 0.
            QTRY_VERIFY_WHILE_RUNNING(c.run.shown().contains(QStringLiteral("mdiMain")), kProgramStepLimitMs, program);
            ::kill(program->processId(), SIGTERM);
            QVERIFY_ENDS(program, kProgramStepLimitMs);
            QCOMPARE(program->exitCode(), 0);
            // An empty message log means no message box was shown during a start that succeeded.
            QCOMPARE(c.run.messageLog(), QString());
            const QString errors = program->errorOutput();
            QVERIFY2(!errors.contains(QStringLiteral("quorvel.db")), qPrintable(errors));
            Connection db;
            QVERIFY(db.open(c.home.filePath(named)));
            // The address book, even one that started at zero length, must now carry the current
            // stored version text.
            QCOMPARE(db.scalar(QStringLiteral("SELECT Waarde FROM tblSystem WHERE Item='VERSION'")).toString(),
                     SchemaVersion::currentStoredText());
            Connection store;
            QVERIFY(store.open(c.settings()));
            const QString placement =
                store
                    .scalar(QStringLiteral(
                        "SELECT [Values] FROM IniSettings WHERE SectionName='mdiMain' AND KeyValue='window'"))
                    .toString();
            QVERIFY2(isSanePlacement(placement), qPrintable(placement));
            return;
        }

        QVERIFY_ENDS(program, kProgramStepLimitMs);
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(program->exitCode(), kStartUpFailed);
        // The expected log line is "Melding", a tab, the message with the full path in place of
        // %1, a tab and the button flags.
        QString line = QStringLiteral("Melding\t") + message.arg(c.home.filePath(named)) + QLatin1Char('\t') +
                       QString::number(buttons);
        // CR and LF become the two-character escapes \r and \n, so each message stays on one line
        // of the log.
        line.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
        // Exactly one message line must be logged, ending in a newline.
        QCOMPARE(c.run.messageLog(), line + QLatin1Char('\n'));
        QVERIFY(!c.run.shown().contains(QStringLiteral("mdiMain")));
        // The failed start must leave every file's name and content as they were.
        QCOMPARE(filesOf(c, settingsInUse), before);
    }

    // Writes that start to fail once start-up is under way (here: no file may grow past the template's size and a
    // little more) end it with one message naming the address book, after at most the error boxes of the one
    // step that met the failure.
    void writeFailingOnTheWayEndsStartUp() {
        Case c;
        c.presetSettings();
        QVERIFY(copyTemplate(c.addressBook()));
        // The template copy fits within the limit. Any write that grows a file more than 16384
        // bytes past the template's size fails.
        c.run.limitFileSize(QFileInfo(templateFile()).size() + 16384);
        WatchedProcess* program = c.run.start();
        QVERIFY_ENDS(program, kProgramStepLimitMs);
        QCOMPARE(program->exitCode(), kStartUpFailed);
        const QStringList lines = c.run.messageLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The last line is the final message, and up to three earlier lines from the failing step
        // are allowed.
        QVERIFY2(!lines.isEmpty() && lines.size() <= 4, qPrintable(c.run.messageLog()));
        // Only the start of the line is compared: the escaped CR LF after the path shows that more
        // text follows.
        QVERIFY2(lines.last().startsWith(QStringLiteral("Melding\t") + g_sMsgSchrijvenMislukt + QLatin1Char(' ') +
                                         c.addressBook() + QStringLiteral("\\r\\n")),
                 qPrintable(lines.last()));
        QVERIFY(!c.run.shown().contains(QStringLiteral("mdiMain")));
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestStartupFiles)
#include "tst_startupfiles.moc"
