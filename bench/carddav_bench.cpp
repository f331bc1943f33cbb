// The contacts of a CardDAV address book of 5,000 cards on a Radicale server on loopback, read as the contacts import
// reads them (the account from the settings, the password from the secret store, the book listed and its cards
// fetched in pieces off the window's thread, each card read), from a server that has served them before: the median
// of 7. The floor is the same requests, the same bodies to the same server, made by the curl program over one
// connection, the two taking turns.
#include "bench/BenchApp.h"
#include "bench/BenchFolders.h"
#include "bench/BenchMeasure.h"
#include "office/DavCollection.h"
#include "office/mdlOutlook.h"
#include "office/support/PimSettings.h"
#include "office/support/RadicalePeer.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

// Named for this benchmark: the benchmarks are compiled together.
namespace carddav_bench {

constexpr int kCards = 5000;

QByteArray card(int i) {
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:kaart-%1\r\nFN:Pieter van den Berg %1\r\n"
                          "N:Berg;Pieter;van den;;\r\nORG:Handelsonderneming %2 B.V.\r\n"
                          "EMAIL;TYPE=INTERNET:pieter%1@voorbeeld.nl\r\nTITLE:Inkoper\r\nTEL;TYPE=WORK,VOICE:030-%3\r\n"
                          "TEL;TYPE=CELL:06-%4\r\nADR;TYPE=WORK:;;Stationsplein %5;Utrecht;;3511 ED;Nederland\r\n"
                          "END:VCARD\r\n")
        .arg(i, 4, 10, QLatin1Char('0'))
        .arg(i % 400)
        .arg(2000000 + i)
        .arg(12000000 + i)
        .arg(i % 200 + 1)
        .toUtf8();
}

QString href(int i) {
    return QStringLiteral("/jan/contacten/kaart-%1.vcf").arg(i, 4, 10, QLatin1Char('0'));
}

// A curl configuration that makes the requests of one read: the listing, then the cards in pieces.
bool writeCurlConfig(const QTemporaryDir& dir, const QString& root, QString* path) {
    QByteArray config;
    const auto request = [&](int n, const char* method, int depth, const QByteArray& body) {
        const QString file = dir.filePath(QStringLiteral("body%1.xml").arg(n));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(body) != body.size())
            return false;
        if (n > 0)
            config += "next\n";
        config +=
            "url = \"" + root.toUtf8() + "jan/contacten/\"\nrequest = \"" + method +
            "\"\nuser = \"jan:geheim\"\nheader = \"Depth: " + QByteArray::number(depth) +
            "\"\nheader = \"Content-Type: application/xml; charset=utf-8\"\nheader = \"Expect:\"\ndata-binary = \"@" +
            file.toUtf8() + "\"\noutput = \"/dev/null\"\n";
        return true;
    };
    bool ok = request(0, "PROPFIND", 1, DavCollection::listBody(DavCollection::Listing::Cards));
    for (int first = 1, n = 1; first <= kCards; first += int(DavCollection::kPieceCards), ++n) {
        QStringList hrefs;
        for (int i = first; i < first + DavCollection::kPieceCards && i <= kCards; ++i)
            hrefs << href(i);
        ok = ok && request(n, "REPORT", 1, DavCollection::multigetBody(hrefs));
    }
    *path = dir.filePath(QStringLiteral("curl.conf"));
    QFile file(*path);
    return ok && file.open(QIODevice::WriteOnly) && file.write(config) == config.size();
}

} // namespace carddav_bench

static int carddavBench(int argc, char** argv) {
    using namespace carddav_bench;
    Bench::offscreenUnlessAsked();
    QTemporaryDir dir;
    // The password goes into a secret store of this run, never into the user's keyring.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "");
    QApplication app(argc, argv);
    Bench::useFoldersWithIni(dir);
    RadicalePeer radicale;
    QString config;
    if (!Bench::openSettingsCopy() || !radicale.start() || !writeCurlConfig(dir, radicale.root(), &config)) {
        std::fprintf(stderr, "could not prepare the settings, the curl requests or start Radicale: %s\n",
                     qPrintable(radicale.error()));
        return 1;
    }
    radicale.addCollection(QStringLiteral("jan"), QString());
    radicale.addCollection(QStringLiteral("jan/contacten"), QStringLiteral("VADDRESSBOOK"));
    for (int i = 1; i <= kCards; ++i)
        radicale.addItem(QStringLiteral("jan/contacten"),
                         QStringLiteral("kaart-%1.vcf").arg(i, 4, 10, QLatin1Char('0')), card(i));
    PimSettings{radicale.root(), QStringLiteral("jan"),           QStringLiteral("geheim"),
                QString(),       QStringLiteral("jan/contacten"), QString()}
        .apply();
    MessageBoxSeam::setAutomatic(true);

    bool failed = false;
    const auto read = [&] {
        qsizetype contacts = 0;
        const double ms = Bench::millis([&] { contacts = GetOutlookContacts(QStringLiteral("default")).size(); });
        failed = failed || contacts != kCards;
        return ms;
    };
    const auto floor = [&] {
        QProcess curl;
        const double ms = Bench::millis([&] {
            curl.start(QStringLiteral("curl"), {QStringLiteral("-sS"), QStringLiteral("-K"), config});
            curl.waitForFinished(300000);
        });
        failed = failed || curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0;
        return ms;
    };
    // The server has served them once: its own cache holds every card.
    read();
    const Bench::Compared measured = Bench::alternated(Bench::Runs, read, floor);
    if (failed) {
        std::fprintf(stderr, "a read did not give every card, or curl failed\n");
        return 1;
    }
    std::printf("cards=%d\n", kCards);
    Bench::print("carddav_read_5k_ms", measured.figure);
    Bench::print("floor_carddav_read_5k_ms", measured.floor);
    return 0;
}

QUORVEL_TEST_ENTRY(carddavBench)
