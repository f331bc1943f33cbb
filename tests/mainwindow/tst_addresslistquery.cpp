#include "controls/ZirbFlexPager.h"
#include "core/clsConfig.h"
#include "mainwindow/AddressList.h"
#include "mainwindow/FilterRules.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "shared/TestMain.h"

#include <QTest>
#include <QTreeWidget>

namespace {
const QString kPrefix = QStringLiteral("SELECT tblAdres.AdresID, tblAdres.AdresID AS ID, Markering_PC1 AS Markering,");
const QString kFixed = kPrefix + QStringLiteral("tblAdres.Adresnaam, tblAdres.Postadres, tblAdres.Postcode, "
                                                "tblAdres.Plaats, tblAdres.Land From tblAdres");
// Every text column of the address table wider than 5, in table order.
const QString kAutomatic = QStringLiteral(
    "tblAdres.Adresnaam,tblAdres.Voornaam,tblAdres.Tussenvoegsel,tblAdres.Achternaam,tblAdres.Voorletters,"
    "tblAdres.Titel,tblAdres.Geslacht,tblAdres.Contactpersoon,tblAdres.Postadres,tblAdres.Postcode,tblAdres.Plaats,"
    "tblAdres.Land,tblAdres.Bezoekadres,tblAdres.BezoekPostcode,tblAdres.BezoekPlaats,tblAdres.Bezoekland,"
    "tblAdres.Factuuradres,tblAdres.Factuurpostcode,tblAdres.Factuurplaats,tblAdres.Factuurland,"
    "tblAdres.Afleveradres,tblAdres.Afleverpostcode,tblAdres.Afleverplaats,tblAdres.Afleverland,tblAdres.Telefoon1,"
    "tblAdres.Telefoon2,tblAdres.Fax,tblAdres.GSM,tblAdres.Email,tblAdres.Webadres,tblAdres.InternNummer,"
    "tblAdres.Aanhef,tblAdres.Tav,tblAdres.GeboortedatumEntryID");
} // namespace

// The list query of the main window on this workstation "PC1": its stored layout, or the automatic one, or the
// fixed five columns, and the filter rules' conditions.
class TestAddressListQuery : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    QString m_computer;

private slots:
    void init() {
        m_fixture = std::make_unique<MainWindowFixture>();
        m_computer = g_sComputerNaam;
        g_sComputerNaam = "PC1";
        Connection& db = m_fixture->db();
        // This workstation's mark column, another workstation's, a selection column and a short text column.
        ListDriver::addColumn(db, "Markering_PC1", "nvarchar(5) NULL");
        ListDriver::addColumn(db, "Markering_PC2", "nvarchar(5) NULL");
        ListDriver::addColumn(db, "Nieuwsbrief", "nvarchar(5) NULL");
        ListDriver::addColumn(db, "Kort", "nvarchar(4) NULL");
        ListDriver::addAddress(db, 100000001, "Bakkerij Van der Meulen", "Doorn");
        ListDriver::addAddress(db, 100000002, "Jansen, Petra", "Utrecht");
        ListDriver::addAddress(db, 100000003, "Van den Berg Advies", "Nieuwegein");
    }
    void cleanup() {
        m_fixture.reset();
        g_sComputerNaam = m_computer;
    }

    void query_data() {
        QTest::addColumn<QString>("layout");         // a null text stores no layout row
        QTest::addColumn<QStringList>("conditions"); // each with its "?", bound to the values in order
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("count");
        const QString stored = kPrefix + "[Adresnaam],[Plaats] FROM tblAdres";
        QTest::newRow("stored layout") << "[Adresnaam],[Plaats]" << QStringList() << QStringList() << stored << 3;
        QTest::newRow("the example: one contains rule")
            << "[Adresnaam],[Plaats]" << QStringList{"Plaats LIKE ?"} << QStringList{"%utr%"}
            << "SELECT tblAdres.AdresID, tblAdres.AdresID AS ID, Markering_PC1 AS Markering,[Adresnaam],[Plaats] "
               "FROM tblAdres WHERE Plaats LIKE ?"
            << 1;
        QTest::newRow("three rules") << "[Adresnaam],[Plaats]"
                                     << QStringList{"Plaats LIKE ?", "Adresnaam LIKE ?",
                                                    "(Markering_PC1 Is Null OR Markering_PC1 ='')"}
                                     << QStringList{"%e%", "%van%"}
                                     << stored + " WHERE Plaats LIKE ? AND Adresnaam LIKE ? AND "
                                                 "(Markering_PC1 Is Null OR Markering_PC1 ='')"
                                     << 1;
        QTest::newRow("a selection column the layout names")
            << "[Adresnaam],[Nieuwsbrief]" << QStringList() << QStringList()
            << kPrefix + "[Adresnaam],[Nieuwsbrief] FROM tblAdres" << 3;
        QTest::newRow("no layout stored: automatic")
            << QString() << QStringList() << QStringList() << kPrefix + kAutomatic + " FROM tblAdres" << 3;
        QTest::newRow("empty layout: automatic") << "" << QStringList{"Plaats LIKE ?"} << QStringList{"%utr%"}
                                                 << kPrefix + kAutomatic + " FROM tblAdres WHERE Plaats LIKE ?" << 1;
        QTest::newRow("a dropped column") << "[Adresnaam],[Faxnummer]" << QStringList() << QStringList() << kFixed << 3;
        QTest::newRow("names without brackets") << "Adresnaam,Plaats" << QStringList() << QStringList() << kFixed << 3;
        QTest::newRow("an expression") << "[Adresnaam],(SELECT Gebruikersnaam FROM tblGebruiker)" << QStringList()
                                       << QStringList() << kFixed << 3;
        QTest::newRow("a second statement")
            << "[Adresnaam] FROM tblAdres; DELETE FROM tblAdres --" << QStringList() << QStringList() << kFixed << 3;
        QTest::newRow("another workstation's marks")
            << "[Adresnaam],[Markering_PC2]" << QStringList() << QStringList() << kFixed << 3;
        QTest::newRow("a trailing comma") << "[Adresnaam],[Plaats]," << QStringList() << QStringList() << kFixed << 3;
    }
    void query() {
        QFETCH(QString, layout);
        QFETCH(QStringList, conditions);
        QFETCH(QStringList, values);
        QFETCH(QString, sql);
        QFETCH(int, count);
        if (!layout.isNull())
            ListDriver::storeLayout(m_fixture->db(), layout);
        mdiMain* main = m_fixture->open();
        QList<Variant> bound;
        for (const QString& value : values)
            bound << value;
        // Each value to the rule of the "?" it stands for: the first rules have one each.
        for (qsizetype i = 0; i < conditions.size(); ++i)
            FilterRules::addRule(MainControls::lvFilter(main), conditions[i],
                                 {conditions[i], i < bound.size() ? QList<Variant>{bound[i]} : QList<Variant>()});
        main->LoadGridResult();
        QCOMPARE(main->addressList()->sGridSQL(), sql);
        QCOMPARE(main->addressList()->gridValues(), bound);
        QCOMPARE(main->listFilter().sql, conditions.join(" AND "));
        QCOMPARE(main->listFilter().values, bound);
        QCOMPARE(main->addressGrid()->RecordCount, count);
        QCOMPARE(ListDriver::boxes(), QStringList());
        // Nothing of a refused layout ran.
        QCOMPARE(ListDriver::field(m_fixture->db(), "Adresnaam", 100000001).toString(),
                 QString("Bakkerij Van der Meulen"));
    }
};

QUORVEL_TEST_MAIN(TestAddressListQuery)
#include "tst_addresslistquery.moc"
