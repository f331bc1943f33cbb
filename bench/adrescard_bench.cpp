// The address card over 100,000 Dutch addresses in a temporary address book, with the real main window; every
// address has two contact-log entries, an action and a contact person, and one has 10,000 entries, 2,000 actions,
// 500 contact persons and 200 documents in one folder:
// - card_fill_ms: ID set and LoadAdres called until the card has handled RecordsLoaded (header lines, tabs, the
//   selection list, the company switch and its three lists), over 100 different addresses;
// - card_load_ms: the same for the large address, until the card with its lists is painted, 10 times, each after
//   a small address; floor_lists_ms: the address row and the lists' keys and first pages read as plain prepared
//   statements, taking turns with the loads;
// - card_load_docs_ms: the same while the tab "Documenten" is selected, until its 200 documents are listed and the
//   card is painted; floor_docs_ms: floor_lists_ms with the address's folders and their documents read as well;
// - card_open_ms: a card loaded, shown and bound until it has handled RecordsLoaded, for fresh cards (reported);
// - floor_select_ms: the card's SELECT of one address by its key read as a plain prepared statement, taking turns with
//   the fills.
#include "bench/BenchApp.h"
#include "bench/BenchMeasure.h"
#include "controls/ZirbFlexPager.h"
#include "core/clsConnection.h"
#include "framework/Forms.h"
#include "framework/clsNavigation.h"
#include "mainwindow/mdiMain.h"
#include "mainwindow/support/DutchAddresses.h"
#include "mainwindow/support/MainControls.h"
#include "mainwindow/support/MainWindowFixture.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/VbTimer.h"
#include "records/frmAdres.h"
#include "shared/TestMain.h"

#include "shared/CardParts.h"
#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

using CardParts::part;

// Named for this benchmark: the benchmarks are compiled together.
namespace adrescard_bench {
constexpr int kAddresses = 100000;
constexpr int kSamples = 100;
constexpr int kOpens = 7;
constexpr qint64 kFirstKey = 100000001;
constexpr qint64 kLargeKey = kFirstKey + 54321;
constexpr int kLargeContacts = 10000;
constexpr int kLargeActions = 2000;
constexpr int kLargePersons = 500;
constexpr int kLargeDocuments = 200;
constexpr int kLoads = 10;

// One statement prepared once and run for many rows.
class Insert {
public:
    Insert(Connection& db, const char* sql) : m_statement(db.prepareNative(QString::fromUtf8(sql))) {}
    Insert& integer(int i, qint64 value) { return set(i, value); }
    Insert& text(int i, const QString& value) { return set(i, value); }
    bool run() { return m_statement.run(m_values); }

private:
    // Parameters count from 1.
    Insert& set(int i, Variant value) {
        if (m_values.size() < i)
            m_values.resize(i);
        m_values[i - 1] = std::move(value);
        return *this;
    }

    Statement m_statement;
    QList<Variant> m_values;
};

QString day(int n) {
    return QDate(2015, 1, 1).addDays(n % 3650).toString(Qt::ISODate);
}

QString clockTime(int minutes) {
    return QTime(8, 0).addSecs(60 * (minutes % 600)).toString(QStringLiteral("hh:mm:00"));
}

// What hangs off the addresses: a few rows each, and the large address's many.
bool addRows(Connection& db) {
    db.executeNative(QStringLiteral("BEGIN"));
    bool ok = true;
    {
        Insert contact(db, "INSERT INTO tblContact(ContactID,AdresID,Datum,Contact)VALUES(?,?,?,?)");
        Insert action(db, "INSERT INTO tblBijzondereDagen(BijzondereDagenID,AdresID,DatumAgendapunt,Starttijd,"
                          "Einddatum,Eindtijd,Omschrijving)VALUES(?,?,?,?,?,?,?)");
        Insert person(db, "INSERT INTO tblPersoon(PersoonID,Nummer,Adresnaam,Achternaam,Voornaam,Tussenvoegsel)"
                          "VALUES(?,?,?,?,?,?)");
        qint64 next = 900000001;
        const auto addContact = [&](qint64 adres, int n) {
            return contact.integer(1, next++)
                .integer(2, adres)
                .text(3, day(n) + QLatin1Char(' ') + clockTime(n * 7))
                .text(4, QStringLiteral("Telefonisch overleg over de levering, nummer %1.").arg(n))
                .run();
        };
        const auto addAction = [&](qint64 adres, int n) {
            return action.integer(1, next++)
                .integer(2, adres)
                .text(3, day(n * 3) + QStringLiteral(" 00:00:00"))
                .text(4, QStringLiteral("1899-12-30 ") + clockTime(n * 11))
                .text(5, day(n * 3) + QStringLiteral(" 00:00:00"))
                .text(6, QStringLiteral("1899-12-30 ") + clockTime(n * 11 + 60))
                .text(7, QStringLiteral("Afspraak over de jaarbestelling %1").arg(n))
                .run();
        };
        const auto addPerson = [&](qint64 adres, int n) {
            return person.integer(1, next++)
                .integer(2, adres)
                .text(3, QStringLiteral("Contact %1 de Vries").arg(n))
                .text(4, QStringLiteral("Vries"))
                .text(5, QStringLiteral("Contact %1").arg(n))
                .text(6, QStringLiteral("de"))
                .run();
        };
        for (int a = 0; a < kAddresses && ok; ++a) {
            const qint64 adres = kFirstKey + a;
            if (adres == kLargeKey)
                continue;
            ok = addContact(adres, a) && addContact(adres, a + 1) && addAction(adres, a) && addPerson(adres, a);
        }
        for (int n = 0; n < kLargeContacts && ok; ++n)
            ok = addContact(kLargeKey, n);
        for (int n = 0; n < kLargeActions && ok; ++n)
            ok = addAction(kLargeKey, n);
        for (int n = 0; n < kLargePersons && ok; ++n)
            ok = addPerson(kLargeKey, n);
        Insert folder(db, "INSERT INTO tblDocumentatieMap(DocumentatiemapID,AdresID,Onderwerp)VALUES(1,?,'Offertes')");
        ok = ok && folder.integer(1, kLargeKey).run();
        Insert document(db, "INSERT INTO tblDocumenten(DocumentatiemapID,Documentnaam,Documentnummer,Documentdatum)"
                            "VALUES(1,?,?,?)");
        for (int n = 0; n < kLargeDocuments && ok; ++n)
            ok = document.text(1, QStringLiteral("/home/kantoor/Documenten/offerte-%1.docx").arg(n))
                     .integer(2, n + 1)
                     .text(3, day(n) + QStringLiteral(" 00:00:00"))
                     .run();
    }
    db.executeNative(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    return ok;
}

// The large address's card as the database gives it: its row, and each list's keys in the list's order with the
// rows of its first page.
double floorLists(qint64 key) {
    Connection& db = *g_clsConnection->Connection();
    struct List {
        const char* keys;
        const char* page; // the rows of a page, its keys appended
    };
    constexpr List lists[] = {
        {"SELECT tblBijzondereDagen.BijzondereDagenID FROM tblBijzondereDagen WHERE AdresID=? ORDER BY "
         "tblBijzondereDagen.DatumAgendapunt DESC, tblBijzondereDagen.Starttijd",
         "SELECT BijzondereDagenID, DatumAgendapunt, Starttijd, Einddatum, Eindtijd, Omschrijving FROM "
         "tblBijzondereDagen WHERE BijzondereDagenID IN "},
        {"SELECT ContactID FROM tblContact WHERE AdresID=? ORDER BY Datum DESC, ContactID DESC",
         "SELECT ContactID, Datum, Contact FROM tblContact WHERE ContactID IN "},
        {"SELECT tblPersoon.PersoonID FROM tblPersoon WHERE tblPersoon.Nummer=?",
         "SELECT PersoonID, Adresnaam, Achternaam, Voornaam, Tussenvoegsel FROM tblPersoon WHERE PersoonID IN "},
    };
    const auto readAll = [&db](const QString& sql, qint64 bound, QList<qint64>* keys) {
        Statement statement = db.prepareNative(sql, bound ? QList<Variant>{bound} : QList<Variant>());
        while (statement.step() == Statement::Step::Row) {
            if (keys)
                keys->append(statement.integer(0));
            else
                for (int i = 0; i < statement.columnCount(); ++i)
                    statement.columnType(i);
        }
    };
    return Bench::millis([&] {
        readAll(QStringLiteral("SELECT * FROM tblAdres WHERE AdresID=?"), key, nullptr);
        for (const List& list : lists) {
            QList<qint64> keys;
            readAll(QString::fromLatin1(list.keys), key, &keys);
            QStringList page;
            for (int i = 0; i < 20 && i < keys.size(); ++i)
                page << QString::number(keys[i]);
            readAll(QString::fromLatin1(list.page) + QLatin1Char('(') + page.join(QLatin1Char(',')) + QLatin1Char(')'),
                    0, nullptr);
        }
    });
}

// The lists' floor with the folders of the address and the documents of its first folder.
double floorDocuments(qint64 key) {
    Connection& db = *g_clsConnection->Connection();
    const auto readAll = [&db](const char* sql, qint64 bound) {
        Statement statement = db.prepareNative(QString::fromLatin1(sql), {bound});
        qint64 first = 0;
        while (statement.step() == Statement::Step::Row)
            for (int i = 0; i < statement.columnCount(); ++i) {
                statement.columnType(i);
                if (!first && i == 0)
                    first = statement.integer(0);
            }
        return first;
    };
    return floorLists(key) + Bench::millis([&] {
               const qint64 folder = readAll("SELECT * FROM tblDocumentatieMap WHERE AdresID=?", key);
               readAll("SELECT * FROM tblDocumenten WHERE DocumentatiemapID=?", folder);
           });
}

// Milliseconds from `start` until the card has handled its next RecordsLoaded (and, with `paint`, has painted
// itself); -1 when it never came.
double untilLoaded(frmAdres* card, const std::function<void()>& start, bool paint = false) {
    QEventLoop loop;
    QElapsedTimer clock;
    double ms = -1;
    // Connected after the card's own handler, so it runs once the card is done.
    const QMetaObject::Connection done = QObject::connect(card->navigator(), &clsNavigation::RecordsLoaded, &loop, [&] {
        if (paint)
            card->repaint();
        ms = clock.nsecsElapsed() / 1e6;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    clock.start();
    start();
    if (ms < 0)
        loop.exec();
    QObject::disconnect(done);
    return ms;
}

// The card's row read as a plain prepared statement: every column of the one address.
double floorSelect(qint64 key) {
    Connection& db = *g_clsConnection->Connection();
    return Bench::millis([&] {
        Statement statement =
            db.prepareNative(QStringLiteral("SELECT * FROM tblAdres WHERE AdresID=? ORDER BY tblAdres.AdresID"), {key});
        while (statement.step() == Statement::Step::Row)
            for (int i = 0; i < statement.columnCount(); ++i)
                statement.columnType(i);
    });
}
} // namespace adrescard_bench

static int adrescardBench(int argc, char** argv) {
    using namespace adrescard_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    Bench::exportBinDir();
    MainWindowFixture fixture;
    addDutchAddresses(fixture.db(), kAddresses);
    if (!addRows(fixture.db())) {
        std::fprintf(stderr, "the rows of the addresses could not be written\n");
        return 1;
    }
    mdiMain* main = fixture.open();
    main->resize(1366, 768);
    if (!QTest::qWaitFor([main] { return !MainControls::tTimerMouse(main)->isActive(); }))
        return 1;

    std::vector<double> opens;
    for (int i = 0; i < kOpens; ++i) {
        const qint64 key = kFirstKey + 7919 * (i + 1);
        frmAdres* card = nullptr;
        QElapsedTimer clock;
        clock.start();
        card = qobject_cast<frmAdres*>(Forms::load(QStringLiteral("frmAdres")));
        Forms::show(card, Forms::Modality::Modeless, main);
        const double bound = untilLoaded(card, [&] { card->showAddress(AddressKey{key}); });
        if (bound < 0)
            return 1;
        opens.push_back(clock.nsecsElapsed() / 1e6);
        Forms::unload(card);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    auto* card = qobject_cast<frmAdres*>(Forms::load(QStringLiteral("frmAdres")));
    Forms::show(card, Forms::Modality::Modeless, main);
    if (untilLoaded(card, [] {}) < 0)
        return 1;
    int filled = 0;
    int sample = 0;
    const Bench::Compared fill = Bench::alternated(
        kSamples,
        [&] {
            const qint64 key = kFirstKey + (qint64(sample++) * 997) % kAddresses;
            const double ms = untilLoaded(card, [&] { card->showAddress(AddressKey{key}); });
            filled += card->navigator()->currentKey<qint64>() == qint64(key);
            return ms;
        },
        [&] { return floorSelect(kFirstKey + (qint64(sample) * 997) % kAddresses); });

    // The large address after a small one, until its card is painted; `complete` tells whether it showed all.
    const auto loadLarge = [&](const std::function<bool()>& complete, int& completed) {
        untilLoaded(card, [&] { card->showAddress(AddressKey{kFirstKey + 12345}); });
        const double ms = untilLoaded(
            card, [&] { card->showAddress(AddressKey{kLargeKey}); }, true);
        completed += complete();
        return ms;
    };

    // With its list of contact-log entries on top.
    part<TabStrip>(card, "tabAdres")->selectKey(QStringLiteral("Contacten"));
    int complete = 0;
    const Bench::Compared load = Bench::alternated(
        kLoads,
        [&] {
            return loadLarge(
                [&] {
                    return part<ZirbFlexPager>(card, "ContactZirbFlexPager")->recordCount() == kLargeContacts &&
                           part<ZirbFlexPager>(card, "ActieZirbFlexPager")->recordCount() == kLargeActions &&
                           part<ZirbFlexPager>(card, "ContactpersoonZirbFlexPager")->recordCount() == kLargePersons;
                },
                complete);
        },
        [&] { return floorLists(kLargeKey); });

    // With its documents on top.
    part<TabStrip>(card, "tabAdres")->selectKey(QStringLiteral("Documenten"));
    int listed = 0;
    const Bench::Compared documents = Bench::alternated(
        kLoads,
        [&] {
            return loadLarge(
                [&] { return part<QTreeWidget>(card, "lvDocument")->topLevelItemCount() == kLargeDocuments; }, listed);
        },
        [&] { return floorDocuments(kLargeKey); });

    std::printf("rows=%d\n", kAddresses);
    std::printf("cards_filled=%d\n", filled);
    Bench::print("card_fill_ms", fill.figure, 2);
    Bench::print("floor_select_ms", fill.floor, 3);
    Bench::print("card_open_ms", Bench::median(opens), 2);
    std::printf("large_cards_complete=%d\n", complete);
    Bench::print("card_load_ms", load.figure, 2);
    Bench::print("floor_lists_ms", load.floor, 2);
    std::printf("documents_listed=%d\n", listed);
    Bench::print("card_load_docs_ms", documents.figure, 2);
    Bench::print("floor_docs_ms", documents.floor, 2);
    std::printf("errors=%d\n", int(MessageBoxSeam::shown().size()));
    return filled == kSamples && complete == kLoads && listed == kLoads && MessageBoxSeam::shown().isEmpty() ? 0 : 1;
}

QUORVEL_TEST_ENTRY(adrescardBench)
