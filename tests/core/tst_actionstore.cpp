/*
 * Tests ActionStore against a copy of the address-book template that holds two addresses and five
 * actions. The five actions are chosen around one fixed moment, 2027-01-05 09:05:42. The test
 * slots share the one open connection and run in declaration order. Each slot therefore sees what
 * the earlier ones left: silencesReminders switches reminders off before removesActions deletes
 * rows. The listed and keys helpers turn query results and records into key lists so each check
 * compares against a plain list.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/ActionStore.h"
#include "core/QueryRows.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#endif

// The actions and their reminders as the windows and the reminder poll read and write them, on a copy of the
// address-book template.
class TestActionStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Opened once in initTestCase and shared by every slot, so the slots depend on each other's
    // changes.
    Connection m_db;
    // The 42 seconds check that due-ness goes by the minute: 09:05 reminders are due at this
    // moment, 09:06 ones only 60 seconds later.
    const QDateTime m_now{QDate(2027, 1, 5), QTime(9, 5, 42)};

    // An action of the address, to remind at that moment (none for no reminder).
    void addAction(qint64 key, qint64 address, const QDate& day, const QDateTime& remind, const QString& entry = {},
                   bool yearly = false) {
        // Starttijd and Eindtijd carry only a time, on the date 1899-12-30. Without a reminder
        // moment, Herinneren and Herinnerdatum stay NULL rather than false.
        QVERIFY(m_db.execute(
            "INSERT INTO tblBijzondereDagen(BijzondereDagenID,AdresID,DatumAgendapunt,Starttijd,Eindtijd,Omschrijving,"
            "Herinneren,Herinnerdatum,EntryID,YearlyEvent)VALUES(?,?,?,?,?,?,?,?,?,?)",
            {Variant(key), Variant(address), Variant(day), Variant(QDateTime(QDate(1899, 12, 30), QTime(9, 0))),
             Variant(QDateTime(QDate(1899, 12, 30), QTime(10, 0))), Variant(QString("Actie %1").arg(key)),
             remind.isValid() ? Variant(true) : Variant::null(), remind.isValid() ? Variant(remind) : Variant::null(),
             entry.isEmpty() ? Variant::null() : Variant(entry), Variant(yearly)}));
    }
    // Counts rows whose Herinneren holds -1, the stored form the checks below expect for a
    // switched-on reminder: three at first, then two and one as reminders are silenced.
    qint64 reminding() { return m_db.scalar("SELECT Count(*) FROM tblBijzondereDagen WHERE Herinneren=-1").toLong(); }
    QList<qint64> keys(const QList<ActionRecord>& actions) {
        QList<qint64> list;
        for (const ActionRecord& action : actions)
            list.append(action.key().value);
        return list;
    }
    QList<qint64> listed(const BoundQuery& query) {
        const QueryRows rows = readRows(&m_db, query.sql, query.params);
        // QVERIFY2 returns from the enclosing function, which must return void, so it is wrapped
        // in a lambda; on failure the test is marked failed and an empty list comes back.
        [&] { QVERIFY2(rows.ok, qPrintable(rows.error)); }();
        QList<qint64> list;
        for (const QList<Variant>& row : rows.rows)
            list.append(row.first().toLong());
        return list;
    }

private slots:
    void initTestCase() {
        const QString path = m_dir.filePath("Adresboek.db3");
        QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/AdresboekTemplate.db3", path));
        // Lets the copy be written even if the template was read-only.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(m_db.open(path));
        QVERIFY(
            m_db.execute("INSERT INTO tblAdres(AdresID,Adresnaam,Plaats)VALUES(100000001,'Bakkerij Smit','Doorn')"));
        QVERIFY(m_db.execute("INSERT INTO tblAdres(AdresID,Adresnaam,Plaats)VALUES(100000002,'Jansen','Zeist')"));
        const QDate day(2027, 1, 5);
        addAction(1, 100000001, day, QDateTime(day, QTime(9, 5)), "afspraak-1");     // due this minute
        addAction(2, 100000001, day.addDays(-1), QDateTime(day, QTime(8, 0)));       // due, not mirrored
        addAction(3, 100000002, day, QDateTime(day, QTime(9, 6)), "afspraak-3");     // due next minute
        addAction(4, 100000002, day.addDays(1), QDateTime());                        // no reminder
        addAction(5, 100000001, QDate(2027, 3, 1), QDateTime(), "verjaardag", true); // a yearly event
    }

    void readsAnActionByEitherKey() {
        ActionStore store(m_db);
        const std::optional<ActionRecord> action = store.read(ActionKey{3}).value;
        QVERIFY(action);
        QCOMPARE(action->address(), AddressKey{100000002});
        QCOMPARE(action->omschrijving(), QString("Actie 3"));
        QCOMPARE(action->entryID(), QString("afspraak-3"));
        QCOMPARE(action->datumAgendapunt().toDateTime().date(), QDate(2027, 1, 5));
        const std::optional<ActionRecord> byRow = store.read(action->rowKey()).value;
        QVERIFY(byRow);
        QCOMPARE(byRow->key(), ActionKey{3});
        QCOMPARE(store.readMirroring("verjaardag").value->key(), ActionKey{5});
        const CoreOutcome<std::optional<ActionRecord>> none = store.read(ActionKey{99});
        QVERIFY(!none.value && !none.failed());
        const CoreOutcome<std::optional<ActionRecord>> unmirrored = store.readMirroring("onbekend");
        QVERIFY(!unmirrored.value && !unmirrored.failed());
    }

    // Due by the minute of the moment: the seconds do not count.
    void dueAtTheMoment() {
        ActionStore store(m_db);
        // At 09:05:42 actions 1 (09:05) and 2 (08:00) are due. One minute later action 3 (09:06)
        // joins them, giving three.
        QCOMPARE(store.dueCount(m_now).value, std::optional<qint64>(2));
        QCOMPARE(store.dueCount(m_now.addSecs(60)).value, std::optional<qint64>(3));
        QCOMPARE(listed(ActionStore::dueList(m_now)), (QList<qint64>{1, 2}));
        // Action 2 is due but has no EntryID, so only action 1 counts as mirrored.
        QCOMPARE(keys(store.mirroredDue(m_now).value), QList<qint64>{1});
        QCOMPARE(keys(store.mirroredReminder(ActionKey{1}).value), QList<qint64>{1});
        QVERIFY(store.mirroredReminder(ActionKey{2}).value.isEmpty());
    }

    // The lists' statements bind what they are asked for.
    void theListsBindTheirValues() {
        const BoundQuery ofAddress = ActionStore::listOfAddress(AddressKey{100000001});
        QVERIFY(!ofAddress.sql.contains("100000001"));
        // Actions 5 (2027-03-01), 1 (01-05) and 2 (01-04) belong to address 100000001, listed
        // latest day first.
        QCOMPARE(listed(ofAddress), (QList<qint64>{5, 1, 2}));
        QCOMPARE(listed(ActionStore::actionList(true)), QList<qint64>{5});
        const BoundQuery ofDay = ActionStore::actionList(false, QDate(2027, 1, 5));
        QVERIFY(!ofDay.sql.contains("2027"));
        // Actions 1 and 3 fall on 2027-01-05; without a day the non-yearly list has four, every
        // action except yearly action 5.
        QCOMPARE(listed(ofDay).size(), 2);
        QCOMPARE(listed(ActionStore::actionList(false)).size(), 4);
        const QueryRows rows = readRows(&m_db, ofDay.sql, ofDay.params);
        // The day list joins the address, so each row also carries its Adresnaam.
        QCOMPARE(rows.value(0, "Adresnaam").toString().isEmpty(), false);
    }

    // A reminder switched off leaves its action; one falling due after the list's moment stays due.
    void silencesReminders() {
        ActionStore store(m_db);
        // Leaves two reminders, on actions 2 and 3.
        QVERIFY(store.silence(ActionKey{1}).value);
        QVERIFY(store.read(ActionKey{1}).value);
        QCOMPARE(reminding(), 2);
        QVERIFY(store.silenceDue(m_now).value);
        // silenceDue switches off action 2, due at 08:00; action 3 (09:06) is after the moment and
        // keeps reminding.
        QCOMPARE(reminding(), 1);
        QCOMPARE(store.dueCount(m_now.addSecs(60)).value, std::optional<qint64>(1));
    }

    void removesActions() {
        ActionStore store(m_db);
        const std::optional<ActionRecord> yearly = store.read(ActionKey{5}).value;
        QVERIFY(yearly);
        QVERIFY(store.remove(yearly->rowKey()).value);
        QVERIFY(!store.read(ActionKey{5}).value);
        QVERIFY(store.remove(ActionKey{4}).value);
        // Removing a key that no longer exists still reports success.
        QVERIFY(store.remove(ActionKey{4}).value); // gone already
        QVERIFY(!store.read(ActionKey{4}).value);
        // Of the five actions, 4 and 5 are gone, leaving 1, 2 and 3.
        QCOMPARE(m_db.scalar("SELECT Count(*) FROM tblBijzondereDagen").toLong(), 3);
    }

    // The store says why when the table cannot be read.
    void aFailureIsReported() {
        // Never opened, so every query on it fails and the failure carries a nonzero number and a
        // description.
        Connection closed;
        const CoreOutcome<std::optional<qint64>> due = ActionStore(closed).dueCount(m_now);
        QVERIFY(!due.value);
        QVERIFY(due.failure->number != 0);
        QVERIFY(!due.failure->description.isEmpty());
    }
};

QUORVEL_TEST_GUILESS_MAIN(TestActionStore)
#include "tst_actionstore.moc"
