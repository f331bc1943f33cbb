/*
 * Tests the address card's "Selecties" tab against a real address table: which columns it lists in
 * lvSelectie, how their ticks are read from the row and written back on save, and which row they
 * go to. Each test first adds its columns with ListDriver::addColumn, then opens the main window
 * and the card. The two helpers read the tree by its first column only. init builds a new
 * CardFixture for every test and cleanup drops it, so no added column or stored tick carries over
 * to the next test.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbButton.h"
#include "controls/ZirbText.h"
#include "core/clsConfig.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/ListDriver.h"
#include "platform/db/Connection.h"
#include "platform/ui/TabStrip.h"
#include "records/frmAdres.h"
#include "records/support/CardFixture.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QTest>
#include <QTreeWidget>
#endif

using CardParts::part;

namespace {

// Gives the listed names in display order, so each QCOMPARE against a QStringList also checks
// their order.
QStringList listedIn(const frmAdres* card) {
    QStringList names;
    for (int i = 0; i < part<QTreeWidget>(card, "lvSelectie")->topLevelItemCount(); ++i)
        names << part<QTreeWidget>(card, "lvSelectie")->topLevelItem(i)->text(0);
    return names;
}

// Gives the first exact match, or null when the column is not listed; callers dereference it
// directly, so they rely on the column being there.
QTreeWidgetItem* item(const frmAdres* card, const QString& name) {
    const QList<QTreeWidgetItem*> found = part<QTreeWidget>(card, "lvSelectie")->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}
} // namespace

// The tab "Selecties": which columns of the address are its selections, their ticks read from the row and written
// back before every save, and only into the row they were read from.
class TestAdresSelecties : public QObject {
    Q_OBJECT

    std::unique_ptr<CardFixture> m_fixture;
    mdiMain* m_main = nullptr;

    // Returns null when the fixture cannot open the row, and then skips the tab switch so the
    // caller's QVERIFY reports the failure.
    frmAdres* openOnSelecties(qint64 key) {
        frmAdres* card = m_fixture->openRow(key);
        if (card)
            part<TabStrip>(card, "tabAdres")->selectKey("Selecties");
        return card;
    }

private slots:
    void init() { m_fixture = std::make_unique<CardFixture>(); }
    // Clears the window pointer before dropping the fixture it came from, so the pointer never
    // outlives that fixture.
    void cleanup() {
        m_main = nullptr;
        m_fixture.reset();
    }

    // Only the nvarchar(5) row expects a listed column; another workstation's mark column (in
    // either letter case), a wider text and a number do not.
    void whichColumnsAreSelections_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("listed");
        QTest::newRow("text of size 5") << "Nieuwsbrief"
                                        << "nvarchar(5) NULL" << true;
        QTest::newRow("another workstation's marks") << "Markering_PC_RECEPTIE"
                                                     << "nvarchar(5) NULL" << false;
        QTest::newRow("marks in other letter case") << "MARKERING_LAPTOP"
                                                    << "nvarchar(5) NULL" << false;
        QTest::newRow("text of size 10") << "Regio"
                                         << "nvarchar(10) NULL" << false;
        QTest::newRow("a number") << "Klantnummer"
                                  << "INT NULL" << false;
    }
    void whichColumnsAreSelections() {
        QFETCH(QString, column);
        QFETCH(QString, type);
        QFETCH(bool, listed);
        ListDriver::addColumn(m_fixture->db(), column, type);
        // Kerstkaart is added after the column under test yet expected first, e.g. {"Kerstkaart",
        // "Nieuwsbrief"}, so the list does not keep the order the columns were added in.
        ListDriver::addColumn(m_fixture->db(), "Kerstkaart", "nvarchar(5) NULL");
        m_main = m_fixture->open();
        frmAdres* card = openOnSelecties(kJansen);
        QVERIFY(card);
        // This workstation's own mark column and the company switch are never selections either.
        const QStringList expected = listed ? QStringList{"Kerstkaart", column} : QStringList{"Kerstkaart"};
        QCOMPARE(listedIn(card), expected);
        QCOMPARE(part<QTreeWidget>(card, "lvSelectie")->headerItem()->text(0), QString("Selectievelden"));
    }

    // Only an uppercase "X" reads as ticked; a lowercase "x" and NULL both read as unticked.
    void ticksAreReadAndWrittenBack_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("X") << QVariant("X") << true;
        QTest::newRow("x") << QVariant("x") << false;
        QTest::newRow("Null") << QVariant() << false;
    }
    void ticksAreReadAndWrittenBack() {
        QFETCH(QVariant, stored);
        QFETCH(bool, ticked);
        ListDriver::addColumn(m_fixture->db(), "Nieuwsbrief", "nvarchar(5) NULL");
        ListDriver::addColumn(m_fixture->db(), "Kerstkaart", "nvarchar(5) NULL");
        // An invalid QVariant in the data row stands for a database NULL.
        QVERIFY(m_fixture->db().execute("UPDATE tblAdres SET Nieuwsbrief=? WHERE AdresID=?",
                                        {stored.isValid() ? Variant(stored.toString()) : Variant::null(), kJansen}));
        m_main = m_fixture->open();
        frmAdres* card = openOnSelecties(kJansen);
        QVERIFY(card);
        QCOMPARE(item(card, "Nieuwsbrief")->checkState(0) == Qt::Checked, ticked);
        // Changing a different tick makes the save write the whole list back, so Nieuwsbrief is
        // stored again as read: "X" stays "X", and both "x" and NULL become NULL.
        item(card, "Kerstkaart")->setCheckState(0, Qt::Checked);
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(m_fixture->stored(kJansen, "Nieuwsbrief"), ticked ? Variant("X") : Variant::null());
        QCOMPARE(m_fixture->stored(kJansen, "Kerstkaart"), Variant("X"));
    }

    // The list is read again for every address loaded, also while another tab is shown: a save writes the ticks
    // of the address saved.
    void ticksGoOnlyToTheRowTheyWereReadFrom() {
        ListDriver::addColumn(m_fixture->db(), "Nieuwsbrief", "nvarchar(5) NULL");
        QVERIFY(m_fixture->db().execute("UPDATE tblAdres SET Nieuwsbrief='X' WHERE AdresID=?", {kJansen}));
        m_main = m_fixture->open();
        frmAdres* card = openOnSelecties(kJansen);
        QVERIFY(card);
        QCOMPARE(item(card, "Nieuwsbrief")->checkState(0), Qt::Checked);
        part<TabStrip>(card, "tabAdres")->selectKey("Adres");
        // Loading Smit while the Adres tab shows must reuse the same card, so the save below goes
        // through the list that was read for Jansen.
        QVERIFY(m_fixture->openRow(kSmit) == card);
        CardFixture::type(part<ZirbText>(card, "Telefoon1"), "026-3512288");
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        QCOMPARE(m_fixture->stored(kSmit, "Telefoon1").toString(), QString("026-3512288"));
        // Smit's Nieuwsbrief stays NULL although Jansen's tick was the last one the list showed.
        QVERIFY(m_fixture->stored(kSmit, "Nieuwsbrief").isNull());
        QCOMPARE(m_fixture->stored(kJansen, "Nieuwsbrief"), Variant("X"));
    }

    void newAddressStartsWithoutTicks() {
        ListDriver::addColumn(m_fixture->db(), "Nieuwsbrief", "nvarchar(5) NULL");
        QVERIFY(m_fixture->db().execute("UPDATE tblAdres SET Nieuwsbrief='X' WHERE AdresID=?", {kJansen}));
        m_main = m_fixture->open();
        frmAdres* card = openOnSelecties(kJansen);
        QVERIFY(card);
        part<TabStrip>(card, "tabAdres")->selectKey("Adres");
        CardFixture::click(part<ZirbButton>(card, "cmdNew"));
        // The new address still lists the column, but its tick starts unset rather than carrying
        // over Jansen's.
        QCOMPARE(listedIn(card), QStringList{"Nieuwsbrief"});
        QCOMPARE(item(card, "Nieuwsbrief")->checkState(0), Qt::Unchecked);
        CardFixture::type(part<ZirbText>(card, "Adresnaam"), "Fietsenmakerij De Spaak");
        item(card, "Nieuwsbrief")->setCheckState(0, Qt::Checked);
        CardFixture::click(part<ZirbButton>(card, "cmdSave"));
        // The new row is found by its name, because its key is not known here.
        QCOMPARE(m_fixture->db()
                     .scalar("SELECT Nieuwsbrief FROM tblAdres WHERE Adresnaam='Fietsenmakerij De Spaak'")
                     .toString(),
                 QString("X"));
        QCOMPARE(m_fixture->stored(kJansen, "Nieuwsbrief"), Variant("X"));
    }
};

// The .moc include after it supplies the meta-object code for the Q_OBJECT class declared in this
// .cpp file.
QUORVEL_TEST_MAIN(TestAdresSelecties)
#include "tst_adresselecties.moc"
