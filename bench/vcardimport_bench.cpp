// The contacts import as a user runs it: 5,000 generated vCards in 50 files spread over a folder tree, read into the
// import window's list and imported into an address book of 50,000 addresses (a third of its persons' rows), of
// which a third of the contacts match by e-mail address in another letter case and are overwritten; two in five are
// company contacts with their contact person. vcard_import_5k_ms runs from the read to the import's last write on a
// fresh copy of the book each time; the floor reads the same files' bytes and does, as plain prepared statements in one
// transaction, the one indexed lookup and the one write per contact that an import cannot do without.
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
#include "office/frmImportOutlook.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>
#include <cstdio>

// Named for this benchmark: the benchmarks are compiled together.
namespace vcardimport_bench {

constexpr int kAddresses = 50000;
constexpr int kContacts = 5000;
constexpr int kFiles = 50;

bool generateBook(const QString& path) {
    Connection book;
    const char* sql =
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
        "INSERT INTO tblAdres (AdresID, Adresnaam, Bedrijf, Contactpersoon, Achternaam, Postadres, Postcode, Plaats, "
        "Land, Telefoon1, Email) "
        "SELECT 120000000 + i, CASE WHEN i % 3 = 0 THEN 'Bedrijf ' || i || ' B.V.' ELSE 'J. de Vries ' || i END, "
        "CASE WHEN i % 3 = 0 THEN 'X' END, CASE WHEN i % 3 = 0 THEN 'Jan van der Berg ' || i END, 'Vries ' || i, "
        "'Dorpsstraat ' || (i % 300 + 1), (1000 + i % 9000) || ' AB', 'Zwolle', 'Nederland', '038-' || (4000000 + i), "
        "'adres' || i || '@example.nl' FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 3 FROM n WHERE i < 50000) "
        "INSERT INTO tblPersoon (PersoonID, Nummer, Adresnaam, Achternaam, Email) "
        "SELECT 120000000 + i, 120000000 + i, 'Jan van der Berg ' || i, 'Berg ' || i, "
        "'adres' || i || '@example.nl' FROM n;"
        "COMMIT;";
    return book.open(path) && book.executeNative(QString::fromUtf8(sql));
}

// Contact i: a third match an address of the book, two in five belong to a company.
QString emailOf(int i) {
    return i % 3 == 0 ? QStringLiteral("Adres%1@Example.NL").arg((i * 7) % kAddresses + 1)
                      : QStringLiteral("nieuw%1@voorbeeld.nl").arg(i);
}

QByteArray cardOf(int i) {
    const QString company = i % 5 < 2 ? QStringLiteral("ORG:Handelsonderneming %1 B.V.\r\n").arg(i % 400) : QString();
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:kaart-%1\r\nFN:Pieter van den Berg %1\r\n"
                          "N:Berg %1;Pieter;van den;;\r\n%2EMAIL;TYPE=INTERNET:%3\r\nTITLE:Inkoper\r\n"
                          "TEL;TYPE=WORK,VOICE:030-%4\r\nTEL;TYPE=CELL:06-%5\r\nTEL;TYPE=HOME,VOICE:030-%6\r\n"
                          "ADR;TYPE=WORK:;;Stationsplein %7;Utrecht;;3511 ED;Nederland\r\n"
                          "ADR;TYPE=HOME:;;Lindelaan %7;Zeist;;3701 AB;Nederland\r\nEND:VCARD\r\n")
        .arg(i)
        .arg(company, emailOf(i))
        .arg(2000000 + i)
        .arg(12000000 + i)
        .arg(6000000 + i)
        .arg(i % 200 + 1)
        .toUtf8();
}

// 50 files of 100 cards: in the top folder, five region folders and a team folder below each.
bool writeTree(const QString& root) {
    for (int f = 0; f < kFiles; ++f) {
        QString folder = root;
        if (f % 3 > 0)
            folder += QStringLiteral("/Regio%1").arg(f % 5);
        if (f % 3 > 1)
            folder += QStringLiteral("/Team%1").arg(f % 2);
        QDir().mkpath(folder);
        QFile file(QStringLiteral("%1/kaarten%2.vcf").arg(folder).arg(f, 2, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        for (int c = 0; c < kContacts / kFiles; ++c)
            file.write(cardOf(f * (kContacts / kFiles) + c));
    }
    return true;
}

// The bare work: every file's bytes, then per contact one indexed lookup and one write, in one transaction.
double floorRun(const QString& tree, const QString& book) {
    Connection db;
    if (!db.open(book))
        return -1;
    Statement find = db.prepareNative(QStringLiteral("SELECT AdresID FROM tblAdres WHERE Email=?"));
    Statement add = db.prepareNative(QStringLiteral("INSERT INTO tblAdres(AdresID,Email)VALUES(?,?)"));
    Statement set = db.prepareNative(QStringLiteral("UPDATE tblAdres SET Email=? WHERE AdresID=?"));
    qint64 bytes = 0;
    const double ms = Bench::millis([&] {
        QDirIterator it(tree, {QStringLiteral("*.vcf")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll().size();
        }
        db.executeNative(QStringLiteral("BEGIN"));
        for (int i = 0; i < kContacts; ++i) {
            const QString email = emailOf(i);
            find.bind({email});
            if (find.step() == Statement::Step::Row)
                set.run({email, find.integer(0)});
            else
                add.run({qint64(130000000) + i, email});
            find.reset();
        }
        db.executeNative(QStringLiteral("COMMIT"));
    });
    return bytes > 0 ? ms : -1;
}

} // namespace vcardimport_bench

static int vcardimportBench(int argc, char** argv) {
    using namespace vcardimport_bench;
    Bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Bench::useFoldersWithIni(dir);
    const QString base = dir.filePath(QStringLiteral("Basis.db3"));
    const QString work = dir.filePath(QStringLiteral("Adresboek.db3"));
    const QString tree = dir.filePath(QStringLiteral("Contacten"));
    if (!Bench::openSettingsCopy() || !Bench::copyFromBinDir(QStringLiteral("AdresboekTemplate.db3"), base) ||
        !generateBook(base) || !writeTree(tree)) {
        std::fprintf(stderr, "could not prepare the address book, the settings or the cards (program folder %s)\n",
                     qPrintable(Bench::binDir()));
        return 1;
    }
    ShowOutcome(WriteSetting(SettingKeys::PimVCardFolder(), tree));

    MessageBoxSeam::setAutomatic(true);
    clsConfig config; // without a connection: it reads nothing, only its number is used
    config.lWerkPlekNr = 12;
    g_clsConfig = &config;
    // The imports write only for a user who may add and edit addresses.
    clsUser user;
    user.bNew = user.bEdit = true;
    g_clsUser = &user;

    int imported = 0;
    const auto importRun = [&] {
        if (!Bench::freshCopy(base, work))
            return -1.0;
        clsConnection connection;
        connection.sDB = work;
        connection.ConnectionString = ConnectionStringFor(work);
        ShowOutcome(connection.cOpen());
        g_clsConnection = &connection;
        auto* window = new frmImportOutlook;
        MessageBoxSeam::clear();
        const double ms = Bench::millis([&] {
            emit window->findChild<ZirbButton*>(QStringLiteral("cmdGetContacts"))->Click();
            emit window->findChild<ZirbButton*>(QStringLiteral("cmdImport"))->Click();
        });
        const bool done = MessageBoxSeam::shown().size() == 1 &&
                          MessageBoxSeam::shown().first().prompt == QLatin1String("Import voltooid.");
        imported = window->findChild<QTreeView*>(QStringLiteral("lvContacts"))->model()->rowCount();
        delete window;
        const qint64 rows = connection.Connection()->scalar(QStringLiteral("SELECT COUNT(*) FROM tblAdres")).toLong();
        g_clsConnection = nullptr;
        // A third of the contacts matched: the rest are new addresses.
        return done && rows == kAddresses + kContacts - (kContacts + 2) / 3 ? ms : -1.0;
    };
    const auto floor = [&] { return Bench::freshCopy(base, work) ? floorRun(tree, work) : -1.0; };

    bool failed = false;
    const auto checked = [&failed](const std::function<double()>& run) {
        return [&failed, run] {
            const double ms = run();
            failed = failed || ms < 0;
            return ms;
        };
    };
    const Bench::Compared measured = Bench::alternated(Bench::Runs, checked(importRun), checked(floor));
    if (failed || imported != kContacts) {
        std::fprintf(stderr, "an import or the floor did not do its work (%d contacts listed)\n", imported);
        return 1;
    }
    Bench::print("vcard_import_5k_ms", measured.figure);
    Bench::print("vcard_import_5k_floor_ms", measured.floor);
    return 0;
}

QUORVEL_TEST_ENTRY(vcardimportBench)
