/*
 * Fills a table with 300 addresses from fixed name, street and place lists, loads it into the
 * pager 16 rows per page, and checks the count, page size, date format and row striping before
 * jumping to one record and saving a picture of the host. makeAddresses must run before loadList,
 * since the query reads tblAdres. The DataLoaded handler is connected before loading, so the
 * caption is written on the first load as well as on later ones.
 */
#ifndef Q_MOC_RUN // moc reads the test's classes alone, none of what they include
#include "controls/ZirbFlexPager.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "shared/GridQueryForTests.h"
#include "shared/LoadedList.h"
#include "shared/Screenshots.h"
#include "shared/TestMain.h"
#include "support/PagerFixture.h"

#include <QDir>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#endif

// A list of a few hundred Dutch addresses, as the address list shows it, photographed for review.
class TestFlexPagerScreenshot : public QObject {
    Q_OBJECT

    static void makeAddresses(PagerFixture& f, int count) {
        const QStringList first{"Jan",  "Anna", "Pieter", "Sanne", "Kees",    "Fleur", "Willem", "Lotte",
                                "Bram", "Eva",  "Joost",  "Femke", "Hendrik", "Iris",  "Daan",   "Noor"};
        const QStringList last{"de Vries", "Jansen", "van den Berg", "Bakker", "Visser",   "Smit",       "Meijer",
                               "de Boer",  "Mulder", "de Groot",     "Bos",    "Vos",      "Peters",     "Hendriks",
                               "van Dijk", "Dekker", "Brouwer",      "de Wit", "Dijkstra", "van Leeuwen"};
        const QStringList streets{"Kerkstraat",   "Dorpsstraat",   "Schoolstraat", "Molenweg",
                                  "Stationsweg",  "Julianastraat", "Beatrixlaan",  "Nieuwstraat",
                                  "Kastanjelaan", "Prinsengracht", "Hoofdweg",     "Eikenlaan"};
        const QStringList places{"Amsterdam", "Utrecht", "Zwolle",    "Groningen",  "Haarlem",          "Leeuwarden",
                                 "Nijmegen",  "Delft",   "Apeldoorn", "Amersfoort", "'s-Hertogenbosch", "Enschede"};
        f.exec("CREATE TABLE tblAdres (AdresID INT IDENTITY PRIMARY KEY, Naam nvarchar(50) COLLATE NOCASE, "
               "Straat nvarchar(50), Postcode nvarchar(7), Plaats nvarchar(50), Markering_PC1 nvarchar(5), "
               "Gewijzigd DATETIME)");
        Statement insert = f.cnn.prepareNative("INSERT INTO tblAdres VALUES (?, ?, ?, ?, ?, ?, ?)");
        // A fixed seed gives the same addresses on every run, so successive screenshots stay
        // comparable.
        QRandomGenerator random(7);
        // All inserts go into one transaction, which COMMIT closes after the loop.
        f.exec("BEGIN");
        for (int i = 1; i <= count; ++i) {
            const QString name = first[random.bounded(first.size())] + ' ' + last[random.bounded(last.size())];
            const QString street =
                streets[random.bounded(streets.size())] + ' ' + QString::number(1 + random.bounded(180));
            // bounded(8999) yields 0 to 8998, so the digits run from 1000 to 9998, followed by two
            // capital letters, for example "4821 KT".
            const QString postcode = QString::number(1000 + random.bounded(8999)) + ' ' +
                                     QChar('A' + random.bounded(26)) + QChar('A' + random.bounded(26));
            const QString place = places[random.bounded(places.size())];
            // A day up to 699 days after the start date, stored in yyyy-MM-dd form with a midnight
            // time.
            const QString changed = QDate(2024, 1, 1).addDays(random.bounded(700)).toString("yyyy-MM-dd 00:00:00");
            // Keys are 100000000 + i, so the 150th row gets 100000150, the key FindRecord looks
            // for below; every fifth row carries the mark "X", the others null.
            insert.run({Variant(100000000 + i), Variant(name), Variant(street), Variant(postcode), Variant(place),
                        i % 5 == 0 ? Variant("X") : Variant::null(), Variant(changed)});
        }
        f.exec("COMMIT");
    }

private slots:
    void addressList() {
        PagerFixture f(16, 1100);
        makeAddresses(f, 300);
        // The host names the mark column in DataLoaded; its caption stays on every page.
        connect(f.pager, &ZirbFlexPager::DataLoaded, this,
                [&] { f.pager->grid()->setTextMatrix(1, 5, QStringLiteral("Mark")); });
        loadList(f.pager,
                 gridQuery("SELECT tblAdres.AdresID, tblAdres.Naam, Straat, Postcode, Plaats, Markering_PC1, Gewijzigd "
                           "FROM tblAdres ORDER BY Naam, AdresID",
                           "tblAdres.AdresID"));
        FlexGrid* g = f.pager->grid();
        QCOMPARE(f.pager->recordCount(), 300);
        QCOMPARE(f.pager->pageSize(), 16);
        // 300 records over 16-row pages make more than one page, so the scroll bar must be shown.
        QVERIFY(!f.pager->scrollBar()->isHidden());
        // The stored yyyy-MM-dd value must appear in column 6 as two, two and four digits joined
        // by dashes.
        QVERIFY(g->textMatrix(3, 6).contains(QRegularExpression("^\\d\\d-\\d\\d-\\d{4}$")));
        QCOMPARE(g->gridModel()->format(3, 1).backColor, QColor(215, 238, 251)); // every second row striped
        QVERIFY(!g->gridModel()->format(4, 1).backColor.isValid());
        QCOMPARE(g->gridModel()->format(5, 1).backColor, QColor(215, 238, 251));
        // Every data row fits the view: the page is the view.
        for (int r = 3; r < g->rows() - 1; ++r)
            QVERIFY(g->rowIsVisible(r));
        QVERIFY(f.pager->FindRecord("100000150"));
        // Checked after FindRecord has moved the list, so the caption must have survived the move.
        QCOMPARE(g->textMatrix(1, 5), QString("Mark"));

        QVERIFY(saveScreenshot(&f.host, "flexpager_addresses.png"));
    }
};

QUORVEL_TEST_MAIN(TestFlexPagerScreenshot)
#include "tst_flexpager_screenshot.moc"
