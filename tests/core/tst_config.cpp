/*
 * Checks what clsConfig sets up when it starts. A workstation number from 10 to 99 is claimed
 * through rows in tblWerkplek, and lock files held by running copies keep their numbers. A
 * cleaned, unique computer name names a mark column in tblAdres. The checks also cover shared
 * items read from tblSystem, a notice about a removed language, the user folders and temp folder,
 * and the host's address. Each test builds a fresh AdresboekFixture database before clsConfig
 * reads it. For the concurrent-start test, the program runs as a child process when given
 * --werkplek and a path: it claims a number, prints it and holds it until stdin sends a line.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/WerkplekClaim.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/mdlMeldingen.h"
#include "core/mdlPing.h"
#include "core/mdlText.h"
#include "core/support/AdresboekFixture.h"
#include "framework/ShowOutcome.h"
#include "platform/db/Connection.h"
#include "platform/db/LockFile.h"
#include "platform/os/HostAddress.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTest>
#endif

namespace {
// Started as a child: claims a number on the database, prints it, and holds it until told to end.
int runAsWorkstation(const QString& databasePath) {
    // Opens the given database. The clsConfig below claims its number there.
    AdresboekFixture fixture(databasePath);
    clsConfig config;
    QTextStream(stdout) << config.lWerkPlekNr << Qt::endl;
    // Blocks until the parent sends a line, so the claim stays held while the other child claims
    // its own.
    QTextStream(stdin).readLine();
    return 0;
}

// Both ends are included: rangeOf(10, 99) gives 90 numbers.
QList<int> rangeOf(int first, int last) {
    QList<int> result;
    for (int n = first; n <= last; ++n)
        result << n;
    return result;
}

// Reads the workstation numbers in order, one row per query, and stops at the first offset with no
// row. At most 100 numbers are read.
QList<qint64> numbers(Connection& db) {
    QList<qint64> result;
    for (int i = 0; i < 100; ++i) {
        const Variant v = db.scalar(QStringLiteral("SELECT WerkplekID FROM tblWerkplek ORDER BY WerkplekID LIMIT 1 "
                                                   "OFFSET ?"),
                                    {Variant(i)});
        // Past the last row the scalar is not a number.
        if (!v.isNumber())
            break;
        result << v.toLong();
    }
    return result;
}
} // namespace

class TestConfig : public QObject {
    Q_OBJECT

private slots:
    void computerNameNamesTheMarkColumn() {
        // A hyphen becomes an underscore and blanks and dots are dropped, so "PC-1 A.B" gives
        // "PC_1AB".
        QCOMPARE(CleanComputerNaam("PC-1 A.B"), QString("PC_1AB"));
        QCOMPARE(CleanComputerNaam("O'Brien-pc"), QString("OBrien_pc"));
        // Quotes and semicolons are dropped as well, so the name can only ever be an identifier in
        // SQL.
        QCOMPARE(CleanComputerNaam("pc;DROP"), QString("pcDROP")); // never more than a name in SQL

        AdresboekFixture fixture;
        clsConfig config;
        // clsConfig adds a tblAdres column named Markering_ followed by the cleaned computer name.
        const QString column = QStringLiteral("Markering_") + CleanComputerNaam(GetComputerNaam());
        QCOMPARE(g_sComputerNaam, CleanComputerNaam(GetComputerNaam()));
        QCOMPARE(fixture.db()
                     .scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('tblAdres') WHERE name=?"),
                             {Variant(column)})
                     .toLong(),
                 1);
    }

    void markColumnName_data() {
        QTest::addColumn<QString>("hostName");
        QTest::addColumn<QStringList>("inUse");
        QTest::addColumn<QString>("expected");
        // A cleaned name that no one uses is kept as it is.
        QTest::newRow("existing column kept") << "PC-1 A.B" << QStringList{} << "PC_1AB";
        QTest::newRow("in use by a host with another name") << "PC_1" << QStringList{"PC_1"} << "PC_1_2";
        // "pc-1" cleans to "pc_1". That name and its _2 form are in use, so the next free suffix,
        // _3, is added.
        QTest::newRow("next number") << "pc-1" << QStringList{"PC_1", "pc_1_2"} << "pc_1_3";
        // "pc.1" cleans to "pc1", which matches "PC1" when case is ignored, so it gets _2.
        QTest::newRow("cases count as one") << "pc.1" << QStringList{"PC1"} << "pc1_2";
        QTest::newRow("no usable character") << "é" << QStringList{} << "e";
        // No usable character is left, so the name falls back to Werkplek. That name is in use, so
        // it gets _2.
        QTest::newRow("nothing readable") << "Κρήτη" << QStringList{"Werkplek"} << "Werkplek_2";
        QTest::newRow("no host name") << "" << QStringList{} << "Werkplek";
    }
    void markColumnName() {
        QFETCH(QString, hostName);
        QFETCH(QStringList, inUse);
        QFETCH(QString, expected);
        QCOMPARE(UniqueComputerNaam(hostName, inUse), expected);
    }

    void hostsOfOneCleanedNameMarkApart() {
        AdresboekFixture fixture;
        // The fixture has no tblWerkplek, so each test that needs one makes it.
        fixture.db().execute(QStringLiteral("CREATE TABLE tblWerkplek(WerkplekID INT PRIMARY KEY, "
                                            "IpAdres nvarchar(50) NULL, HostName nvarchar(255) NULL)"));
        QStringList columns;
        std::vector<std::unique_ptr<WerkplekClaim>> claims;
        // The names go PC-1 to PC_1, then PC_1 taken to PC_1_2, then pc.1 to pc1, then PC1
        // clashing with pc1 to PC1_2, then é to e. Each claim stays alive in the vector, so its
        // name stays in use.
        for (const QString host : {"PC-1", "PC_1", "pc.1", "PC1", "é"}) {
            claims.push_back(std::make_unique<WerkplekClaim>(fixture.path));
            QCOMPARE(claims.back()->claim(fixture.db(), "10.0.0.1", host), WerkplekClaim::Result::Claimed);
            columns << claims.back()->computerNaam();
        }
        QCOMPARE(columns, (QStringList{"PC_1", "PC_1_2", "pc1", "PC1_2", "e"}));
        QCOMPARE(fixture.db().scalar("SELECT group_concat(Markering, ' ') FROM tblWerkplek").toString(),
                 QString("Markering_PC_1 Markering_PC_1_2 Markering_pc1 Markering_PC1_2 Markering_e"));
        // Once its copy has stopped, the first host's name is free for the next copy of the same name.
        claims.front().reset();
        WerkplekClaim next(fixture.path);
        QCOMPARE(next.claim(fixture.db(), "10.0.0.2", "PC_1"), WerkplekClaim::Result::Claimed);
        // Resetting the first claim freed number 10 as well as its name, so the new claim gets
        // both.
        QCOMPARE(next.number(), 10L);
        QCOMPARE(next.computerNaam(), QString("PC_1"));
    }

    void workstationNumber_data() {
        QTest::addColumn<QList<int>>("running");
        QTest::addColumn<QList<int>>("stopped");
        QTest::addColumn<int>("ownRow");
        QTest::addColumn<int>("expected");
        // Rows with a held lock are running copies and keep their numbers. Rows without a lock are
        // stopped copies and are removed. The lowest number from 10 that is free is taken.
        QTest::newRow("empty table") << QList<int>{} << QList<int>{} << 0 << 10;
        QTest::newRow("10 and 11 run elsewhere") << QList<int>{10, 11} << QList<int>{} << 0 << 12;
        // A row already carrying this computer's address and name is reused when its number is not
        // held.
        QTest::newRow("this computer's row of a stopped run") << QList<int>{10, 11} << QList<int>{} << 15 << 15;
        QTest::newRow("the lowest free number is taken again") << QList<int>{12} << QList<int>{} << 0 << 10;
        QTest::newRow("rows of stopped copies go") << QList<int>{11} << QList<int>{10, 12} << 0 << 10;
        // With 10 to 98 held, 99 is the only number left.
        QTest::newRow("the highest number") << rangeOf(10, 98) << QList<int>{} << 0 << 99;
    }
    void workstationNumber() {
        QFETCH(QList<int>, running);
        QFETCH(QList<int>, stopped);
        QFETCH(int, ownRow);
        QFETCH(int, expected);
        AdresboekFixture fixture;
        fixture.db().execute(QStringLiteral("CREATE TABLE tblWerkplek(WerkplekID INT PRIMARY KEY, "
                                            "IpAdres nvarchar(50) NULL, HostName nvarchar(255) NULL)"));
        std::vector<std::unique_ptr<LockFile>> locks;
        for (int n : running + stopped) {
            fixture.db().execute(QStringLiteral("INSERT INTO tblWerkplek VALUES(?,?,?)"),
                                 {Variant(n), Variant(QStringLiteral("10.9.9.%1").arg(n)), Variant("andere-pc")});
            if (running.contains(n)) {
                // A held exclusive lock on a number's lock file is what marks that number as
                // running.
                locks.push_back(std::make_unique<LockFile>(WerkplekClaim::lockPath(fixture.path, n)));
                QVERIFY(locks.back()->tryAcquireExclusive());
            }
        }
        if (ownRow)
            fixture.db().execute(QStringLiteral("INSERT INTO tblWerkplek VALUES(?,?,?)"),
                                 {Variant(ownRow), Variant(GetIpAdres(GetComputerNaam())), Variant(GetComputerNaam())});
        clsConfig config;
        QCOMPARE(config.lWerkPlekNr, long(expected));
        // The number is claimed with the workstation's row, and its copy holds it.
        QCOMPARE(fixture.db()
                     .scalar(QStringLiteral("SELECT HostName FROM tblWerkplek WHERE WerkplekID=?"), {Variant(expected)})
                     .toString(),
                 GetComputerNaam());
        QVERIFY(WerkplekClaim::isHeld(fixture.path, expected));
        // The stopped rows are gone, and the rows left are the running ones plus this copy's row.
        QCOMPARE(numbers(fixture.db()).size(), running.size() + 1);
    }

    void everyNumberTakenIsRefused() {
        AdresboekFixture fixture;
        fixture.db().execute(QStringLiteral("CREATE TABLE tblWerkplek(WerkplekID INT PRIMARY KEY, "
                                            "IpAdres nvarchar(50) NULL, HostName nvarchar(255) NULL)"));
        std::vector<std::unique_ptr<LockFile>> locks;
        // Every number from 10 to 99 is held by another copy.
        for (int n : rangeOf(10, 99)) {
            fixture.db().execute(QStringLiteral("INSERT INTO tblWerkplek VALUES(?,'10.9.9.9','andere-pc')"),
                                 {Variant(n)});
            locks.push_back(std::make_unique<LockFile>(WerkplekClaim::lockPath(fixture.path, n)));
            QVERIFY(locks.back()->tryAcquireExclusive());
        }
        MessageBoxSeam::setAutomatic(true);
        MessageBoxSeam::clear();
        clsConfig config;
        ShowOutcome(config.Loaded());
        // With no number free the claim gives 0 and shows one box. The 90 rows of the running
        // copies stay.
        QCOMPARE(config.lWerkPlekNr, 0L);
        QCOMPARE(MessageBoxSeam::shown().size(), 1);
        QVERIFY(MessageBoxSeam::shown().first().prompt.startsWith(g_sMsgGeenWerkplekVrij));
        QCOMPARE(numbers(fixture.db()).size(), 90);
    }

    void twoWorkstationsStartingTogetherGetDifferentNumbers() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Gedeeld.db3");
        { AdresboekFixture create(path); }
        QProcess first, second;
        for (QProcess* p : {&first, &second})
            p->start(QCoreApplication::applicationFilePath(), TestMain::childArguments({"--werkplek", path}));
        // Each child prints its number only after its claim is done, so both claims are held when
        // the numbers are compared.
        QVERIFY(first.waitForReadyRead(30000));
        QVERIFY(second.waitForReadyRead(30000));
        const long a = first.readLine().trimmed().toLong();
        const long b = second.readLine().trimmed().toLong();
        for (QProcess* p : {&first, &second}) {
            // Ends both children, so the claims are released only after both numbers were read.
            p->write("\n");
            p->closeWriteChannel();
            QVERIFY(p->waitForFinished(30000));
        }
        QVERIFY(a >= 10);
        QVERIFY(b >= 10);
        QVERIFY(a != b);
    }

    void runningWorkstationOfThisComputerKeepsItsNumber() {
        // A second copy on this computer (another user) finds the first one's row but does not take it over, and
        // marks in a column of its own.
        AdresboekFixture fixture;
        clsConfig first;
        QCOMPARE(first.lWerkPlekNr, 10L);
        const QString firstName = g_sComputerNaam;
        // The first config still holds 10, so the second gets 11. The first one's mark column is
        // in use, so the second's name gets _2.
        clsConfig second;
        QCOMPARE(second.lWerkPlekNr, 11L);
        QCOMPARE(g_sComputerNaam, firstName + "_2");
        QCOMPARE(numbers(fixture.db()), (QList<qint64>{10, 11}));
        for (const QString& name : {firstName, g_sComputerNaam})
            QCOMPARE(fixture.db()
                         .scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('tblAdres') WHERE name=?"),
                                 {Variant("Markering_" + name)})
                         .toLong(),
                     1);
    }

    void sharedItems_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariant>("expected");
        // The default background colour, packed as the first value plus the second shifted 8 bits
        // plus the third shifted 16 bits. Text that is not a number, or a NULL, falls back to it.
        const qint64 defaultBack = 206 | 213 << 8 | 220 << 16;
        QTest::newRow("colour as a number") << "BackgroundColor1" << QVariant("255") << "lBackColor" << QVariant(255);
        QTest::newRow("colour as text") << "BackgroundColor1" << QVariant("rood") << "lBackColor"
                                        << QVariant(defaultBack);
        QTest::newRow("colour Null") << "BackgroundColor1" << QVariant() << "lBackColor" << QVariant(defaultBack);
        QTest::newRow("business use") << "GEBRUIK" << QVariant("BEDRIJF") << "ZakelijkGebruik" << QVariant(true);
        // The business-use value is compared with case, so lower case does not switch it on.
        QTest::newRow("business use in lower case")
            << "GEBRUIK" << QVariant("bedrijf") << "ZakelijkGebruik" << QVariant(false);
        QTest::newRow("sync") << "SYNCOUTLOOK" << QVariant("TRUE") << "g_bSyncOutlook" << QVariant(true);
        // With no item at all the advance-notice setting is 1.
        QTest::newRow("advance missing") << "" << QVariant() << "g_lOutlookMeldingVooraf" << QVariant(1);
        QTest::newRow("advance 3") << "OUTLOOKMELDINGVOORAF" << QVariant("3") << "g_lOutlookMeldingVooraf"
                                   << QVariant(3);
        QTest::newRow("country") << "LAND" << QVariant("Nederland") << "Land" << QVariant("Nederland");
    }
    void sharedItems() {
        QFETCH(QString, item);
        QFETCH(QVariant, value);
        QFETCH(QString, member);
        QFETCH(QVariant, expected);
        AdresboekFixture fixture;
        // Empties tblSystem, so the one row inserted below is the only shared item.
        fixture.db().execute(QStringLiteral("DELETE FROM tblSystem"));
        if (!item.isEmpty())
            fixture.db().execute(QStringLiteral("INSERT INTO tblSystem(Item,Waarde) VALUES(?,?)"),
                                 {Variant(item), value.isValid() ? Variant(value.toString()) : Variant::null()});
        clsConfig c;
        // Members keyed by name, so one data table can check members of different types through
        // their text form.
        const QHash<QString, QVariant> members = {
            {"lBackColor", QVariant(qint64(c.lBackColor))},
            {"ZakelijkGebruik", c.ZakelijkGebruik},
            {"g_bSyncOutlook", c.g_bSyncOutlook},
            {"g_lOutlookMeldingVooraf", QVariant(qint64(c.g_lOutlookMeldingVooraf))},
            {"Land", c.Land}};
        QCOMPARE(members.value(member).toString(), expected.toString());
        // Reading the shared items does not stop the workstation claim.
        QVERIFY(c.lWerkPlekNr >= 10);
    }

    // A language removed from the address book: the program goes on in Dutch, and the user is told once he is
    // known, in words that point to what that user can reach: an administrator to the translation page, anyone
    // else to the administrator. Before the log-in nothing is told yet.
    void aRemovedLanguageIsToldToWhoLogsIn_data() {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("told");
        QTest::newRow("administrator") << true << g_sMsgTaalVervallen.text();
        QTest::newRow("no administrator") << false << g_sMsgTaalVervallenGebruiker.text();
    }
    void aRemovedLanguageIsToldToWhoLogsIn() {
        QFETCH(bool, admin);
        QFETCH(QString, told);
        // Only the administrator's text may point to the translation page.
        QVERIFY(!told.contains("Vertaling") || admin);
        AdresboekFixture fixture;
        QVERIFY(fixture.db().execute("INSERT INTO tblGebruiker(Gebruikersnaam,Admin,Toevoegen,Bewerken,Verwijderen)"
                                     "VALUES('Piet',?,-1,-1,0)",
                                     {Variant(admin ? -1 : 0)}));
        clsConfig config;
        // The language XX does not exist, so loading falls back to NL and tells no one yet.
        config.sLanguage = "XX";
        const CoreOutcome<bool> loaded = config.LoadVertaling();
        QVERIFY(loaded.notices.isEmpty());
        QCOMPARE(config.sLanguage, QString("NL"));

        clsUser user;
        g_clsUser = &user;
        user.Gebruikersnaam = "Piet";
        // CheckGebruikers makes the user known, and only after that is the removed language told.
        QVERIFY(ShowOutcome(user.CheckGebruikers()));
        const CoreOutcome<> first = config.TellRemovedLanguage();
        const CoreOutcome<> second = config.TellRemovedLanguage();
        g_clsUser = nullptr;
        QCOMPARE(first.notices.size(), 1);
        // The notice is the text for this user's rights followed by the removed language code.
        QCOMPARE(first.notices.first().text, told + " XX");
        // A second call tells nothing, so the user is told once.
        QVERIFY(second.notices.isEmpty());
    }

    // Shared items that cannot be read end the set-up with one error box, and no workstation number.
    void unreadableSharedItems() {
        AdresboekFixture fixture;
        QVERIFY(fixture.db().execute(QStringLiteral("ALTER TABLE tblSystem RENAME TO tblSystemWeg")));
        clsConfig config;
        // Loaded keeps the same outcome however often it is called: false with one error notice
        // naming the read in LoadDefaultSettings.
        QVERIFY(!config.Loaded().value);
        QCOMPARE(config.Loaded().notices.size(), 1);
        const QString box = config.Loaded().notices.first().text;
        QVERIFY2(box.startsWith("Error 1 (no such table: tblSystem") &&
                     box.endsWith(") in clsConfig -> LoadDefaultSettings"),
                 qPrintable(box));
        // No workstation number is claimed after the failed set-up.
        QCOMPARE(config.lWerkPlekNr, 0L);
    }

    void foldersAreMadeAndTheTempFolderGoesWithTheRecord() {
        AdresboekFixture fixture;
        // Puts a file in the temp folder, so the removal checked below also covers a folder with
        // something in it.
        QFile(g_sTempPad + "werk.txt").open(QIODevice::WriteOnly);
        {
            clsConfig config;
            // The document and template folders are made under the user folder.
            QCOMPARE(config.Documentpad, g_sUserPad + "Documenten/");
            QCOMPARE(config.TemplatePad, g_sUserPad + "Sjablonen/");
            QVERIFY(QFileInfo(config.Documentpad).isDir());
            QVERIFY(QFileInfo(config.TemplatePad).isDir());
            QCOMPARE(config.TempPad, g_sTempPad);
        }
        // The temp folder is removed when the config goes out of scope.
        QVERIFY(!QFileInfo::exists(g_sTempPad));
        QCOMPARE(g_aVertaling.size(), 1);
    }

    void addressIsTheInterfaceAddress() {
        const QString own = GetIpAdres(GetComputerNaam());
        // The address of this computer's own name is the interface address and not a loopback
        // address.
        QCOMPARE(own, HostAddress::interfaceAddress());
        QVERIFY(!own.startsWith("127."));
        // An empty name and a name that does not resolve both give an empty address.
        QCOMPARE(GetIpAdres(QString()), QString());
        QCOMPARE(GetIpAdres("geen-computer.invalid"), QString());
        QVERIFY(PingHost("127.0.0.1"));
        QVERIFY(!PingHost("geen adres"));
    }
};

// The application object is made first. With exactly --werkplek and a path, the program acts as a
// child workstation instead of running the tests.
static int runTestConfig(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--werkplek")
        return runAsWorkstation(QString::fromLocal8Bit(argv[2]));
    TestConfig test;
    return QTest::qExec(&test, argc, argv);
}
QUORVEL_TEST_ENTRY(runTestConfig)

#include "tst_config.moc"
