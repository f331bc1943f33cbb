#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/ExtraFields.h"
#include "core/Globals.h"
#include "core/QueryRows.h"
#include "core/clsConnection.h"
#include "framework/ShowOutcome.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/ExtraFieldRows.h"
#include "shared/TestMain.h"
#include "support/TemplateCopy.h"

#include <QTemporaryDir>
#include <QTest>
#endif

// Extra fields added to and removed from the program's address book (a copy of the template): names that cannot be
// columns or that the table has already are refused before anything changes, and only a registered field's column
// is ever dropped.
class TestExtraFields : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    clsConnection m_connection;

    Connection& db() { return *m_connection.Connection(); }
    QStringList columns() { return ExtraFieldRows::addressColumns(db()); }
    QStringList registered() { return ExtraFieldRows::registered(db()); }

private slots:
    void initTestCase() {
        const QString path = m_dir.filePath("Adresboek.db3");
        QVERIFY(copyTemplate(path));
        g_sAppPad = m_dir.path() + '/'; // the update log goes beside the program
        m_connection.ConnectionString = ConnectionStringFor(path);
        ShowOutcome(m_connection.cOpen());
        QVERIFY(m_connection.bConnected);
        g_clsConnection = &m_connection;
        MessageBoxSeam::setAutomatic(true);
        QVERIFY(db().execute("ALTER TABLE tblAdres ADD Markering_PC1 nvarchar(5) NULL"));
    }

    void cleanupTestCase() { g_clsConnection = nullptr; }

    void addsAndRemovesAField_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("declared");
        QTest::addColumn<QString>("word");
        QTest::newRow("text") << 1 << "nvarchar(255)"
                              << "Tekst";
        QTest::newRow("date") << 3 << "DATETIME"
                              << "Datum";
        QTest::newRow("selection") << 6 << "nvarchar(5)"
                                   << "Selectie";
    }

    void addsAndRemovesAField() {
        QFETCH(int, type);
        QFETCH(QString, word);
        const QStringList before = columns();
        ExtraFields fields(db());
        QCOMPARE(fields.add("Lidnummer", type).value, ExtraFields::Added::Added);
        QCOMPARE(columns(), before + QStringList{"Lidnummer"});
        QCOMPARE(registered(), QStringList{"Lidnummer|" + word});
        QTEST(db().scalar("SELECT type FROM pragma_table_info('tblAdres') WHERE name='Lidnummer'").toString(),
              "declared");
        // Added once only, in any case.
        QCOMPARE(fields.add("LIDNUMMER", 1).value, ExtraFields::Added::Taken);

        QVERIFY(fields.remove("Lidnummer").value);
        QCOMPARE(columns(), before);
        QCOMPARE(registered(), QStringList{});
    }

    void refusedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<ExtraFields::Added>("added");
        QTest::newRow("a base column") << "plaats" << 1 << ExtraFields::Added::Taken;
        QTest::newRow("a workstation's mark column") << "Markering_PC1" << 6 << ExtraFields::Added::Taken;
        QTest::newRow("a bracket closing the name")
            << "Veld] INT; DROP TABLE tblPersoon; --" << 1 << ExtraFields::Added::InvalidName;
        QTest::newRow("a quote") << "Klant's" << 1 << ExtraFields::Added::InvalidName;
        QTest::newRow("a keyword") << "Select" << 1 << ExtraFields::Added::InvalidName;
        QTest::newRow("an unknown type") << "Lidnummer" << 7 << ExtraFields::Added::Refused;
        QTest::newRow("no type") << "Lidnummer" << 0 << ExtraFields::Added::Refused;
    }

    void refusedNames() {
        QFETCH(QString, name);
        QFETCH(int, type);
        const QStringList before = columns();
        QTEST(ExtraFields(db()).add(name, type).value, "added");
        QCOMPARE(columns(), before);
        QCOMPARE(registered(), QStringList{});
        QVERIFY(readRows(&db(), "SELECT * FROM tblPersoon").ok);
    }

    // Only a registered field's column is dropped: a base column named for removal stays with its data, and a
    // registration whose column is gone already is taken away.
    void removesOnlyARegisteredField() {
        const QStringList before = columns();
        ExtraFields fields(db());
        QVERIFY(!fields.remove("Plaats").value);
        QVERIFY(!fields.remove("Markering_PC1").value);
        QCOMPARE(columns(), before);

        QVERIFY(db().execute("INSERT INTO tblExtraVelden(ExtraVeldNaam,Veldtype)VALUES('Verdwenen','Tekst')"));
        QVERIFY(fields.remove("Verdwenen").value);
        QCOMPARE(registered(), QStringList{});
        QCOMPARE(columns(), before);
    }
};

QUORVEL_TEST_MAIN(TestExtraFields)
#include "tst_extrafields.moc"
