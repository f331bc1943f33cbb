/*
 * Tests the settings store. OpenSettingsDB puts Settings.db3 in the user folder, and on first
 * start it copies the built store and new .dotx templates from the program folder. The INI and
 * registry helpers then read and write the IniSettings and RegSettings tables in that file. Every
 * test makes its own CoreFolders, and most copy the built store into its program folder before
 * opening, so each starts from empty tables. Message boxes run in automatic mode and their prompts
 * are counted to check which failures were reported. The store's state sits in globals such as
 * g_bSettingsDB, g_sSettingsDB and g_vRegValue, and two tests set g_bSettingsDB back to false
 * before they end.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/SettingKeys.h"
#include "core/mdlSettings.h"
#include "framework/ShowOutcome.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "shared/FileContent.h"
#include "shared/TestMain.h"
#include "support/CoreFolders.h"

#include <QFile>
#include <QTest>
#endif

class TestSettings : public QObject {
    Q_OBJECT

    static QString builtStore() { return qEnvironmentVariable("QUORVEL_BIN_DIR") + "/Settings.db3"; }

    // A failed open is recorded by QVERIFY, which leaves this helper only; the calling test then
    // carries on with its next line.
    static void writeFile(const QString& path, const QByteArray& content) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // Opens its own connection on the path OpenSettingsDB chose, so it must run after
    // OpenSettingsDB and sees only what the store has written to the file. The table name is
    // pasted into the statement, so it takes only the fixed names used here.
    static qint64 rowCount(const QString& table) {
        Connection c;
        c.open(g_sSettingsDB);
        return c.scalar("SELECT COUNT(*) FROM " + table).toLong();
    }

private slots:
    // Runs before each test function: automatic mode keeps boxes from waiting for a click, and
    // clearing makes shown() hold only this test's boxes.
    void init() {
        MessageBoxSeam::setAutomatic(true);
        MessageBoxSeam::clear();
    }

    void firstStartCopiesTheStoreAndNewTemplates() {
        CoreFolders folders;
        // The built store placed in the program folder is what a first start copies into the user
        // folder.
        QVERIFY(QFile::copy(builtStore(), folders.app + "Settings.db3"));
        QDir().mkpath(folders.app + "Templates");
        QDir().mkpath(folders.user + "Sjablonen");
        // Three program templates probe the copy: a new .dotx, a .DOTX that the user's Sjablonen
        // folder already holds with other content, and a file that is not a template.
        writeFile(folders.app + "Templates/Nieuw.dotx", "nieuw");
        writeFile(folders.app + "Templates/Brief.DOTX", "van het programma");
        writeFile(folders.app + "Templates/Notitie.txt", "geen sjabloon");
        writeFile(folders.user + "Sjablonen/Brief.DOTX", "van de gebruiker");

        QVERIFY(OpenSettingsDB());
        QVERIFY(g_bSettingsDB);
        // The store in use is the user folder's copy, not the program folder's file.
        QCOMPARE(g_sSettingsDB, folders.user + "Settings.db3");
        QVERIFY(QFile::exists(g_sSettingsDB));
        QCOMPARE(rowCount("IniSettings"), 0);
        QCOMPARE(rowCount("RegSettings"), 0);
        // The new template arrives, the user's own Brief.DOTX is kept rather than overwritten, and
        // the .txt file is left behind.
        QCOMPARE(fileContent(folders.user + "Sjablonen/Nieuw.dotx"), QByteArray("nieuw"));
        QCOMPARE(fileContent(folders.user + "Sjablonen/Brief.DOTX"), QByteArray("van de gebruiker"));
        QVERIFY(!QFile::exists(folders.user + "Sjablonen/Notitie.txt"));
        // Both tables are empty, so these three values are not read from the tables; the database
        // one lies in the program folder.
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::Language())), QString("NL"));
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::Database())), folders.app + "Adresboek.db3");
        QCOMPARE(ShowOutcome(ReadSetting(SettingKeys::DbPassword())), QString("4ral_pommet7"));
        // A normal first start reports nothing.
        QVERIFY(MessageBoxSeam::shown().isEmpty());
    }

    void aStoreWithoutTablesGetsThem() {
        CoreFolders folders;
        {
            Connection c;
            // An empty file in the user folder with no tables; the braces close this connection
            // before OpenSettingsDB opens the same file.
            QVERIFY(c.open(folders.user + "Settings.db3", Connection::OpenMode::CreateIfMissing));
        }
        // OpenSettingsDB accepts the file and creates both tables in it.
        QVERIFY(OpenSettingsDB());
        QCOMPARE(rowCount("IniSettings"), 0);
        QCOMPARE(rowCount("RegSettings"), 0);
        // Reading back the written value, not the NL default, shows the created IniSettings takes
        // rows.
        ShowOutcome(WriteINI(g_sIniFile, "settings", "Language", "ENG"));
        QCOMPARE(ShowOutcome(ReadINI(g_sIniFile, "settings", "Language", "NL")), QString("ENG"));
    }

    // Each row writes its values in order under one section and key, then reads under readSection
    // and readKey; rows is the expected IniSettings row count and boxes the number of reports.
    void readAndWrite_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QString>("readSection");
        QTest::addColumn<QString>("readKey");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("boxes");
        // 255 characters is the longest value accepted; 256 is one over.
        const QString v255(255, 'x'), v256(256, 'y');
        QTest::newRow("never written") << "settings"
                                       << "Font" << QStringList{} << "settings"
                                       << "Font"
                                       << "(default)" << 0 << 0;
        // The second write replaces the first in the same row, so one row holds Verdana.
        QTest::newRow("written twice") << "settings"
                                       << "Font" << QStringList{"Arial", "Verdana"} << "settings"
                                       << "Font"
                                       << "Verdana" << 1 << 0;
        // Section and key match whatever their case of letters.
        QTest::newRow("other case of letters") << "settings"
                                               << "Font" << QStringList{"Arial", "Verdana"} << "Settings"
                                               << "FONT"
                                               << "Verdana" << 1 << 0;
        QTest::newRow("quotes in section and key") << "O'Brien"
                                                   << "it's" << QStringList{"a'b"} << "o'brien"
                                                   << "IT'S"
                                                   << "a'b" << 1 << 0;
        // An empty value still makes a row, yet reads back as the caller's default.
        QTest::newRow("empty value") << "settings"
                                     << "Font" << QStringList{""} << "settings"
                                     << "Font"
                                     << "(default)" << 1 << 0;
        QTest::newRow("255 characters") << "settings"
                                        << "sitemap" << QStringList{v255} << "settings"
                                        << "sitemap" << v255 << 1 << 0;
        // The refused 256-character write leaves the earlier value in place and reports one box.
        QTest::newRow("256 characters are refused") << "settings"
                                                    << "sitemap" << QStringList{"1|2|3|4", v256} << "settings"
                                                    << "sitemap"
                                                    << "1|2|3|4" << 1 << 1;
    }

    void readAndWrite() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QStringList, writes);
        QFETCH(QString, readSection);
        QFETCH(QString, readKey);
        QFETCH(QString, expected);
        QFETCH(int, rows);
        QFETCH(int, boxes);
        CoreFolders folders;
        // Each data row copies a fresh built store, so values written by one row do not carry into
        // the next.
        QVERIFY(QFile::copy(builtStore(), folders.app + "Settings.db3"));
        QVERIFY(OpenSettingsDB());
        for (const QString& value : writes)
            ShowOutcome(WriteINI(g_sIniFile, section, key, value));
        QCOMPARE(ShowOutcome(ReadINI(g_sIniFile, readSection, readKey, "(default)")), expected);
        QCOMPARE(rowCount("IniSettings"), rows);
        QCOMPARE(MessageBoxSeam::shown().size(), boxes);
        // The report names WriteINI_DB as its place.
        if (boxes)
            QVERIFY(MessageBoxSeam::shown().first().prompt.endsWith("in mdlSettings -> WriteINI_DB"));
    }

    void severalKeysOfOneSectionAtOnce() {
        CoreFolders folders;
        QVERIFY(QFile::copy(builtStore(), folders.app + "Settings.db3"));
        QVERIFY(OpenSettingsDB());
        // Written as col_1 but read and rewritten below as Col_1, which rests on the same case
        // rule.
        ShowOutcome(WriteINI(g_sIniFile, "Grid_Tag", "col_1", "1500"));
        ShowOutcome(WriteINI(g_sIniFile, "Grid_Tag", "Col_2", "900"));
        // Written empty, so it reads back as its default c.
        ShowOutcome(WriteINI(g_sIniFile, "Grid_Tag", "Col_3", ""));
        {
            Connection c;
            QVERIFY(c.open(g_sSettingsDB));
            // Triggers add a row to Writes for each insert or update of IniSettings, which counts
            // how many rows a later call really touches.
            QVERIFY(c.executeNative("CREATE TABLE Writes(n); CREATE TRIGGER w1 AFTER INSERT ON IniSettings BEGIN "
                                    "INSERT INTO Writes VALUES(1); END; CREATE TRIGGER w2 AFTER UPDATE ON IniSettings "
                                    "BEGIN INSERT INTO Writes VALUES(1); END;"));
        }
        const QStringList keys{"Col_1", "Col_2", "Col_3", "Col_4"};
        QCOMPARE(ShowOutcome(ReadINIKeys("grid_tag", keys, {"a", "b", "c", "d"})),
                 (QStringList{"1500", "900", "c", "d"}));
        // A changed key and a new one are written; the unchanged one is not, and a value too long is refused alone.
        ShowOutcome(
            WriteINIKeys("Grid_Tag", {"Col_1", "Col_2", "Col_4", "Col_5"}, {"1500", "1200", "300", QString(256, 'x')}));
        // Col_2's update and Col_4's insert make the count 2.
        QCOMPARE(rowCount("Writes"), 2);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY(MessageBoxSeam::shown().first().prompt.endsWith("in mdlSettings -> WriteINI_DB"));
        QCOMPARE(ShowOutcome(ReadINIKeys("Grid_Tag", keys, {"a", "b", "c", "d"})),
                 (QStringList{"1500", "1200", "c", "300"}));
        // Same values again: no insert or update happens, so Writes stays at 2.
        ShowOutcome(WriteINIKeys("Grid_Tag", {"Col_1", "Col_2", "Col_4"}, {"1500", "1200", "300"}));
        QCOMPARE(rowCount("Writes"), 2);
        // Four rows: col_1, Col_2, the empty Col_3 and Col_4; Col_5 never got one.
        QCOMPARE(rowCount("IniSettings"), 4);
    }

    void aStoreThatIsOffGivesDefaults() {
        CoreFolders folders;
        // The store is off, so the write is dropped, the read gives its default, and no file
        // appears in the user folder.
        QVERIFY(!g_bSettingsDB);
        ShowOutcome(WriteINI(g_sIniFile, "settings", "Font", "Arial"));
        QCOMPARE(ShowOutcome(ReadINI(g_sIniFile, "settings", "Font", "Tahoma")), QString("Tahoma"));
        QVERIFY(!QFile::exists(folders.user + "Settings.db3"));

        // In use, but the file went missing: each read reports and gives its default.
        QVERIFY(OpenSettingsDB()); // no store in the program folder either
        // The store is on but its file is absent, so the read reports once through DLookup_DB and
        // returns Tahoma.
        QCOMPARE(ShowOutcome(ReadINI(g_sIniFile, "settings", "Font", "Tahoma")), QString("Tahoma"));
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY(MessageBoxSeam::shown().first().prompt.endsWith("in mdlSettings -> DLookup_DB"));
        // Turns the store off again for the tests after this one.
        g_bSettingsDB = false;
    }

    void registryValuesComeFromTheStore() {
        CoreFolders folders;
        QVERIFY(QFile::copy(builtStore(), folders.app + "Settings.db3"));
        QVERIFY(OpenSettingsDB());
        {
            Connection c;
            QVERIFY(c.open(g_sSettingsDB));
            // A row put straight into RegSettings, without the helpers.
            QVERIFY(c.execute("INSERT INTO RegSettings (KeyName, ValueName, ValueSetting) VALUES "
                              "('Software\\Mail', 'Default Account', 'jan@example.nl')"));
        }
        g_vRegValue = QString();
        // QueryValue matches key and value name whatever their case and puts the result in
        // g_vRegValue.
        ShowOutcome(QueryValue("software\\mail", "default account"));
        QCOMPARE(g_vRegValue, Variant("jan@example.nl"));
        // An unknown value name gives the empty text.
        QCOMPARE(ShowOutcome(GetKeyValue_DB("Software\\Mail", "Nergens")), QString());

        // A missing value leaves g_vRegValue as the caller set it.
        g_vRegValue = "zoals de aanroeper het zette";
        ShowOutcome(QueryValue("Software\\Mail", "Nergens"));
        QCOMPARE(g_vRegValue, Variant("zoals de aanroeper het zette"));
        Variant receiver("onaangeroerd");
        // QueryValueEx with 0 returns 2 and does not touch the receiver.
        QCOMPARE(QueryValueEx(0, "Default Account", receiver), 2L);
        QCOMPARE(receiver, Variant("onaangeroerd"));
        g_bSettingsDB = false;
    }

    void builtStoreHoldsTheTwoTables() {
        CoreFolders folders; // a copy: the program folder's file is never opened
        QVERIFY(QFile::copy(builtStore(), folders.user + "Kopie.db3"));
        Connection c;
        QVERIFY(c.open(folders.user + "Kopie.db3"));
        // Names are sorted before joining, so the text does not depend on the order sqlite_master
        // lists them; exactly these two tables exist.
        QCOMPARE(c.scalar("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type = "
                          "'table' ORDER BY name)"),
                 Variant("IniSettings,RegSettings"));
        // The built store ships with IniSettings empty.
        QCOMPARE(c.scalar("SELECT COUNT(*) FROM IniSettings").toLong(), 0);
    }
};

QUORVEL_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
