#include "core/WerkplekClaim.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/mdlPing.h"
#include "core/support/AdresboekFixture.h"
#include "platform/os/IcmpEcho.h"

#include <QtTest>

class TestUser : public QObject {
    Q_OBJECT

    QList<qint64> werkplekken(Connection& db) {
        QList<qint64> result;
        const QString all = db.scalar("SELECT group_concat(WerkplekID) FROM (SELECT WerkplekID FROM tblWerkplek "
                                      "ORDER BY WerkplekID)")
                                .toString();
        for (const QString& n : all.split(',', Qt::SkipEmptyParts))
            result << n.toLongLong();
        return result;
    }

private slots:
    void rights_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // admin, edit, new, delete
        QTest::newRow("administrator") << "Beheer"
                                       << "1111";
        QTest::newRow("all rights") << "Alles"
                                    << "0111";
        QTest::newRow("add without edit") << "Toevoeger"
                                          << "0000";
        QTest::newRow("edit and delete") << "Bewerker"
                                         << "0101";
        QTest::newRow("Null rights") << "Leeg"
                                     << "0000";
        QTest::newRow("no row") << "Onbekend"
                                << "0000";
        QTest::newRow("name in other case") << "beheer"
                                            << "1111";
    }
    void rights() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        AdresboekFixture fixture;
        fixture.db().execute(
            "INSERT INTO tblGebruiker(Gebruikersnaam,Admin,Toevoegen,Bewerken,Verwijderen) VALUES('Beheer',-1,0,0,0);"
            "INSERT INTO tblGebruiker(Gebruikersnaam,Admin,Toevoegen,Bewerken,Verwijderen) VALUES('Alles',0,-1,-1,-1);"
            "INSERT INTO tblGebruiker(Gebruikersnaam,Admin,Toevoegen,Bewerken,Verwijderen) "
            "VALUES('Toevoeger',0,-1,0,0);"
            "INSERT INTO tblGebruiker(Gebruikersnaam,Admin,Toevoegen,Bewerken,Verwijderen) "
            "VALUES('Bewerker',0,0,-1,-1);"
            "INSERT INTO tblGebruiker(Gebruikersnaam) VALUES('Leeg')");
        clsUser user;
        user.Gebruikersnaam = name;
        user.bAdmin = true; // as start-up sets it for the built-in administrator; the table decides
        user.CheckGebruikers();
        const QString got =
            QString("%1%2%3%4").arg(int(user.bAdmin)).arg(int(user.bEdit)).arg(int(user.bNew)).arg(int(user.bDelete));
        QCOMPARE(got, expected);
    }

    void stoppedWorkstationsAreRemoved() {
        AdresboekFixture fixture;
        g_clsConfig = new clsConfig; // claims 10
        QCOMPARE(g_clsConfig->lWerkPlekNr, 10L);
        const QString own = g_clsConfig->IpAdres;
        auto& db = fixture.db();
        // 11: a copy on this computer that ended without removing its row; 12: a computer that answers;
        // 13: one that does not (a documentation address nobody uses).
        db.execute("INSERT INTO tblWerkplek VALUES(11,?,?)", {Variant(own), Variant(GetComputerNaam())});
        db.execute("INSERT INTO tblWerkplek VALUES(12,'127.0.0.1','hier')");
        db.execute("INSERT INTO tblWerkplek VALUES(13,'198.51.100.77','weg')");
        {
            clsUser user;
            user.Gebruikersnaam = "Admin";
            user.CheckGebruikers();
            // Without an ICMP socket every address counts as answering.
            const QList<qint64> expected = IcmpEcho::isAvailable() ? QList<qint64>{10, 12} : QList<qint64>{10, 12, 13};
            QCOMPARE(werkplekken(db), expected);
        }
        // Releasing the user removes this workstation's own row only.
        QVERIFY(!werkplekken(db).contains(10));
        QVERIFY(werkplekken(db).contains(12));
        delete g_clsConfig;
        g_clsConfig = nullptr;
    }

    void rowOfARunningCopyOnThisComputerStays() {
        AdresboekFixture fixture;
        clsConfig other; // another copy on this computer, holding 10
        g_clsConfig = new clsConfig;
        QCOMPARE(g_clsConfig->lWerkPlekNr, 11L);
        clsUser user;
        user.CheckGebruikers();
        QVERIFY(WerkplekClaim::isHeldHere(fixture.path, 10));
        QCOMPARE(fixture.db().scalar("SELECT count(*) FROM tblWerkplek WHERE WerkplekID IN (10,11)").toLong(), 2);
        delete g_clsConfig;
        g_clsConfig = nullptr;
    }
};

QTEST_MAIN(TestUser)
#include "tst_user.moc"
