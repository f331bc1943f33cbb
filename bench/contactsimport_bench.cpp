// The contacts import at the scale of a real address book: 50,000 cards, read from vCard files into the import
// window's list, imported by the window into a book of 100,000 addresses (a third of them companies with their
// contact person, one in ten without e-mail address). Of the cards, one in five matches an address by its e-mail
// address in another letter case, one in twenty has no e-mail address (half of those match an address by name) and
// two in five are company contacts. Each run imports into a fresh copy of the book.
//
// contacts_import_50k_ms runs from the click on the import to its closing box; floor_contacts_import_50k_ms inserts
// the same addresses and contact persons as plain prepared statements in one transaction. contacts_import_tail_ratio is
// the time of the last 5,000 cards over that of the first 5,000; contacts_import_stall_ms the longest gap between
// ticks of a 10 ms timer on the window thread during the import. Before the imports the cards are read into the
// shown window's list 7 times: contact_list_read_50k_ms from the click on "Haal contactpersonen op" until the list is
// filled, contact_list_fill_stall_ms the longest gap between the timer's ticks from the click until the filled list
// has painted; its floor is the same gap while the same cards are read on a worker with nothing filled, the window
// waiting as it does for the read.
#include "bench/BenchApp.h"
#include "bench/BenchFolders.h"
#include "bench/BenchMeasure.h"
#include "controls/ZirbButton.h"
#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/clsConfig.h"
#include "core/clsConnection.h"
#include "core/clsUser.h"
#include "core/mdlSettings.h"
#include "framework/ShowOutcome.h"
#include "office/PimAccount.h"
#include "office/frmImportOutlook.h"
#include "office/mdlOutlook.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WorkerWait.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <cstdio>
#include <vector>

// Named for this benchmark: the benchmarks are compiled together.
namespace contactsimport_bench {

constexpr int kAddresses = 100000;
constexpr int kCards = 50000;
constexpr int kFiles = 50;
constexpr int kTail = 5000;

bool generateBook(const QString& path) {
    Connection book;
    const char* sql =
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "INSERT INTO tblAdres (AdresID, Adresnaam, Bedrijf, Contactpersoon, Voornaam, Achternaam, Postadres, "
        "Postcode, Plaats, Land, Telefoon1, Email, Invoerdatum) "
        "SELECT 110000000 + i, CASE WHEN i % 3 = 0 THEN 'Bedrijf ' || i || ' B.V.' ELSE 'Karin de Vries ' || i END, "
        "CASE WHEN i % 3 = 0 THEN 'X' END, CASE WHEN i % 3 = 0 THEN 'Jan van der Berg ' || i END, "
        "CASE WHEN i % 3 <> 0 THEN 'Karin' END, 'Vries ' || i, 'Dorpsstraat ' || (i % 300 + 1), "
        "(1000 + i % 9000) || ' AB', 'Zwolle', 'Nederland', '038-' || (4000000 + i), "
        "CASE WHEN i % 10 = 7 THEN NULL ELSE 'adres' || i || '@example.nl' END, '2020-01-01 00:00:00' FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 3 FROM n WHERE i < 100000) "
        "INSERT INTO tblPersoon (PersoonID, Nummer, Adresnaam, Voornaam, Achternaam, Email) "
        "SELECT 110000000 + i, 110000000 + i, 'Jan van der Berg ' || i, 'Jan', 'Berg ' || i, "
        "CASE WHEN i % 10 = 7 THEN NULL ELSE 'adres' || i || '@example.nl' END FROM n;"
        "COMMIT;";
    return book.open(path) && book.executeNative(QString::fromUtf8(sql));
}

// Card i: its company (empty for a private contact), full name and e-mail address.
struct Card {
    QString company, fullName, email;
};

Card cardOf(int i) {
    Card c;
    if (i % 5 < 2)
        c.company = QStringLiteral("Handelsonderneming %1 B.V.").arg(i % 4000);
    c.fullName = QStringLiteral("Pieter van den Berg %1").arg(i);
    if (i % 20 == 9) {
        // No e-mail address; every other one is an address of the book without one, found by its name.
        if (i % 40 == 9) {
            const int a = (i * 3) % kAddresses / 30 * 30 + 7 + 10; // ends in 7: an address without e-mail address
            c.company.clear();
            c.fullName = QStringLiteral("Karin de Vries %1").arg(a);
        }
    } else if (i % 5 == 4) {
        c.email = QStringLiteral("Adres%1@Example.NL").arg((i * 7) % kAddresses / 10 * 10 + 1);
    } else {
        c.email = QStringLiteral("nieuw%1@voorbeeld.nl").arg(i);
    }
    return c;
}

QByteArray vcard(int i) {
    const Card c = cardOf(i);
    QString text = QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:kaart-%1\r\nFN:%2\r\n").arg(i).arg(c.fullName);
    const QString last = c.fullName.section(QLatin1Char(' '), -2);
    text += QStringLiteral("N:%1;%2;;;\r\n").arg(last, c.fullName.section(QLatin1Char(' '), 0, 0));
    if (!c.company.isEmpty())
        text += QStringLiteral("ORG:%1\r\n").arg(c.company);
    if (!c.email.isEmpty())
        text += QStringLiteral("EMAIL;TYPE=INTERNET:%1\r\n").arg(c.email);
    text +=
        QStringLiteral("TITLE:Inkoper\r\nTEL;TYPE=WORK,VOICE:030-%1\r\nTEL;TYPE=CELL:06-%2\r\n"
                       "TEL;TYPE=HOME,VOICE:030-%3\r\nADR;TYPE=WORK:;;Stationsplein %4;Utrecht;;3511 ED;Nederland\r\n"
                       "ADR;TYPE=HOME:;;Lindelaan %4;Zeist;;3701 AB;Nederland\r\nEND:VCARD\r\n")
            .arg(2000000 + i)
            .arg(12000000 + i)
            .arg(6000000 + i)
            .arg(i % 200 + 1);
    return text.toUtf8();
}

bool writeCards(const QString& folder) {
    QDir().mkpath(folder);
    for (int f = 0; f < kFiles; ++f) {
        QFile file(QStringLiteral("%1/kaarten%2.vcf").arg(folder).arg(f, 2, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        for (int c = 0; c < kCards / kFiles; ++c)
            file.write(vcard(f * (kCards / kFiles) + c));
    }
    return true;
}

// The same rows written straight: an address per card with the columns an import fills, and a contact person per
// company card, in one transaction without any lookup.
double floorRun(const QString& book, const QList<QStringList>& rows) {
    Connection db;
    if (!db.open(book))
        return -1;
    Statement adres =
        db.prepareNative(QStringLiteral("INSERT INTO tblAdres(AdresID,Invoerdatum,Email,Adresnaam,Voornaam,"
                                        "Tussenvoegsel,Achternaam,Postadres,Postcode,Plaats,Telefoon1,Telefoon2,Fax,"
                                        "GSM,Bedrijf,Contactpersoon)"
                                        "VALUES(?,'2025-03-10 00:00:00',?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    Statement persoon =
        db.prepareNative(QStringLiteral("INSERT INTO tblPersoon(PersoonID,Nummer,Email,Adresnaam,Voornaam,"
                                        "Tussenvoegsel,Achternaam,Functie,Telefoon1,Telefoon2,Fax,GSM)"
                                        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?)"));
    bool ok = adres && persoon;
    const double ms = Bench::millis([&] {
        db.executeNative(QStringLiteral("BEGIN IMMEDIATE"));
        qint64 key = 130000000;
        QList<Variant> values;
        for (const QStringList& r : rows) {
            const bool company = !r.at(0).isEmpty();
            const qint64 adresId = ++key;
            values = {adresId};
            // The list's columns (from 1) in the order of the statement.
            const int columns[] = {
                2, company ? 1 : 7, 3, 4, 5, company ? 11 : 8, company ? 12 : 9, company ? 13 : 10, 17, 18, 19, 20};
            for (const int c : columns)
                values.append(r.at(c - 1));
            // A private address gets no company mark nor contact person.
            if (company)
                values << QStringLiteral("X") << r.at(6);
            else
                values << Variant::null() << Variant::null();
            ok = ok && adres.run(values);
            if (!company)
                continue;
            values = {adresId, adresId};
            for (const int c : {2, 7, 3, 4, 5, 6, 17, 18, 19, 20})
                values.append(r.at(c - 1));
            ok = ok && persoon.run(values);
        }
        ok = ok && db.executeNative(QStringLiteral("COMMIT"));
    });
    if (!ok)
        std::fprintf(stderr, "floor: %s\n", qPrintable(db.engineMessage()));
    return ok ? ms : -1;
}

// The list's rows as the window shows them.
QList<QStringList> listRows(const QTreeView* list) {
    const QAbstractItemModel* model = list->model();
    QList<QStringList> rows;
    for (int i = 0; i < model->rowCount(); ++i) {
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c)
            row << model->index(i, c).data().toString();
        rows << row;
    }
    return rows;
}

struct Run {
    double ms = -1;
    double tailRatio = 0;
    double stallMs = 0;
};

} // namespace contactsimport_bench

static int contactsimportBench(int argc, char** argv) {
    using namespace contactsimport_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Bench::useFoldersWithIni(dir);
    const QString base = dir.filePath(QStringLiteral("Basis.db3"));
    const QString work = dir.filePath(QStringLiteral("Adresboek.db3"));
    const QString cards = dir.filePath(QStringLiteral("Contacten"));
    if (!Bench::openSettingsCopy() || !Bench::copyFromBinDir(QStringLiteral("AdresboekTemplate.db3"), base) ||
        !generateBook(base) || !writeCards(cards)) {
        std::fprintf(stderr, "could not prepare the address book, the settings or the cards (program folder %s)\n",
                     qPrintable(Bench::binDir()));
        return 1;
    }
    ShowOutcome(WriteSetting(SettingKeys::PimVCardFolder(), cards));
    MessageBoxSeam::setAutomatic(true);
    clsConfig* config = Bench::useConfig();
    config->lWerkPlekNr = 12;
    // The imports write only for a user who may add and edit addresses.
    clsUser user;
    user.bNew = user.bEdit = true;
    g_clsUser = &user;

    clsConnection connection;
    connection.sDB = work;
    connection.ConnectionString = ConnectionStringFor(work);
    g_clsConnection = &connection;
    auto* window = new frmImportOutlook;
    window->show();
    QCoreApplication::processEvents();
    // The longest gap between the ticks while `work` runs and the window paints after it.
    const auto stallOf = [](const std::function<void()>& work) {
        double stallMs = 0;
        QElapsedTimer sinceTick;
        QTimer ticks;
        ticks.setInterval(10);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            stallMs = std::max(stallMs, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        ticks.start();
        sinceTick.start();
        work();
        QEventLoop paint;
        QTimer::singleShot(200, &paint, &QEventLoop::quit);
        paint.exec();
        return stallMs;
    };
    std::vector<double> reads;
    const PimAccount account = PimAccount::load();
    const Bench::Compared fillStall = Bench::alternated(
        Bench::Runs,
        [&] {
            return stallOf([&] {
                reads.push_back(Bench::millis(
                    [&] { emit window->findChild<ZirbButton*>(QStringLiteral("cmdGetContacts"))->Click(); }));
            });
        },
        // The same cards read on a worker while the window waits, with no list to fill.
        [&] {
            return stallOf([&] { RunOnWorker([&] { ReadOutlookContacts(account, QStringLiteral("default"), {}); }); });
        });
    const QList<QStringList> rows = listRows(window->findChild<QTreeView*>(QStringLiteral("lvContacts")));

    // When each card was done, from the start of the import.
    std::vector<qint64> doneAt(kCards + 1, 0);
    QElapsedTimer clock;
    QObject::connect(
        window, &frmImportOutlook::contactImported, window,
        [&](int done) {
            if (done >= 0 && done <= kCards)
                doneAt[size_t(done)] = clock.nsecsElapsed();
        },
        Qt::DirectConnection);
    const auto importRun = [&] {
        Run run;
        connection.cClose();
        if (!Bench::freshCopy(base, work))
            return run;
        ShowOutcome(connection.cOpen());
        MessageBoxSeam::clear();
        QElapsedTimer sinceTick;
        QTimer ticks;
        ticks.setInterval(10);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            run.stallMs = std::max(run.stallMs, sinceTick.nsecsElapsed() / 1e6);
            sinceTick.restart();
        });
        ticks.start();
        sinceTick.start();
        clock.start();
        emit window->findChild<ZirbButton*>(QStringLiteral("cmdImport"))->Click();
        const double ms = clock.nsecsElapsed() / 1e6;
        run.stallMs = std::max(run.stallMs, sinceTick.nsecsElapsed() / 1e6);
        ticks.stop();
        const bool done = MessageBoxSeam::shown().size() == 1 &&
                          MessageBoxSeam::shown().first().prompt == QLatin1String("Import voltooid.");
        const qint64 imported =
            connection.Connection()
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM tblAdres WHERE Invoerdatum >= '2025-01-01'"))
                .toLong();
        if (!done || imported < kCards * 7 / 10) {
            std::fprintf(stderr, "the import did not complete (%lld new addresses)\n", imported);
            for (const MessageBoxSeam::Shown& s : MessageBoxSeam::shown())
                std::fprintf(stderr, "%s\n", qPrintable(s.prompt));
            return run;
        }
        const double first = double(doneAt[kTail] - doneAt[0]);
        const double last = double(doneAt[kCards] - doneAt[kCards - kTail]);
        run.tailRatio = first > 0 ? last / first : 0;
        run.ms = ms;
        return run;
    };
    const auto floor = [&] {
        connection.cClose();
        return Bench::freshCopy(base, work) ? floorRun(work, rows) : -1.0;
    };

    bool failed = rows.size() != kCards;
    std::vector<double> ratios, stalls;
    const Bench::Compared measured = Bench::alternated(
        Bench::Runs,
        [&] {
            const Run run = importRun();
            failed = failed || run.ms < 0;
            ratios.push_back(run.tailRatio);
            stalls.push_back(run.stallMs);
            return run.ms;
        },
        [&] {
            const double ms = floor();
            failed = failed || ms < 0;
            return ms;
        });
    delete window;
    connection.cClose();
    g_clsConnection = nullptr;
    if (failed) {
        std::fprintf(stderr, "an import or the floor did not do its work (%lld contacts listed)\n",
                     qint64(rows.size()));
        return 1;
    }
    std::printf("addresses=%d\ncards=%d\n", kAddresses, kCards);
    Bench::print("contacts_import_50k_ms", measured.figure);
    Bench::print("floor_contacts_import_50k_ms", measured.floor);
    Bench::print("contacts_import_tail_ratio", Bench::median(ratios), 2);
    Bench::print("contacts_import_stall_ms", Bench::median(stalls));
    Bench::print("contact_list_read_50k_ms", Bench::median(reads));
    Bench::print("contact_list_fill_stall_ms", fillStall.figure);
    Bench::print("floor_contact_list_fill_stall_ms", fillStall.floor);
    return 0;
}

QUORVEL_TEST_ENTRY(contactsimportBench)
