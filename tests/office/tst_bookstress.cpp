// The program's operations on the address book while another workstation writes the same book: a process on the
// program's data layer and a plain sqlite3 client, each in a loop of transactions of its own, on a WAL journal
// (a local folder) and on a rollback journal (a folder through a FUSE mount, which the program treats as a share).
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/AddressBookCheck.h"
#include "core/Globals.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlUpdate.h"
#include "framework/ShowOutcome.h"
#include "mainwindow/DueReminders.h"
#include "office/ContactImport.h"
#include "office/SpreadsheetImport.h"
#include "office/mdlWord.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/RecordSet.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/MessageBox.h"
#include "platform/vb/Clock.h"
#include "printing/LabelSheetEngine.h"
#include "shared/TestMain.h"
#include "shared/WatchedProcess.h"
#include "support/BookPeer.h"
#include "support/FuseFolder.h"
#include "support/LetterBook.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <functional>
#include <memory>
#include <unistd.h>
#endif

namespace {

using Operation = std::function<void(LetterBook&)>;

// The helper that writes the book through the program's data layer is built beside the test;
// initTestCase fails early without it.
QString bookPeer() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/quorvel_bookpeer");
}

// A semicolon-separated sheet with CRLF line ends: a header, then rows such as "Import
// 1;Zwolle;I-1", so rows = 1000 gives 1001 lines.
bool writeAddressSheet(const QString& path, int rows) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("Naam;Woonplaats;Nummer\r\n");
    for (int i = 1; i <= rows; ++i)
        file.write(QStringLiteral("Import %1;Zwolle;I-%1\r\n").arg(i).toUtf8());
    return true;
}

// The operations, as the windows run them.
void startUpChecks(LetterBook&) {
    // The start-up check reads the book's file while both peers write; the main connection is then
    // closed and opened again, as at start-up.
    QCOMPARE(AddressBookCheck::check(g_clsConnection->sDB), AddressBookCheck::Verdict::Accepted);
    g_clsConnection->cClose();
    ShowOutcome(g_clsConnection->cOpen());
    QVERIFY(g_clsConnection->bConnected);
}

void saveOnACard(LetterBook& book) {
    // Five separate optimistic open-change-update rounds on one address, so each update meets
    // whatever the peers committed in between.
    for (int i = 0; i < 5; ++i) {
        RecordSet rs(book.db());
        rs.setLockType(RecordSet::LockType::Optimistic);
        QVERIFY(rs.open(QStringLiteral("SELECT * FROM tblAdres WHERE AdresID=120000001")));
        QVERIFY(rs.setValue(QStringLiteral("Plaats"), Variant(QStringLiteral("Deventer %1").arg(i))));
        QVERIFY2(rs.update(), qPrintable(rs.lastError()));
    }
}

void mailMerge(LetterBook&) {
    QVERIFY(MailMergeDocument(QStringLiteral("SELECT * FROM tblAdres"), g_sAppPad + QStringLiteral("Sjabloon.dotx"),
                              true, nullptr, QString()));
}

void spreadsheetImport(LetterBook& book) {
    const QString workbook = book.path(QStringLiteral("import.csv"));
    QVERIFY(writeAddressSheet(workbook, 1000));
    SpreadsheetImport::Request r;
    r.workbook = workbook;
    r.links = {ImportLink::fromText(QStringLiteral("adresnaam=naam")),
               ImportLink::fromText(QStringLiteral("plaats=woonplaats")),
               ImportLink::fromText(QStringLiteral("internnummer=nummer"))};
    r.completedMessage = QStringLiteral("Import voltooid.");
    QCOMPARE(SpreadsheetImport::run(r), SpreadsheetImport::End::Completed);
    QCOMPARE(book.db().scalar(QStringLiteral("SELECT count(*) FROM tblAdres WHERE Status='IMPORT'")).toLong(), 0);
}

void contactsImport(LetterBook& book) {
    QList<ContactImport::Row> rows;
    // Rows of 20 columns: an odd i has a company name, an i not divisible by 3 has an e-mail
    // address, and every row has a name in column 6. Row 3 has a company but no e-mail; row 6 has
    // neither.
    for (int i = 1; i <= 100; ++i) {
        ContactImport::Row row(20);
        row[0] = i % 2 ? QStringLiteral("Firma %1").arg(i) : QString();
        row[1] = i % 3 ? QStringLiteral("contact%1@example.nl").arg(i) : QString();
        row[6] = QStringLiteral("Contact %1").arg(i);
        rows << row;
    }
    ContactImportJob job;
    job.addressBook = book.db().path();
    job.workstation = g_clsConfig->lWerkPlekNr;
    job.entryDate = Clock::today();
    const ContactImportResult result = ContactImport(job).run(rows);
    QCOMPARE(result.failure, QString());
    QCOMPARE(result.written, 100);
}

void selectionCopy(LetterBook&) {
    // Goes through the program's global connection and copies the test's marking into Nieuwsbrief
    // for the 20 odd-numbered addresses.
    QVERIFY(g_clsConnection->Execute(QStringLiteral("update tblAdres SET [Nieuwsbrief] = 'X' where AdresID IN (select "
                                                    "AdresID from tblAdres where [Markering_Stress] = 'X')")));
}

void extraField(LetterBook& book) {
    // A schema change while both peers write: the program adds the column, and the test's
    // connection drops it again, so later steps find the table as before.
    QVERIFY(AddField(QStringLiteral("tblAdres"), QStringLiteral("Stresstest"), QStringLiteral("nvarchar(50) NULL")));
    QVERIFY2(book.db().execute(QStringLiteral("ALTER TABLE tblAdres DROP COLUMN [Stresstest]")),
             qPrintable(book.db().lastError()));
}

void labelRun(LetterBook&) {
    LabelSheetEngine labels;
    LabelSheetSettings settings;
    // Labels for the addresses in selection Markering, 3 by 8 to a sheet; only sheet 1 is shown.
    settings.sSelectie = QStringLiteral("Markering");
    settings.dblBreedte = 6.35; // centimetres, as the format stores them
    settings.dblHoogte = 3.39;
    settings.lAantal_Kol = 3;
    settings.lAantal_Rijen = 8;
    labels.setSettings(settings);
    QVERIFY(labels.showSheet(1));
}

void reminderPoll(LetterBook& book) {
    g_sDateDelimiter = QStringLiteral("#"); // as start-up sets them
    g_iTrue = -1;
    // Five polls in a row, each of which must succeed while the peers keep the book busy.
    for (int i = 0; i < 5; ++i) {
        const DueReminders::Count due = DueReminders::count(&book.db(), Clock::now());
        QVERIFY2(due.ok, qPrintable(due.error));
    }
}

void quit(LetterBook&) {
    // Quitting closes the main connection; it is opened again so the checks after the operation
    // still find it open.
    g_clsConnection->cClose();
    QVERIFY(!g_clsConnection->bConnected);
    ShowOutcome(g_clsConnection->cOpen());
}

} // namespace

// Lets QFETCH carry the operation functions as a data column.
Q_DECLARE_METATYPE(Operation)

class TestBookStress : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // The data layer's other ways in to a book (a read-only look, the check before start-up, an open that fails)
    // while a connection of this process has it open: that connection keeps its locks, so another workstation
    // that writes and closes meanwhile removes nothing under it.
    void openPathsBesideAnOpenConnection_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("inspect open") << "inspect";
        QTest::newRow("damaged file check") << "check";
        QTest::newRow("failed open") << "failed";
    }
    void openPathsBesideAnOpenConnection() {
        QFETCH(QString, way);
        QTemporaryDir dir;
        const QString book = dir.filePath(QStringLiteral("Adresboek.db3"));
        // A fresh copy of the program's template, owner read-write, opened by one connection that
        // must be in WAL mode.
        QVERIFY(QFile::copy(programFolder() + QStringLiteral("/AdresboekTemplate.db3"), book));
        QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner);
        Connection own;
        QVERIFY(own.open(book));
        QCOMPARE(own.journalMode(), QStringLiteral("WAL"));
        QVERIFY(own.execute(
            QStringLiteral("CREATE TABLE tblStress (ID INTEGER PRIMARY KEY, Peer nvarchar(10) NULL, Nr INT NULL)")));
        // Writes a row tagged 'eigen' with the given number through own; rows 1, 2 and 3 are
        // checked at the end.
        const auto write = [&](int nr) {
            return own.execute(QStringLiteral("INSERT INTO tblStress(Peer,Nr)VALUES('eigen',?)"), {Variant(nr)});
        };
        QVERIFY(write(1));

        if (way == QLatin1String("inspect")) {
            Connection look;
            // The read-only look opens beside own and already sees its committed first row.
            QVERIFY(look.open(book, Connection::OpenMode::Inspect));
            QCOMPARE(look.scalar(QStringLiteral("SELECT count(*) FROM tblStress")).toLong(), 1);
        } else if (way == QLatin1String("check")) {
            QCOMPARE(AddressBookCheck::check(book), AddressBookCheck::Verdict::Accepted);
        } else {
            // The same file through a mount that may only be read: the open for writing is refused.
            QTemporaryDir mount;
            // A read-only bind mount of the test folder shows the same book under another path;
            // mount needs root, which initTestCase demands.
            QCOMPARE(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), QStringLiteral("-o"),
                                                                 QStringLiteral("ro"), dir.path(), mount.path()}),
                     0);
            Connection refused;
            QVERIFY(!refused.open(mount.filePath(QStringLiteral("Adresboek.db3"))));
            // SQLite keeps the refused open's descriptor until this process lets go of the book: a lazy unmount.
            QCOMPARE(QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mount.path()}), 0);
        }
        // own must still write after the other way in is done with the book.
        QVERIFY(write(2));
        // Another workstation writes and ends; the last one out would fold the journal in and remove it.
        QProcess client;
        // sqlite3 waits up to 20 seconds for a lock (.timeout), and -bail ends it with a non-zero
        // code on any error.
        client.start(QStringLiteral("sqlite3"),
                     {QStringLiteral("-bail"), QStringLiteral("-cmd"), QStringLiteral(".timeout 20000"), book,
                      QStringLiteral("INSERT INTO tblStress(Peer,Nr) VALUES('ander',1);")});
        QVERIFY(client.waitForFinished(60000));
        QCOMPARE(client.exitCode(), 0);
        QVERIFY(write(3));
        // With own still open, none of the book's files may show as deleted while a process holds
        // them.
        QVERIFY2(deletedBookFiles(book).isEmpty(), qPrintable(deletedBookFiles(book).join(QLatin1Char('\n'))));
        own.close();
        // After own closes, both writers' rows must be there by number, and the file must pass the
        // integrity check.
        QCOMPARE(stressRowsOf(book, QStringLiteral("eigen")), (QSet<qint64>{1, 2, 3}));
        QCOMPARE(stressRowsOf(book, QStringLiteral("ander")), QSet<qint64>{1});
        QCOMPARE(integrityOf(book), QStringLiteral("ok"));
    }

    void initTestCase() {
        // Root is needed for the FUSE and bind mounts, and the book peer must be built.
        QVERIFY2(::geteuid() == 0, "the rollback-journal rows mount a folder through FUSE, which needs root");
        QVERIFY2(QFileInfo(bookPeer()).isExecutable(), qPrintable(bookPeer() + " is missing"));
        // Message boxes and the desktop opener stay in automatic mode for the whole run; init
        // clears the message-box seam before each test.
        MessageBoxSeam::setAutomatic(true);
        DesktopOpenerSeam::setAutomatic(true);
    }

    void init() { MessageBoxSeam::clear(); }

    // Each operation runs while both loops write; afterwards the book is whole, every row either loop committed
    // is there, and no process ever had a journal or shared-memory file of the book open that was deleted.
    void operationBesideAnotherWorkstation_data() {
        QTest::addColumn<QString>("journal");
        QTest::addColumn<Operation>("operation");
        const QList<QPair<const char*, Operation>> operations{{"start-up checks", startUpChecks},
                                                              {"save on a card", saveOnACard},
                                                              {"mail merge", mailMerge},
                                                              {"spreadsheet import", spreadsheetImport},
                                                              {"contacts import", contactsImport},
                                                              {"selection copy", selectionCopy},
                                                              {"extra field added and removed", extraField},
                                                              {"label run", labelRun},
                                                              {"reminder poll", reminderPoll},
                                                              {"quit", quit}};
        // Each operation runs twice, on a WAL book in a local folder and on a DELETE (rollback)
        // journal through the FUSE share: 20 rows in all.
        for (const char* journal : {"WAL", "DELETE"})
            for (const auto& [name, operation] : operations)
                QTest::addRow("%s, %s", journal, name) << QString::fromLatin1(journal) << operation;
    }
    void operationBesideAnotherWorkstation() {
        QFETCH(QString, journal);
        QFETCH(Operation, operation);
        QTemporaryDir root;
        std::unique_ptr<FuseFolder> share;
        LetterBook book;
        QString path = g_clsConnection->sDB;
        if (journal == QLatin1String("DELETE")) {
            // For the rollback journal the book is copied onto a FUSE folder and the main
            // connection is reopened on it, so its journal mode there is DELETE, as checked next.
            share = std::make_unique<FuseFolder>(root.path());
            QVERIFY2(share->error().isEmpty(), qPrintable("bindfs is needed: " + share->error()));
            g_clsConnection->cClose();
            const QString moved = share->path() + QStringLiteral("/Adresboek.db3");
            QVERIFY(QFile::copy(path, moved));
            path = moved;
            g_clsConnection->sDB = path;
            g_clsConnection->ConnectionString = ConnectionStringFor(path);
            ShowOutcome(g_clsConnection->cOpen());
            QVERIFY(g_clsConnection->bConnected);
        }
        QCOMPARE(book.db().journalMode(), journal);
        QVERIFY(book.db().execute(
            QStringLiteral("CREATE TABLE tblStress (ID INTEGER PRIMARY KEY, Peer nvarchar(10) NULL, Nr INT NULL)")));
        QVERIFY(book.db().execute(QStringLiteral("ALTER TABLE tblAdres ADD Nieuwsbrief nvarchar(5) NULL")));
        QVERIFY(book.db().execute(QStringLiteral("ALTER TABLE tblAdres ADD Markering_Stress nvarchar(5) NULL")));
        g_sComputerNaam = QStringLiteral("Stress");
        // Forty addresses, with the odd ones marked X in Markering_Stress, which selectionCopy
        // then selects.
        for (int i = 1; i <= 40; ++i)
            book.addAdres({{"Adresnaam", QStringLiteral("Adres %1").arg(i)},
                           {"Plaats", QStringLiteral("Zwolle")},
                           {"Markering_Stress", i % 2 ? QStringLiteral("X") : QString()}});

        // Both peers loop until the stop file exists; the data-layer peer gets the book path, the
        // stop file and its tag 'peer'.
        const QString stop = root.filePath(QStringLiteral("stop"));
        BookPeer layer(bookPeer(), {path, stop, QStringLiteral("peer")}, root.filePath(QStringLiteral("peer.errors")));
        // Each round is one IMMEDIATE transaction that inserts a 'cli' row, reads tblAdres and
        // commits, then prints its number, so a number is printed only after its commit. The loop
        // stops at the stop file or after 5000 rounds.
        const QString loop = QStringLiteral(
            "i=0; while [ ! -e \"$2\" ] && [ $i -lt 5000 ]; do i=$((i+1)); "
            "echo \"BEGIN IMMEDIATE; INSERT INTO tblStress(Peer,Nr) VALUES('cli',$i); SELECT AdresID FROM tblAdres "
            "LIMIT 0; COMMIT; SELECT $i;\"; done | sqlite3 -bail -cmd '.timeout 20000' \"$1\"");
        BookPeer client(QStringLiteral("sh"), {QStringLiteral("-c"), loop, QStringLiteral("sh"), path, stop},
                        root.filePath(QStringLiteral("client.errors")));
        // The operation starts only once both peers have committed at least once, so it really
        // runs beside their writes.
        QTRY_VERIFY_WHILE_RUNNING(layer.hasCommitted() && client.hasCommitted(), 60000, layer.process(),
                                  client.process());

        operation(book);
        // A failed operation ends the row before the peer checks.
        if (QTest::currentTestFailed())
            return;
        // Taken while both peers still run; the later check only sees the state after they end.
        const QStringList deletedDuring = deletedBookFiles(path);

        // Creating the stop file ends both loops; each finish reports what went wrong, or is empty
        // when nothing did.
        QFile(stop).open(QIODevice::WriteOnly);
        const QString layerEnd = layer.finish();
        const QString clientEnd = client.finish();
        QVERIFY2(layerEnd.isEmpty(), qPrintable(layerEnd));
        QVERIFY2(clientEnd.isEmpty(), qPrintable(clientEnd));
        QVERIFY2(deletedDuring.isEmpty(), qPrintable(deletedDuring.join(QLatin1Char('\n'))));
        QVERIFY2(deletedBookFiles(path).isEmpty(), qPrintable(deletedBookFiles(path).join(QLatin1Char('\n'))));
        // The data-layer peer must have committed rows, and the book must hold exactly its
        // committed numbers and the client's: nothing lost, nothing extra.
        QVERIFY(!layer.committed().isEmpty());
        QCOMPARE(stressRowsOf(path, QStringLiteral("peer")), layer.committed());
        QCOMPARE(stressRowsOf(path, QStringLiteral("cli")), client.committed());
        QCOMPARE(integrityOf(path), QStringLiteral("ok"));
        // At least the 40 test addresses remain; the imports add more.
        QVERIFY(book.db().scalar(QStringLiteral("SELECT count(*) FROM tblAdres")).toLong() >= 40);
    }
};

QUORVEL_TEST_MAIN(TestBookStress)
#include "tst_bookstress.moc"
