/*
 * Checks that TestDatabase accepts a file as an address book only when it is a database holding
 * tblAdres, and that judging it changes nothing on disk. Each data row builds one kind of file in
 * a temporary folder. The test then records the folder's file list and the file's bytes, calls
 * TestDatabase once, and compares both records afterwards.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "config/TestDatabase.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#endif

class TestTestDatabase : public QObject {
    Q_OBJECT

private slots:
    void opensOnlyAddressBooksAndLeavesThemAsTheyWere_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("a book made from the template") << "template" << true;
        QTest::newRow("the book the program has open") << "open" << true;
        QTest::newRow("a database without tblAdres") << "other" << false;
        QTest::newRow("a text file") << "text" << false;
        QTest::newRow("a missing file") << "missing" << false;
    }
    void opensOnlyAddressBooksAndLeavesThemAsTheyWere() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("Kantoor.db3");
        // Declared outside the branches so that in the "open" row the connection, with its
        // inserted row, stays open while TestDatabase looks at the same file.
        Connection holder;
        if (kind == "template" || kind == "open") {
            QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/AdresboekTemplate.db3", path));
            // Owner read and write are set on the copy, whatever permissions it came with, so that
            // the "open" row can insert into it.
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
        if (kind == "open") {
            QVERIFY(holder.open(path));
            QVERIFY(holder.execute("INSERT INTO tblAdres (AdresID, Adresnaam) VALUES (100000001, 'Bakkerij Jansen')"));
        } else if (kind == "other") {
            // Scoped to its branch, so this connection is gone before TestDatabase runs; only the
            // "open" row judges a file another connection holds.
            Connection other;
            QVERIFY(other.open(path, Connection::OpenMode::CreateIfMissing));
            QVERIFY(other.execute("CREATE TABLE tblPersoon (PersoonID INT PRIMARY KEY)"));
        } else if (kind == "text") {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("Dit is geen adresboek.\n");
        }
        const QStringList before = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        // A missing file reads as empty bytes here. Opening it afterwards fails too, so the byte
        // comparison is skipped for that row.
        const QByteArray bytesBefore = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        QTEST(TestDatabase(path), "accepted");

        // No file, lock file or log is made, and nothing in the file changes.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), before);
        QFile after(path);
        if (after.open(QIODevice::ReadOnly))
            QCOMPARE(after.readAll(), bytesBefore);
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestTestDatabase)
#include "tst_testdatabase.moc"
