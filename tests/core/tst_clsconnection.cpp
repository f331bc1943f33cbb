/*
 * Checks clsConnection: key numbering per workstation in GetID, the counter it keeps in the book,
 * how Set_Properties picks and makes the address-book file, and how cOpen and Execute report
 * failures. The DataSource and ConnectionString helpers are checked as well. GetID reads the
 * workstation number from the global g_clsConfig. initTestCase points that global at a config made
 * without a database, and each test sets lWerkPlekNr on it before asking for keys. Message boxes
 * are recorded by MessageBoxSeam instead of being shown, and the record is cleared before each
 * test, so shown() holds only that test's boxes. Each test makes its own CoreFolders and, through
 * openBook, a book of just the schema it needs.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/mdlSettings.h"
#include "framework/ShowOutcome.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"
#include "support/CoreFolders.h"

#include <QFile>
#include <QTest>
#endif

class TestClsConnection : public QObject {
    Q_OBJECT

    // Made without a database, so that its set-up finds nothing to read: only the workstation number matters.
    std::unique_ptr<clsConfig> m_config;

    // Creates the file if it is not there and runs the schema on it. The connection closes when
    // the function returns.
    static void makeDatabase(const QString& path, const QString& schema) {
        Connection c;
        QVERIFY(c.open(path, Connection::OpenMode::CreateIfMissing));
        QVERIFY(c.execute(schema));
    }

    // An address book of that schema in the test's user folder, opened by the connection.
    static void openBook(clsConnection& connection, const CoreFolders& folders, const QString& schema) {
        const QString path = folders.user + "Adresboek.db3";
        makeDatabase(path, schema);
        // Opens the file through a connection string, as the program does, and not through a plain
        // path.
        connection.ConnectionString = ConnectionStringFor(path);
        // Passes on any notices from cOpen. With the seam set to automatic they are recorded and
        // not shown.
        ShowOutcome(connection.cOpen());
        QVERIFY(connection.bConnected);
    }

private slots:
    void initTestCase() {
        MessageBoxSeam::setAutomatic(true);
        m_config = std::make_unique<clsConfig>();
        // Set before any clsConnection is used, and set back to null in cleanupTestCase before the
        // config is destroyed, so the global never points at a freed object.
        g_clsConfig = m_config.get();
    }

    void cleanupTestCase() {
        g_clsConfig = nullptr;
        m_config.reset();
    }

    void init() { MessageBoxSeam::clear(); }

    void getId_data() {
        QTest::addColumn<int>("workstation");
        QTest::addColumn<QList<qint64>>("keys");
        QTest::addColumn<qint64>("expected");
        // A key is the two-figure workstation number followed by a counter padded to seven
        // figures. An empty table gives counter 1: 12 and 0000001.
        QTest::newRow("first of workstation 12") << 12 << QList<qint64>{} << qint64(120000001);
        QTest::newRow("next of workstation 12") << 12 << QList<qint64>{120000001} << qint64(120000002);
        QTest::newRow("workstation 13 beside 12") << 13 << QList<qint64>{120000001, 120000002} << qint64(130000001);
        // 12345 has too few figures to be in workstation form, so it is passed by.
        QTest::newRow("old key of five figures") << 12 << QList<qint64>{12345} << qint64(120000001);
        // Counter 9999999 is followed by 10000000. The key becomes 12 followed by eight figures,
        // 1210000000, and is not padded back to seven.
        QTest::newRow("counter grows to eight figures") << 12 << QList<qint64>{129999999} << qint64(1210000000);
        QTest::newRow("and goes on from there") << 12 << QList<qint64>{129999999, 1210000000} << qint64(1210000001);
        // Only keys of 12 followed by seven or more figures count. 13, 125, 1300000000, 119999999
        // and 110000000 are all passed by, so the highest counter of workstation 12 is 7.
        QTest::newRow("other prefixes pass by")
            << 12 << QList<qint64>{120000007, 13, 125, 1300000000, 119999999, 110000000} << qint64(120000008);
        // The bare prefix 12 has no counter figures and does not count.
        QTest::newRow("the key 12 itself") << 12 << QList<qint64>{12} << qint64(120000001);
        QTest::newRow("highest workstation") << 99 << QList<qint64>{} << qint64(990000001);
        // 980000005 belongs to workstation 98 and does not raise workstation 99's counter.
        QTest::newRow("next of the highest") << 99 << QList<qint64>{990000001, 980000005} << qint64(990000002);
        // 999999999 is workstation 99 at counter 9999999, so the next key is 99 followed by
        // 10000000.
        QTest::newRow("highest with eight figures") << 99 << QList<qint64>{999999999} << qint64(9910000000);
        // Numbers that would give one key again and again get none.
        QTest::newRow("workstation 0") << 0 << QList<qint64>{120000001} << qint64(0);
        QTest::newRow("negative workstation") << -1 << QList<qint64>{100000001} << qint64(0);
        QTest::newRow("workstation of one figure") << 9 << QList<qint64>{} << qint64(0);
        QTest::newRow("workstation of three figures") << 100 << QList<qint64>{100000001} << qint64(0);
    }

    void getId() {
        QFETCH(int, workstation);
        QFETCH(QList<qint64>, keys);
        QFETCH(qint64, expected);
        CoreFolders folders;
        clsConnection connection;
        openBook(connection, folders, "CREATE TABLE tblAdres (AdresID INT PRIMARY KEY, Naam nvarchar(50) NULL)");
        for (qint64 key : keys)
            QVERIFY(connection.Connection()->execute("INSERT INTO tblAdres (AdresID) VALUES (?)", {key}));
        m_config->lWerkPlekNr = workstation;
        // GetID reads the workstation number from g_clsConfig, which this test has just set.
        QCOMPARE(connection.GetID("tblAdres", "AdresID"), expected);
    }

    // Each key is written before the next is asked for, so each call sees the one before it.
    void getIdAtTheHighestNumberNeverRepeats() {
        CoreFolders folders;
        clsConnection connection;
        openBook(connection, folders, "CREATE TABLE tblAdres (AdresID INT PRIMARY KEY)");
        m_config->lWerkPlekNr = 99;
        QList<qint64> keys;
        for (int i = 0; i < 3; ++i) {
            keys << connection.GetID("tblAdres", "AdresID");
            QVERIFY(connection.Connection()->execute("INSERT INTO tblAdres (AdresID) VALUES (?)", {keys.last()}));
        }
        QCOMPARE(keys, (QList<qint64>{990000001, 990000002, 990000003}));
    }

    // A key, once given, is never given again: not after its row was deleted, whatever the table holds; the counter
    // in the book goes on from the highest of what it gave and what the table holds, per workstation.
    void aKeyIsNeverGivenTwice_data() {
        QTest::addColumn<QString>("afterwards");
        QTest::addColumn<qint64>("expected");
        // tblNummering keeps workstation 12's counter at 2, so a deleted row does not bring key
        // 120000002 back.
        QTest::newRow("the last row deleted") << "DELETE FROM tblAdres WHERE AdresID=120000002" << qint64(120000003);
        QTest::newRow("every row deleted") << "DELETE FROM tblAdres" << qint64(120000003);
        // A key in the table above the counter wins: 50 + 1.
        QTest::newRow("a higher key written by another program")
            << "INSERT INTO tblAdres (AdresID) VALUES (120000050)" << qint64(120000051);
        // A row for workstation 13 leaves workstation 12's counter alone.
        QTest::newRow("another workstation's counter")
            << "INSERT INTO tblNummering VALUES('tblAdres',13,70)" << qint64(120000003);
        // A counter ahead of the table wins: 40 + 1.
        QTest::newRow("a counter ahead of the table")
            << "UPDATE tblNummering SET Teller=40 WHERE Werkplek=12" << qint64(120000041);
    }
    void aKeyIsNeverGivenTwice() {
        QFETCH(QString, afterwards);
        QFETCH(qint64, expected);
        CoreFolders folders;
        clsConnection connection;
        openBook(connection, folders, "CREATE TABLE tblAdres (AdresID INT PRIMARY KEY)");
        m_config->lWerkPlekNr = 12;
        // Writes 120000001 and 120000002, so both the counter and the table stand at 2.
        for (int i = 0; i < 2; ++i)
            QVERIFY(connection.Connection()->execute("INSERT INTO tblAdres (AdresID) VALUES (?)",
                                                     {connection.GetID("tblAdres", "AdresID")}));
        QVERIFY(connection.Connection()->execute(afterwards));
        QCOMPARE(connection.GetID("tblAdres", "AdresID"), expected);
    }

    // Taken in the caller's transaction, the number goes back with it when the row is not written.
    void aKeyTakenInATransactionThatFailsIsNotKept() {
        CoreFolders folders;
        clsConnection connection;
        openBook(connection, folders, "CREATE TABLE tblAdres (AdresID INT PRIMARY KEY)");
        m_config->lWerkPlekNr = 12;
        Connection& db = *connection.Connection();
        QVERIFY(db.beginTransaction());
        // The counter update is made inside the open transaction, so the rollback also takes the
        // number back and the next call gives the same key again.
        QCOMPARE(connection.GetID("tblAdres", "AdresID"), qint64(120000001));
        QVERIFY(db.rollback());
        QVERIFY(db.beginTransaction());
        QCOMPARE(connection.GetID("tblAdres", "AdresID"), qint64(120000001));
        QVERIFY(db.execute("INSERT INTO tblAdres (AdresID) VALUES (120000001)"));
        QVERIFY(db.commit());
        QCOMPARE(connection.GetID("tblAdres", "AdresID"), qint64(120000002));
    }

    void getIdOfAMissingTableFails() {
        CoreFolders folders;
        clsConnection connection;
        openBook(connection, folders, "CREATE TABLE tblAdres (AdresID INT PRIMARY KEY)");
        m_config->lWerkPlekNr = 12;
        // A table that cannot be read gives 0. GetID shows nothing and leaves reporting to its
        // caller.
        QCOMPARE(connection.GetID("tblNergens", "AdresID"), qint64(0));
        QVERIFY(MessageBoxSeam::shown().isEmpty()); // the caller decides what to say
    }

    void setPropertiesMakesTheUserDatabaseFromTheTemplate() {
        CoreFolders folders;
        // Only the template in the application folder exists. The user's file must be made from
        // it.
        makeDatabase(folders.app + "AdresboekTemplate.db3", "CREATE TABLE tblAdres (AdresID INT PRIMARY KEY)");
        QFile::setPermissions(folders.app + "AdresboekTemplate.db3", QFile::ReadOwner);
        clsConnection connection;
        ShowOutcome(connection.Set_Properties());
        const QString expected = folders.user + "Adresboek.db3";
        QCOMPARE(connection.sDB, expected);
        QVERIFY(QFile::exists(expected));
        QCOMPARE(DataSourceOf(connection.ConnectionString), expected);
        // The database password is kept out of the connection string and held in g_sDbPassword.
        QVERIFY(!connection.ConnectionString.contains("4ral_pommet7"));
        QCOMPARE(g_sDbPassword, QString("4ral_pommet7"));
        // Set_Properties also fills the dialect globals: the date delimiter, the number that
        // stands for true and the connection type.
        QCOMPARE(g_sDateDelimiter, QString("#"));
        QCOMPARE(g_iTrue, -1);
        QCOMPARE(connection.sTypeConn, QString("ACCESS"));
        ShowOutcome(connection.cOpen());
        QVERIFY(connection.bConnected);
        QVERIFY(connection.Execute("INSERT INTO tblAdres (AdresID) VALUES (1)"));
        // After cClose the flag and the underlying connection both say closed.
        connection.cClose();
        QVERIFY(!connection.bConnected);
        QVERIFY(!connection.Connection()->isOpen());
    }

    void setPropertiesUsesTheConfiguredDatabase() {
        CoreFolders folders;
        // QUORVEL_BIN_DIR must name the folder with Settings.db3, which OpenSettingsDB opens from
        // the application folder.
        QVERIFY(QFile::copy(qEnvironmentVariable("QUORVEL_BIN_DIR") + "/Settings.db3", folders.app + "Settings.db3"));
        QVERIFY(OpenSettingsDB());
        const QString shared = folders.root.filePath("share/Kantoor.db3");
        QDir().mkpath(folders.root.filePath("share"));
        makeDatabase(shared, "CREATE TABLE tblAdres (AdresID INT PRIMARY KEY)");
        // Names a database outside the user folder, together with its own password, in the
        // settings.
        ShowOutcome(WriteINI(g_sIniFile, "settings", "Database", shared));
        ShowOutcome(WriteINI(g_sIniFile, "settings", "DbPassword", "ander"));
        clsConnection connection;
        ShowOutcome(connection.Set_Properties());
        QCOMPARE(connection.sDB, shared);
        QCOMPARE(g_sDbPassword, QString("ander"));

        // A configured file that is gone stays the one named: no other address book is opened or made.
        makeDatabase(folders.app + "AdresboekTemplate.db3", "CREATE TABLE tblAdres (AdresID INT PRIMARY KEY)");
        QFile::remove(shared);
        ShowOutcome(connection.Set_Properties());
        QCOMPARE(connection.sDB, shared);
        QVERIFY(!QFile::exists(shared));
        QVERIFY(!QFile::exists(folders.user + "Adresboek.db3"));
        // Turns the settings database off again, so later tests fall back to the template path.
        g_bSettingsDB = false;
    }

    void openFailures() {
        CoreFolders folders;
        clsConnection connection;
        ShowOutcome(connection.cOpen()); // no connection string yet: silently not connected
        QVERIFY(!connection.bConnected);
        QVERIFY(MessageBoxSeam::shown().isEmpty());

        // A file that does not exist, and that cOpen must not create.
        connection.ConnectionString = ConnectionStringFor(folders.user + "Bestaat-niet.db3");
        ShowOutcome(connection.cOpen());
        QVERIFY(!connection.bConnected);
        // After a failed open there is no underlying connection.
        QVERIFY(!connection.Connection());
        QVERIFY(!QFile::exists(folders.user + "Bestaat-niet.db3"));
        // The failure is shown exactly once, as an exclamation box with the prompt and title
        // checked below.
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QCOMPARE(MessageBoxSeam::shown().first().prompt, QString("Connectie mislukt."));
        QCOMPARE(MessageBoxSeam::shown().first().title, QString("Melding"));
        QCOMPARE(MessageBoxSeam::shown().first().buttons, int(Vb::Exclamation));
        // Execute without a connection fails and does not crash.
        QVERIFY(!connection.Execute("DELETE FROM tblAdres"));
    }

    void executeReportsFailures() {
        CoreFolders folders;
        clsConnection connection;
        openBook(connection, folders, "CREATE TABLE tblAdres (AdresID INT PRIMARY KEY)");
        QVERIFY(connection.Execute("INSERT INTO tblAdres (AdresID) VALUES (1)"));
        QVERIFY(!connection.Execute(
            "INSERT INTO tblAdres (AdresID) VALUES (2); INSERT INTO tblAdres (AdresID) VALUES (1)"));
        QVERIFY(!connection.Execute("SELEKT onzin"));
        QCOMPARE(connection.Connection()->scalar("SELECT COUNT(*) FROM tblAdres").toLong(), 1);
        // Execute reports its failures only through its return value and shows no box.
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void connectionStringNamesTheFile_data() {
        QTest::addColumn<QString>("path");
        // Each path must come back unchanged, including blanks, a semicolon, double quotes and a
        // trailing blank, so ConnectionStringFor must quote what DataSourceOf parses.
        QTest::newRow("plain") << "/home/jan/Documents/Quorvel/Adresboek.db3";
        QTest::newRow("blanks inside") << "/mnt/kantoor schijf/Adres boek.db3";
        QTest::newRow("semicolon") << "/data/a;b/Adresboek.db3";
        QTest::newRow("double quote") << "/data/\"oud\"/Adresboek.db3";
        QTest::newRow("trailing blank") << "/data/Adresboek.db3 ";
    }

    void connectionStringNamesTheFile() {
        QFETCH(QString, path);
        QCOMPARE(DataSourceOf(ConnectionStringFor(path)), path);
    }

    void dataSourceOfOtherConnectionStrings() {
        // Only the Data Source value is taken from a string with other keys around it.
        QCOMPARE(DataSourceOf("Provider=Microsoft.jet.OLEDB.4.0; Data Source=/x/Adresboek.db3;Jet OLEDB:Database "
                              "Password=geheim"),
                 QString("/x/Adresboek.db3"));
        // The key is matched without regard to case, and blanks around the key and the equals sign
        // are dropped.
        QCOMPARE(DataSourceOf("data source = /x/y.db3"), QString("/x/y.db3"));
        // A string with no Data Source key names no file.
        QCOMPARE(DataSourceOf("Provider=x"), QString());
        QCOMPARE(DataSourceOf("/x/y.db3"), QString("/x/y.db3")); // a plain path names the file
    }
};

QUORVEL_TEST_MAIN(TestClsConnection)
#include "tst_clsconnection.moc"
