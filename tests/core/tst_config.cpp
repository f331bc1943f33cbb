#include "core/clsConfig.h"
#include "core/mdlPing.h"
#include "core/mdlText.h"
#include "core/support/AdresboekFixture.h"
#include "platform/db/Connection.h"
#include "platform/os/HostAddress.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {
// Started as a child: claims a number on the database, prints it, and holds it until told to end.
int runAsWorkstation(const QString& databasePath) {
    AdresboekFixture fixture(databasePath);
    clsConfig config;
    QTextStream(stdout) << config.lWerkPlekNr << Qt::endl;
    QTextStream(stdin).readLine();
    return 0;
}

QList<qint64> numbers(Connection& db) {
    QList<qint64> result;
    for (int i = 0; i < 100; ++i) {
        const Variant v = db.scalar(QStringLiteral("SELECT WerkplekID FROM tblWerkplek ORDER BY WerkplekID LIMIT 1 "
                                                   "OFFSET ?"),
                                    {Variant(i)});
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
        QCOMPARE(CleanComputerNaam("PC-1 A.B"), QString("PC_1AB"));
        QCOMPARE(CleanComputerNaam("O'Brien-pc"), QString("OBrien_pc"));
        QCOMPARE(CleanComputerNaam("pc;DROP"), QString("pcDROP")); // never more than a name in SQL

        AdresboekFixture fixture;
        clsConfig config;
        const QString column = QStringLiteral("Markering_") + CleanComputerNaam(GetComputerNaam());
        QCOMPARE(g_sComputerNaam, CleanComputerNaam(GetComputerNaam()));
        QCOMPARE(fixture.db()
                     .scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('tblAdres') WHERE name=?"),
                             {Variant(column)})
                     .toLong(),
                 1);
    }

    void workstationNumber_data() {
        QTest::addColumn<QList<int>>("others");
        QTest::addColumn<int>("ownRow");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty table") << QList<int>{} << 0 << 10;
        QTest::newRow("rows 10 and 11 of other computers") << QList<int>{10, 11} << 0 << 12;
        QTest::newRow("a row of this computer") << QList<int>{10, 11} << 15 << 15;
        QTest::newRow("a gap is not filled") << QList<int>{12} << 0 << 13;
    }
    void workstationNumber() {
        QFETCH(QList<int>, others);
        QFETCH(int, ownRow);
        QFETCH(int, expected);
        AdresboekFixture fixture;
        fixture.db().execute(QStringLiteral("CREATE TABLE tblWerkplek(WerkplekID INT PRIMARY KEY, "
                                            "IpAdres nvarchar(50) NULL, HostName nvarchar(255) NULL)"));
        for (int n : others)
            fixture.db().execute(QStringLiteral("INSERT INTO tblWerkplek VALUES(?,?,?)"),
                                 {Variant(n), Variant(QStringLiteral("10.9.9.%1").arg(n)), Variant("andere-pc")});
        if (ownRow)
            fixture.db().execute(QStringLiteral("INSERT INTO tblWerkplek VALUES(?,?,?)"),
                                 {Variant(ownRow), Variant(GetIpAdres(GetComputerNaam())), Variant(GetComputerNaam())});
        clsConfig config;
        QCOMPARE(config.lWerkPlekNr, long(expected));
        // The number is claimed with the workstation's row.
        QCOMPARE(fixture.db()
                     .scalar(QStringLiteral("SELECT HostName FROM tblWerkplek WHERE WerkplekID=?"), {Variant(expected)})
                     .toString(),
                 GetComputerNaam());
    }

    void twoWorkstationsStartingTogetherGetDifferentNumbers() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Gedeeld.db3");
        { AdresboekFixture create(path); }
        QProcess first, second;
        for (QProcess* p : {&first, &second})
            p->start(QCoreApplication::applicationFilePath(), {"--werkplek", path});
        QVERIFY(first.waitForReadyRead(30000));
        QVERIFY(second.waitForReadyRead(30000));
        const long a = first.readLine().trimmed().toLong();
        const long b = second.readLine().trimmed().toLong();
        for (QProcess* p : {&first, &second}) {
            p->write("\n");
            p->closeWriteChannel();
            QVERIFY(p->waitForFinished(30000));
        }
        QVERIFY(a >= 10);
        QVERIFY(b >= 10);
        QVERIFY(a != b);
    }

    void runningWorkstationOfThisComputerKeepsItsNumber() {
        // A second copy on this computer (another user) finds the first one's row but does not take it over.
        AdresboekFixture fixture;
        clsConfig first;
        QCOMPARE(first.lWerkPlekNr, 10L);
        clsConfig second;
        QCOMPARE(second.lWerkPlekNr, 11L);
        QCOMPARE(numbers(fixture.db()), (QList<qint64>{10, 11}));
    }

    void sharedItems_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariant>("expected");
        const qint64 defaultBack = 206 | 213 << 8 | 220 << 16;
        QTest::newRow("colour as a number") << "BackgroundColor1" << QVariant("255") << "lBackColor" << QVariant(255);
        QTest::newRow("colour as text") << "BackgroundColor1" << QVariant("rood") << "lBackColor"
                                        << QVariant(defaultBack);
        QTest::newRow("colour Null") << "BackgroundColor1" << QVariant() << "lBackColor" << QVariant(defaultBack);
        QTest::newRow("business use") << "GEBRUIK" << QVariant("BEDRIJF") << "ZakelijkGebruik" << QVariant(true);
        QTest::newRow("business use in lower case")
            << "GEBRUIK" << QVariant("bedrijf") << "ZakelijkGebruik" << QVariant(false);
        QTest::newRow("sync") << "SYNCOUTLOOK" << QVariant("TRUE") << "g_bSyncOutlook" << QVariant(true);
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
        fixture.db().execute(QStringLiteral("DELETE FROM tblSystem"));
        if (!item.isEmpty())
            fixture.db().execute(QStringLiteral("INSERT INTO tblSystem(Item,Waarde) VALUES(?,?)"),
                                 {Variant(item), value.isValid() ? Variant(value.toString()) : Variant::null()});
        clsConfig c;
        const QHash<QString, QVariant> members = {
            {"lBackColor", QVariant(qint64(c.lBackColor))},
            {"ZakelijkGebruik", c.ZakelijkGebruik},
            {"g_bSyncOutlook", c.g_bSyncOutlook},
            {"g_lOutlookMeldingVooraf", QVariant(qint64(c.g_lOutlookMeldingVooraf))},
            {"Land", c.Land}};
        QCOMPARE(members.value(member).toString(), expected.toString());
        QVERIFY(c.lWerkPlekNr >= 10);
    }

    void foldersAreMadeAndTheTempFolderGoesWithTheRecord() {
        AdresboekFixture fixture;
        QFile(g_sTempPad + "werk.txt").open(QIODevice::WriteOnly);
        {
            clsConfig config;
            QCOMPARE(config.Documentpad, g_sUserPad + "Documenten/");
            QCOMPARE(config.TemplatePad, g_sUserPad + "Sjablonen/");
            QVERIFY(QFileInfo(config.Documentpad).isDir());
            QVERIFY(QFileInfo(config.TemplatePad).isDir());
            QCOMPARE(config.TempPad, g_sTempPad);
        }
        QVERIFY(!QFileInfo::exists(g_sTempPad));
        QCOMPARE(g_aVertaling.size(), 1);
    }

    void addressIsTheInterfaceAddress() {
        const QString own = GetIpAdres(GetComputerNaam());
        QCOMPARE(own, HostAddress::interfaceAddress());
        QVERIFY(!own.startsWith("127."));
        QCOMPARE(GetIpAdres(QString()), QString());
        QCOMPARE(GetIpAdres("geen-computer.invalid"), QString());
        QVERIFY(PingHost("127.0.0.1"));
        QVERIFY(!PingHost("geen adres"));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--werkplek")
        return runAsWorkstation(QString::fromLocal8Bit(argv[2]));
    TestConfig test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_config.moc"
