/*
 * Tests clsUser's rights check and log-in against an AdresboekFixture database. The rights cases
 * insert five users into tblGebruiker, run CheckGebruikers for one name and compare the four flags
 * as a string of digits. With tblGebruiker renamed, both entry points must fail with one notice
 * and keep the user's state. The workstation cases create the global g_clsConfig before
 * CheckGebruikers, check which tblWerkplek rows it leaves, and delete and null the global at the
 * end.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "core/WerkplekClaim.h"
#include "core/clsConfig.h"
#include "core/clsUser.h"
#include "core/support/AdresboekFixture.h"
#include "framework/ShowOutcome.h"
#include "platform/db/AdoError.h"
#include "platform/db/LockFile.h"
#include "shared/TestMain.h"

#include <QTest>
#endif

class TestUser : public QObject {
    Q_OBJECT

    QList<qint64> werkplekken(Connection& db) {
        // Returns the workstation ids in the order the inner query sorts them, e.g. rows 13 and 10
        // give the text "10,13" and the list {10, 13}.
        QList<qint64> result;
        const QString all = db.scalar("SELECT group_concat(WerkplekID) FROM (SELECT WerkplekID FROM tblWerkplek "
                                      "ORDER BY WerkplekID)")
                                .toString();
        // When the concatenated text is empty, SkipEmptyParts drops the single empty part, so an
        // empty table gives an empty list rather than a zero.
        for (const QString& n : all.split(',', Qt::SkipEmptyParts))
            result << n.toLongLong();
        return result;
    }

private slots:
    // The rows cover a set admin flag alone, all three rights, one right alone, two rights,
    // columns left to their defaults, a name with no row and a name that differs only in case.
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
        // In these rows -1 grants a right and 0 withholds it. 'Leeg' gives only the name, so its
        // right columns take their defaults.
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
        ShowOutcome(user.CheckGebruikers());
        // Each bool becomes 0 or 1 in the fixed order. For example, 'Bewerker' with edit and
        // delete set gives "0101".
        const QString got =
            QString("%1%2%3%4").arg(int(user.bAdmin)).arg(int(user.bEdit)).arg(int(user.bNew)).arg(int(user.bDelete));
        QCOMPARE(got, expected);
    }

    // A users table that cannot be read lets nobody in and leaves the rights as they were: the error box names the
    // procedure the user met it in.
    void unreadableUsersTable_data() {
        QTest::addColumn<bool>("logIn");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("procedure");
        QTest::newRow("log-in") << true << "frmLogin"
                                << "cmdLogin_Click";
        QTest::newRow("rights") << false << "clsUser"
                                << "CheckGebruikers";
    }
    void unreadableUsersTable() {
        QFETCH(bool, logIn);
        QFETCH(QString, source);
        QFETCH(QString, procedure);
        AdresboekFixture fixture;
        // With the table renamed, every query on tblGebruiker fails with "no such table", and that
        // message must appear in the notice.
        QVERIFY(fixture.db().execute("ALTER TABLE tblGebruiker RENAME TO tblGebruikerWeg"));
        clsUser user;
        user.Gebruikersnaam = "Admin";
        user.bAdmin = true;
        // The log-in row goes through LogIn with an empty password and the other row straight
        // through CheckGebruikers. Both must return false with exactly one notice.
        const CoreOutcome<bool> outcome = logIn ? user.LogIn("Admin", "") : user.CheckGebruikers();
        QVERIFY(!outcome.value);
        QCOMPARE(outcome.notices.size(), 1);
        const QString box = outcome.notices.first().text;
        // The text must begin with the error number and the database message and end with the
        // place, e.g. ") in frmLogin -> cmdLogin_Click" for the log-in row. QVERIFY2 prints the
        // whole text when the check fails.
        QVERIFY2(box.startsWith(QString("Error %1 (no such table: tblGebruiker").arg(AdoError::kCommandFailed)) &&
                     box.endsWith(QString(") in %1 -> %2").arg(source, procedure)),
                 qPrintable(box));
        // A failed log-in leaves the user name empty and a failed rights check keeps "Admin". In
        // both cases bAdmin stays true.
        QCOMPARE(user.Gebruikersnaam, logIn ? QString() : QString("Admin"));
        QVERIFY(user.bAdmin);
    }

    void stoppedWorkstationsAreRemoved() {
        AdresboekFixture fixture;
        g_clsConfig = new clsConfig; // claims 10
        QCOMPARE(g_clsConfig->lWerkPlekNr, 10L);
        auto& db = fixture.db();
        const QString insert = "INSERT INTO tblWerkplek (WerkplekID,IpAdres,HostName) VALUES(?,?,?)";
        // 11: a copy on this computer that ended without removing its row; 12: a computer that answers a ping,
        // where the program no longer runs; 13: a running copy on a computer whose pings are dropped (a
        // documentation address nobody uses).
        db.execute(insert, {Variant(11), Variant(g_clsConfig->IpAdres), Variant(GetComputerNaam())});
        db.execute(insert, {Variant(12), Variant("127.0.0.1"), Variant("hier")});
        db.execute(insert, {Variant(13), Variant("198.51.100.77"), Variant("weg")});
        // Holding the lock for 13 makes that row count as a running copy, so it must survive
        // although its address does not answer.
        LockFile running(WerkplekClaim::lockPath(fixture.path, 13));
        QVERIFY(running.tryAcquireExclusive());
        {
            clsUser user;
            user.Gebruikersnaam = "Admin";
            ShowOutcome(user.CheckGebruikers());
            // While the user lives, rows 11 and 12 are gone and only the own row 10 and the locked
            // 13 remain.
            QCOMPARE(werkplekken(db), (QList<qint64>{10, 13}));
        }
        // Releasing the user removes this workstation's own row only.
        QCOMPARE(werkplekken(db), QList<qint64>{13});
        // The global is deleted and nulled so that no later test sees this configuration.
        delete g_clsConfig;
        g_clsConfig = nullptr;
    }

    void rowOfARunningCopyOnThisComputerStays() {
        AdresboekFixture fixture;
        // While `other` lives it holds number 10, so the global configuration below claims 11.
        clsConfig other; // another copy on this computer, holding 10
        g_clsConfig = new clsConfig;
        QCOMPARE(g_clsConfig->lWerkPlekNr, 11L);
        clsUser user;
        ShowOutcome(user.CheckGebruikers());
        // Row 10 stays because its claim is still held, and row 11 is this copy's own, so both
        // rows are counted.
        QVERIFY(WerkplekClaim::isHeld(fixture.path, 10));
        QCOMPARE(fixture.db().scalar("SELECT count(*) FROM tblWerkplek WHERE WerkplekID IN (10,11)").toLong(), 2);
        delete g_clsConfig;
        g_clsConfig = nullptr;
    }
};

QUORVEL_TEST_MAIN(TestUser)
#include "tst_user.moc"
