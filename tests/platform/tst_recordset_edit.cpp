/*
 * Writes through a record set on one database file under optimistic and batch-optimistic locking.
 * A second connection, m_other, stands for another workstation that reads what was stored and
 * makes competing changes. init rebuilds adres and code before each test function, and conflict
 * calls it again for each lock type, so every run starts from rows 1 Jansen, 2 Pieters and 3 Smit.
 * Optimistic edits reach the file on update; batch ones stay pending until updateBatch, and a
 * conflict in a batch leaves the file and the pending list as they were.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "platform/db/Connection.h"
#include "platform/db/RecordSet.h"
#include "shared/ScopedLocale.h"
#include "shared/TestMain.h"

#include <QTemporaryDir>
#include <QTest>
#endif

// Writing through a record set, and what happens when another workstation got there first.
class TestRecordSetEdit : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;
    Connection m_db;
    Connection m_other; // another workstation on the same file

private slots:
    void initTestCase() {
        m_path = m_dir.filePath("Adresboek.db3");
        QVERIFY(m_db.open(m_path, Connection::OpenMode::CreateIfMissing));
        // m_other opens the file m_db has just created, so both see the same tables.
        QVERIFY(m_other.open(m_path));
    }

    void init() {
        QVERIFY(m_db.execute("DROP TABLE IF EXISTS adres; DROP TABLE IF EXISTS code"));
        // Status has a default, which a new row is expected to read back after update.
        QVERIFY(m_db.execute("CREATE TABLE adres (AdresID INTEGER PRIMARY KEY, Naam nvarchar(50) NULL, "
                             "Plaats nvarchar(50) NULL, Datum DATETIME NULL, Bedrag FLOAT NULL, "
                             "Status nvarchar(50) DEFAULT 'nieuw')"));
        QVERIFY(m_db.execute("INSERT INTO adres (AdresID, Naam, Plaats) VALUES (1, 'Jansen', 'Delft'); "
                             "INSERT INTO adres (AdresID, Naam, Plaats) VALUES (2, 'Pieters', 'Gouda'); "
                             "INSERT INTO adres (AdresID, Naam, Plaats) VALUES (3, 'Smit', 'Ede')"));
        QVERIFY(m_db.execute("CREATE TABLE code (Code nvarchar(10) PRIMARY KEY, Omschrijving nvarchar(50))"));
    }

    void optimisticWritesAtOnce() {
        const ScopedLocale dutch(ScopedLocale::dutch()); // "12,5" is a number on a Dutch computer
        RecordSet rs(m_db);
        rs.setLockType(RecordSet::LockType::Optimistic);
        QVERIFY(rs.open("SELECT * FROM adres ORDER BY AdresID"));
        QVERIFY(rs.setValue("Naam", "Jansen-de Vries"));
        QCOMPARE(rs.editMode(), RecordSet::EditMode::InProgress);
        // Under Optimistic, update writes at once, so m_other already reads the new name.
        QVERIFY(rs.update());
        QCOMPARE(m_other.scalar("SELECT Naam FROM adres WHERE AdresID = 1"), Variant("Jansen-de Vries"));

        // A new row gets the key and the defaults the database gave it.
        QVERIFY(rs.addNew());
        QCOMPARE(rs.editMode(), RecordSet::EditMode::Add);
        QVERIFY(rs.setValue("Naam", "Bakker"));
        // Text values are converted to the column types: the date text becomes midnight of that
        // day, and under the Dutch locale 12,5 is twelve and a half, stored as 12.5, as m_other's
        // query confirms.
        QVERIFY(rs.setValue("Datum", "2026-02-01"));
        QVERIFY(rs.setValue("Bedrag", "12,5"));
        QVERIFY(rs.update());
        // The key 4 and the Status default were given by the database on insert, and the record
        // set reads them back into the row.
        QCOMPARE(rs.value("AdresID"), Variant(qint64(4)));
        QCOMPARE(rs.value("Status"), Variant("nieuw"));
        QCOMPARE(rs.value("Datum"), Variant(QDateTime(QDate(2026, 2, 1), QTime(0, 0))));
        QCOMPARE(rs.recordCount(), 4);
        // The new row was appended and stays current, at position 4 of 4.
        QCOMPARE(rs.absolutePosition(), 4);
        QCOMPARE(m_other.scalar("SELECT Datum || '/' || Bedrag FROM adres WHERE Naam = 'Bakker'"),
                 Variant("2026-02-01 00:00:00/12.5"));

        QVERIFY(rs.setAbsolutePosition(2));
        // Removing position 2 deletes id 2 in the file at once; the current row becomes id 3, the
        // count drops to 3, and nothing is pending.
        QVERIFY(rs.deleteCurrent());
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.value("AdresID").toLong(), 3); // the next row moved up
        QCOMPARE(m_other.scalar("SELECT count(*) FROM adres WHERE AdresID = 2").toLong(), 0);
        QCOMPARE(rs.pendingCount(), 0);
    }

    void keysSetByTheCallerStay() {
        RecordSet rs(m_db);
        rs.setLockType(RecordSet::LockType::Optimistic);
        QVERIFY(rs.open("SELECT Code, Omschrijving FROM code"));
        QVERIFY(rs.addNew());
        // Here the key is text chosen by the caller, and the second update must find the row by
        // that value.
        QVERIFY(rs.setValue("Code", "NL"));
        QVERIFY(rs.setValue("Omschrijving", "Nederland"));
        QVERIFY(rs.update());
        QCOMPARE(rs.value("Code"), Variant("NL"));
        QVERIFY(rs.setValue("Omschrijving", "Holland"));
        QVERIFY(rs.update());
        QCOMPARE(m_other.scalar("SELECT Omschrijving FROM code WHERE Code = 'NL'"), Variant("Holland"));
    }

    void batchWritesEverythingInOneTransaction() {
        RecordSet rs(m_db);
        rs.setLockType(RecordSet::LockType::BatchOptimistic);
        QVERIFY(rs.open("SELECT AdresID, Naam FROM adres ORDER BY AdresID"));
        QVERIFY(rs.setValue("Naam", "Eerste"));
        QVERIFY(rs.moveNext()); // moving on takes the edit into the record set
        QCOMPARE(rs.editMode(), RecordSet::EditMode::None);
        QVERIFY(rs.deleteCurrent());
        QVERIFY(rs.addNew());
        QVERIFY(rs.setValue("Naam", "Nieuw"));
        QVERIFY(rs.update());
        // Three changes wait: the edit of row 1, the delete of row 2 and the new row, and m_other
        // still sees only the original names.
        QCOMPARE(rs.pendingCount(), 3);
        QCOMPARE(m_other.scalar("SELECT group_concat(Naam) FROM adres"), Variant("Jansen,Pieters,Smit"));

        QVERIFY(rs.updateBatch());
        QCOMPARE(rs.pendingCount(), 0);
        // After updateBatch all three are stored in key order, and the current row is the new one,
        // now carrying its key 4.
        QCOMPARE(m_other.scalar("SELECT group_concat(Naam) FROM (SELECT Naam FROM adres ORDER BY AdresID)"),
                 Variant("Eerste,Smit,Nieuw"));
        QCOMPARE(rs.value("AdresID").toLong(), 4);
    }

    void batchOfTheCurrentRowOnly() {
        RecordSet rs(m_db);
        rs.setLockType(RecordSet::LockType::BatchOptimistic);
        QVERIFY(rs.open("SELECT AdresID, Naam FROM adres ORDER BY AdresID"));
        QVERIFY(rs.setValue("Naam", "Een"));
        QVERIFY(rs.moveNext());
        QVERIFY(rs.setValue("Naam", "Twee"));
        // Only the current row's change is written: row 2 becomes Twee, while row 1's edit, taken
        // in by moveNext, stays pending.
        QVERIFY(rs.updateBatch(RecordSet::Affect::Current));
        QCOMPARE(rs.pendingCount(), 1);
        QCOMPARE(m_other.scalar("SELECT group_concat(Naam) FROM adres"), Variant("Jansen,Twee,Smit"));
    }

    void cancelUpdateRestores() {
        RecordSet rs(m_db);
        rs.setLockType(RecordSet::LockType::BatchOptimistic);
        QVERIFY(rs.open("SELECT AdresID, Naam FROM adres ORDER BY AdresID"));
        QVERIFY(rs.setValue("Naam", "Anders"));
        // Cancelling an edit restores the value as read.
        rs.cancelUpdate();
        QCOMPARE(rs.value("Naam"), Variant("Jansen"));
        QVERIFY(rs.moveLast());
        QVERIFY(rs.addNew());
        QVERIFY(rs.setValue("Naam", "Weg"));
        // Cancelling a new row drops it and returns to the row current before addNew, Smit, and
        // nothing is left pending.
        rs.cancelUpdate();
        QCOMPARE(rs.recordCount(), 3);
        QCOMPARE(rs.value("Naam"), Variant("Smit"));
        QCOMPARE(rs.pendingCount(), 0);
    }

    void conflict_data() {
        QTest::addColumn<QString>("otherCommand");
        QTest::addColumn<bool>("deleteInstead"); // the record set deletes the row instead of changing it
        QTest::addColumn<int>("kind");           // RecordSet::ErrorKind
        QTest::addColumn<QString>("survivor");   // Naam of row 1 afterwards; empty when the row is gone
        // kind is the error kind expected; survivor is the stored name of row 1 after the failed
        // write.
        const int changed = int(RecordSet::ErrorKind::RowChanged), deleted = int(RecordSet::ErrorKind::RowDeleted);
        QTest::newRow("changed, then updated")
            << "UPDATE adres SET Naam = 'Van Dam' WHERE AdresID = 1" << false << changed << "Van Dam";
        // Only the case differs, yet it is expected as RowChanged.
        QTest::newRow("only case changed")
            << "UPDATE adres SET Naam = 'JANSEN' WHERE AdresID = 1" << false << changed << "JANSEN";
        QTest::newRow("deleted, then updated") << "DELETE FROM adres WHERE AdresID = 1" << false << deleted << "";
        QTest::newRow("changed, then deleted")
            << "UPDATE adres SET Naam = 'Van Dam' WHERE AdresID = 1" << true << changed << "Van Dam";
        QTest::newRow("deleted, then deleted") << "DELETE FROM adres WHERE AdresID = 1" << true << deleted << "";
    }

    void conflict() {
        QFETCH(QString, otherCommand);
        QFETCH(bool, deleteInstead);
        QFETCH(int, kind);
        QFETCH(QString, survivor);
        // For each lock type the chain fails at whichever step writes to the file; in both, the
        // error kind, the key in the message and the stored value must match.
        for (auto lock : {RecordSet::LockType::Optimistic, RecordSet::LockType::BatchOptimistic}) {
            // Resets the tables so the second lock type starts from the same rows.
            init();
            RecordSet rs(m_db);
            rs.setLockType(lock);
            QVERIFY(rs.open("SELECT * FROM adres ORDER BY AdresID"));
            // m_other changes or deletes row 1 after the record set read it.
            QVERIFY(m_other.execute(otherCommand));
            bool ok;
            if (deleteInstead) {
                ok = rs.deleteCurrent() && rs.updateBatch();
            } else {
                ok = rs.setValue("Naam", "Mijn naam") && rs.update() && rs.updateBatch();
            }
            QVERIFY(!ok);
            QCOMPARE(int(rs.lastErrorKind()), kind);
            // The message names the row by its key.
            QVERIFY2(rs.lastError().contains("AdresID = 1"), qPrintable(rs.lastError()));
            const Variant stored = m_db.scalar("SELECT Naam FROM adres WHERE AdresID = 1");
            QCOMPARE(stored, survivor.isEmpty() ? Variant::null() : Variant(survivor));
            if (deleteInstead)
                continue;
            // Reading the row again shows the other user's value; then the change can be saved.
            QCOMPARE(rs.resync(), !survivor.isEmpty());
            // A deleted row cannot be read again: resync fails with RowDeleted.
            if (survivor.isEmpty()) {
                QCOMPARE(rs.lastErrorKind(), RecordSet::ErrorKind::RowDeleted);
                continue;
            }
            QCOMPARE(rs.value("Naam"), Variant(survivor));
            // After resync no edit is in progress, and a new edit based on the other user's value
            // saves.
            QCOMPARE(rs.editMode(), RecordSet::EditMode::None);
            QVERIFY(rs.setValue("Naam", "Mijn naam"));
            QVERIFY(rs.update() && rs.updateBatch());
            QCOMPARE(m_other.scalar("SELECT Naam FROM adres WHERE AdresID = 1"), Variant("Mijn naam"));
        }
    }

    void changesToOtherColumnsAreNoConflictAndSurvive() {
        RecordSet rs(m_db);
        rs.setLockType(RecordSet::LockType::Optimistic);
        QVERIFY(rs.open("SELECT * FROM adres ORDER BY AdresID"));
        // m_other changes Plaats, a column the record set does not edit: the update of Naam
        // succeeds and leaves Leiden in place.
        QVERIFY(m_other.execute("UPDATE adres SET Plaats = 'Leiden' WHERE AdresID = 1"));
        QVERIFY(rs.setValue("Naam", "Mijn naam"));
        QVERIFY2(rs.update(), qPrintable(rs.lastError()));
        QCOMPARE(m_other.scalar("SELECT Naam || ' ' || Plaats FROM adres WHERE AdresID = 1"),
                 Variant("Mijn naam Leiden"));
    }

    void aFailedBatchWritesNothing() {
        RecordSet rs(m_db);
        rs.setLockType(RecordSet::LockType::BatchOptimistic);
        QVERIFY(rs.open("SELECT AdresID, Naam FROM adres ORDER BY AdresID"));
        QVERIFY(rs.setValue("Naam", "Een"));
        QVERIFY(rs.moveLast());
        QVERIFY(rs.setValue("Naam", "Drie"));
        QVERIFY(rs.update());
        QVERIFY(m_other.execute("UPDATE adres SET Naam = 'Ander' WHERE AdresID = 3"));
        // Row 3 conflicts, so the batch fails as a whole: row 1's edit is not written either, both
        // changes stay pending and no transaction is left open.
        QVERIFY(!rs.updateBatch());
        QCOMPARE(rs.lastErrorKind(), RecordSet::ErrorKind::RowChanged);
        QCOMPARE(rs.pendingCount(), 2);
        QCOMPARE(m_other.scalar("SELECT group_concat(Naam) FROM adres"), Variant("Jansen,Pieters,Ander"));
        QVERIFY(!m_db.inTransaction());
    }

    void refusedWrites() {
        // Without setLockType the record set refuses every write.
        RecordSet readOnly(m_db);
        QVERIFY(readOnly.open("SELECT * FROM adres"));
        QVERIFY(!readOnly.setValue("Naam", "x"));
        QVERIFY(!readOnly.addNew());
        QVERIFY(!readOnly.deleteCurrent());

        RecordSet rs(m_db);
        rs.setLockType(RecordSet::LockType::Optimistic);
        QVERIFY(rs.open("SELECT AdresID, Naam || '!' AS Uitroep, Datum, Bedrag FROM adres"));
        QVERIFY(!rs.setValue("Uitroep", "x")); // computed: no column to write to
        QVERIFY(!rs.lastError().isEmpty());
        // Text that does not convert to the column's type is refused.
        QVERIFY(!rs.setValue("Datum", "geen datum"));
        QVERIFY(!rs.setValue("Bedrag", "twaalf"));
        QVERIFY(rs.setValue("Bedrag", 7)); // whole numbers into a double column
        QCOMPARE(rs.value("Bedrag"), Variant(7.0));
        rs.cancelUpdate();
        // An unknown field is refused without starting an edit.
        QVERIFY(!rs.setValue("NietBestaand", 1));
        QCOMPARE(rs.editMode(), RecordSet::EditMode::None);
        rs.moveLast();
        rs.moveNext();
        QVERIFY(!rs.setValue("Naam", "x")); // no current row
        QVERIFY(!rs.deleteCurrent());
    }

    void resyncOfANewRowKeepsWhatWasSet() {
        RecordSet rs(m_db);
        rs.setLockType(RecordSet::LockType::BatchOptimistic);
        QVERIFY(rs.open("SELECT AdresID, Naam FROM adres ORDER BY AdresID"));
        QVERIFY(rs.addNew());
        QVERIFY(rs.setValue("Naam", "Nog niet opgeslagen"));
        QVERIFY(rs.update());
        // resync of a row not yet stored keeps the values set on it.
        QVERIFY(rs.resync());
        QCOMPARE(rs.value("Naam"), Variant("Nog niet opgeslagen"));
    }

    // A row another writer stored joins the set as stored: nothing of it is written again, and it is found and
    // changed by its key like any row read.
    void aRowStoredElsewhereJoinsAsStored() {
        RecordSet rs(m_db);
        rs.setLockType(RecordSet::LockType::BatchOptimistic);
        QVERIFY(rs.open("SELECT AdresID, Naam, Plaats FROM adres ORDER BY AdresID"));
        QVERIFY(rs.setValue("Naam", "Jansen-de Vries")); // a pending edit of row 1 is taken in first
        QVERIFY(m_other.execute("INSERT INTO adres (AdresID, Naam, Plaats) VALUES (9, 'Mulder', 'Zwolle')"));
        // The values follow the field order AdresID, Naam, Plaats; the row is appended and becomes
        // current at position 4.
        QVERIFY(rs.addStored({Variant(qint64(9)), Variant("Mulder"), Variant("Zwolle")}));
        QCOMPARE(rs.absolutePosition(), 4);
        QCOMPARE(rs.recordCount(), 4);
        // Only row 1's edit is pending; the joined row adds nothing to write.
        QCOMPARE(rs.pendingCount(), 1);
        QVERIFY2(rs.updateBatch(), qPrintable(rs.lastError()));
        // Still exactly one row 9, so updateBatch did not insert it again.
        QCOMPARE(m_other.scalar("SELECT count(*) FROM adres WHERE AdresID = 9"), Variant(qint64(1)));
        QVERIFY(rs.setAbsolutePosition(4));
        // An edit of the joined row is written by its key, like any row read, and row 1's earlier
        // edit is stored as well.
        QVERIFY(rs.setValue("Plaats", "Kampen"));
        QVERIFY(rs.update());
        QVERIFY2(rs.updateBatch(), qPrintable(rs.lastError()));
        QCOMPARE(m_other.scalar("SELECT Plaats FROM adres WHERE AdresID = 9"), Variant("Kampen"));
        QCOMPARE(m_other.scalar("SELECT Naam FROM adres WHERE AdresID = 1"), Variant("Jansen-de Vries"));
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestRecordSetEdit)
#include "tst_recordset_edit.moc"
