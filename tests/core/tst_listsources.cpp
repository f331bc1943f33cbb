/*
 * Checks the address list query built for a workstation and the store of saved selections, each
 * against a fresh copy of the address-book template. Before each test, init copies the template
 * under a new name, adds a Markering_A column and inserts three addresses, so every test starts
 * from the same three rows. openCopy closes the previous connection before opening the next copy.
 * listed runs a GridQuery's statement with its bound values and returns the first column of each
 * row, which the list tests compare with the expected AdresID values.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/AddressListQuery.h"
#include "core/QueryRows.h"
#include "core/SavedSelectionStore.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#endif

// Where the address list and the selection window read what they list: the address list's query for a workstation,
// its layout read by the workstation's name and its typed rules bound; and the saved selections, by name.
class TestListSources : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The connection to the current copy. openCopy reopens it for each test, so a table dropped or
    // renamed in one test does not reach the next.
    Connection m_db;

    // Closing first releases the previous copy before the connection is reused. The template is
    // read from the directory named by QUORVEL_BIN_DIR. A failed copy or open records a failure
    // and returns from openCopy.
    void openCopy(const QString& name) {
        m_db.close();
        const QString path = m_dir.filePath(name);
        QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/AdresboekTemplate.db3", path));
        // The copy is made readable and writable by its owner, so the connection can write to it
        // whatever permissions the template had.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(m_db.open(path));
    }
    // The keys come back in the order the statement yields them, and the tests rely on the first
    // column being AdresID.
    QList<qint64> listed(const GridQuery& query) {
        const QueryRows rows = readRows(&m_db, query.statement(), query.values());
        // QVERIFY2 returns from the function it sits in, and listed returns a value, so the check
        // is wrapped in a lambda returning void. A failed read is recorded and listed goes on with
        // whatever rows it got.
        [&] { QVERIFY2(rows.ok, qPrintable(rows.error)); }();
        QList<qint64> keys;
        for (const QList<Variant>& row : rows.rows)
            keys.append(row.first().toLong());
        return keys;
    }

private slots:
    // Runs before each test function, once for every data row. The static counter gives each run a
    // file name of its own, so no copy is opened twice.
    void init() {
        static int copies = 0;
        openCopy(QString("Adresboek%1.db3").arg(++copies));
        QVERIFY(m_db.execute("ALTER TABLE tblAdres ADD Markering_A nvarchar(5) NULL"));
        // A typed 50% must match only the first place, as a literal percent sign rather than a
        // wildcard that would also take the second. A typed o'n must match only the third, whose
        // quote would break a statement that pasted the text in.
        const char* places[] = {"Korting 50%", "Korting 50 procent", "O'Neil's"};
        // The keys run from 100000001 to 100000003, the values the list tests expect back.
        for (qint64 i = 0; i < 3; ++i)
            QVERIFY(m_db.execute("INSERT INTO tblAdres(AdresID,Adresnaam,Plaats)VALUES(?,?,?)",
                                 {Variant(100000001 + i), Variant(QString("Adres %1").arg(i)), Variant(places[i])}));
    }

    // Each row gives the workstation name, the text typed into the Plaats filter, the layout
    // stored for that workstation (empty where none is) and the AdresID values expected, in order.
    void theListOfAWorkstation_data() {
        QTest::addColumn<QString>("workstation");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QList<qint64>>("keys");
        QTest::newRow("a name with a quote, a typed %") << "Werkplek 'A'"
                                                        << "50%"
                                                        << "[Adresnaam],[Plaats]" << QList<qint64>{100000001};
        QTest::newRow("another name, a typed quote") << "Werkplek"
                                                     << "o'n"
                                                     << "[Plaats]" << QList<qint64>{100000003};
        // Elders has no stored layout, so the statement's columns go unchecked; with no rule, all
        // three addresses are listed.
        QTest::newRow("no layout stored, no rule")
            << "Elders" << QString() << QString() << QList<qint64>{100000001, 100000002, 100000003};
    }
    void theListOfAWorkstation() {
        QFETCH(QString, workstation);
        QFETCH(QString, typed);
        QFETCH(QString, columns);
        QFETCH(QList<qint64>, keys);
        // Both layouts are stored in every row, so Werkplek 'A' must be matched as a whole, quote
        // included, and never mixed up with Werkplek.
        const QStringList stored[] = {{"Werkplek 'A'", "[Adresnaam],[Plaats]"}, {"Werkplek", "[Plaats]"}};
        for (const QStringList& layout : stored)
            QVERIFY(m_db.execute("INSERT INTO tblVeldindeling(Computernaam,VeldindelingHoofdvenster)VALUES(?,?)",
                                 {layout[0], layout[1]}));
        // An empty typed text adds no rule at all, rather than a Contains rule with nothing in it.
        QList<AddressListQuery::FilterRule> rules;
        if (!typed.isEmpty())
            rules << AddressListQuery::FilterRule{AddressListQuery::FilterRule::Test::Contains, "Plaats",
                                                  AdoType::VarWChar, typed};
        const CoreOutcome<GridQuery> list = AddressListQuery::list(m_db, workstation, "Markering_A", rules);
        QCOMPARE(list.notices.size(), 0);
        QCOMPARE(list.value.keyColumn(), QString("tblAdres.AdresID"));
        // The layout's columns must follow Markering directly and come just before FROM tblAdres;
        // the statement is printed when they do not.
        if (!columns.isEmpty())
            QVERIFY2(list.value.statement().contains("Markering," + columns + " FROM tblAdres"),
                     qPrintable(list.value.statement()));
        // What was typed is bound, never part of the statement.
        QVERIFY(typed.isEmpty() || !list.value.statement().contains(typed));
        QCOMPARE(listed(list.value), keys);
    }

    // With tblVeldindeling dropped, list still yields a usable query. It gives exactly one notice,
    // naming the table, and all three addresses are listed.
    void aLayoutThatCannotBeReadIsToldAndTheListStillShows() {
        QVERIFY(m_db.execute("DROP TABLE tblVeldindeling"));
        const CoreOutcome<GridQuery> list = AddressListQuery::list(m_db, "Werkplek", "Markering_A", {});
        QCOMPARE(list.notices.size(), 1);
        QVERIFY2(list.notices.first().text.contains("tblVeldindeling"), qPrintable(list.notices.first().text));
        QCOMPARE(listed(list.value).size(), 3);
    }

    // The name holds quotes and a percent sign, so exists and read must match it literally. Before
    // anything is added, exists answers false and read yields no record, and neither counts as a
    // failure.
    void savedSelectionsByName() {
        SavedSelectionStore selections(m_db);
        const QString name = "Klanten 'Zuid' 50%";
        QCOMPARE(selections.exists(name).value, std::optional<bool>(false));
        const CoreOutcome<std::optional<SavedSelectionRecord>> none = selections.read(name);
        QVERIFY(!none.value && !none.failed());
        QVERIFY(
            selections.add(SavedSelectionKey{7}, name, "tblAdres.Plaats LIKE '%utr%'\r\n", "Plaats bevat utr\tAND\r\n")
                .value);
        // A second selection under another name must survive the removal of the first, so remove
        // touches only its own key.
        QVERIFY(selections.add(SavedSelectionKey{8}, "Klanten", QString(), QString()).value);
        QCOMPARE(selections.exists(name).value, std::optional<bool>(true));
        const std::optional<SavedSelectionRecord> saved = selections.read(name).value;
        QVERIFY(saved);
        QCOMPARE(saved->name(), name);
        // The conditions and lines must come back with their tabs and CR LF line ends unchanged.
        QCOMPARE(saved->conditions(), QString("tblAdres.Plaats LIKE '%utr%'\r\n"));
        QCOMPARE(saved->lines(), QString("Plaats bevat utr\tAND\r\n"));
        QCOMPARE(saved->key(), SavedSelectionKey{7});
        QVERIFY(selections.remove(saved->key()).value);
        QVERIFY(selections.remove(saved->key()).value); // gone already
        QCOMPARE(selections.exists(name).value, std::optional<bool>(false));
        QCOMPARE(selections.exists("Klanten").value, std::optional<bool>(true));
    }

    // With tblSelecties renamed, exists gives no value and a failure with a nonzero number whose
    // description names the table, and add fails as well. Once the table is back, the same store
    // answers with no failure left over, so a failure belongs to the call that had it and not to
    // the store.
    void aFailedCallIsReportedAndForgottenAtTheNext() {
        SavedSelectionStore selections(m_db);
        QVERIFY(m_db.execute("ALTER TABLE tblSelecties RENAME TO tblWeg"));
        const CoreOutcome<std::optional<bool>> unread = selections.exists("Klanten");
        QVERIFY(!unread.value);
        QVERIFY(unread.failure->number != 0);
        QVERIFY(unread.failure->description.contains("tblSelecties"));
        QVERIFY(selections.add(SavedSelectionKey{9}, "Klanten", QString(), QString()).failed());
        QVERIFY(m_db.execute("ALTER TABLE tblWeg RENAME TO tblSelecties"));
        const CoreOutcome<std::optional<bool>> read = selections.exists("Klanten");
        QCOMPARE(read.value, std::optional<bool>(false));
        QVERIFY(!read.failed());
    }
};

QUORVEL_TEST_MAIN(TestListSources)
#include "tst_listsources.moc"
