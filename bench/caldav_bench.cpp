// One appointment created in a calendar of a Radicale server on loopback, as an action card's save does it: the
// account read from the settings, the password from the secret store, the event built with libical and written off
// the window's thread; the median of 20. The floor is the same event's bytes written to the same calendar by a bare
// libcurl PUT on a connection of its own, also 20 times, the two taking turns.
#include "bench/BenchApp.h"
#include "bench/BenchFolders.h"
#include "bench/BenchMeasure.h"
#include "core/Globals.h"
#include "core/mdlSettings.h"
#include "office/mdlOutlook.h"
#include "office/support/PimSettings.h"
#include "office/support/RadicalePeer.h"
#include "platform/formats/ICalEvent.h"
#include "platform/ui/MessageBox.h"
#include "shared/TestMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <curl/curl.h>

// Named for this benchmark: the benchmarks are compiled together.
namespace caldav_bench {

constexpr int kCreates = 20;

size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

struct Upload {
    QByteArray body;
    qsizetype sent = 0;
    static size_t read(char* buffer, size_t size, size_t count, void* self) {
        auto* u = static_cast<Upload*>(self);
        const qsizetype n = qMin(qsizetype(size * count), u->body.size() - u->sent);
        memcpy(buffer, u->body.constData() + u->sent, size_t(n));
        u->sent += n;
        return size_t(n);
    }
};

// A bare PUT of a new resource; its HTTP status.
long put(const QByteArray& url, const QByteArray& body) {
    CURL* h = curl_easy_init();
    Upload upload{body};
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/calendar; charset=utf-8");
    headers = curl_slist_append(headers, "If-None-Match: *");
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &Upload::read);
    curl_easy_setopt(h, CURLOPT_READDATA, &upload);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(h, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    curl_easy_setopt(h, CURLOPT_USERPWD, "jan:geheim");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &discard);
    long status = 0;
    if (curl_easy_perform(h) == CURLE_OK)
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(h);
    return status;
}

} // namespace caldav_bench

static int caldavBench(int argc, char** argv) {
    using namespace caldav_bench;
    Bench::offscreenUnlessAsked();
    QTemporaryDir dir;
    // The password goes into a secret store of this run, never into the user's keyring.
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "");
    QApplication app(argc, argv);
    Bench::useFoldersWithIni(dir);
    RadicalePeer radicale;
    if (!Bench::openSettingsCopy() || !radicale.start()) {
        std::fprintf(stderr, "could not prepare the settings or start Radicale: %s\n", qPrintable(radicale.error()));
        return 1;
    }
    radicale.addCollection(QStringLiteral("jan"), QString());
    radicale.addCollection(QStringLiteral("jan/agenda"), QStringLiteral("VCALENDAR"));
    PimSettings{
        radicale.root(), QStringLiteral("jan"), QStringLiteral("geheim"), QStringLiteral("jan/agenda"), QString(),
        QString()}
        .apply();
    MessageBoxSeam::setAutomatic(true);

    const QDateTime start(QDate(2025, 3, 10), QTime(9, 0));
    const QString text = QStringLiteral("Overleg met de heer De Vries\r\nOfferte en levering bespreken");
    ICalEventValues values;
    values.start = start;
    values.end = start.addSecs(3600);
    values.summary = QStringLiteral("Overleg met de heer De Vries...");
    values.description = text;
    values.reminder = true;
    int n = 0;
    bool failed = false;
    const auto create = [&] {
        QString id;
        const double ms = Bench::millis(
            [&] { id = CreateAppointment(QString(), start, start.addSecs(3600), true, {}, text, {}, {}, {}, false); });
        failed = failed || id.isEmpty();
        return ms;
    };
    const auto floor = [&] {
        const QString uid = QStringLiteral("kaal-%1").arg(++n);
        const QByteArray body = ICalEvent::create(uid, QStringLiteral("Quorvel"), values);
        long status = 0;
        const double ms = Bench::millis(
            [&] { status = put((radicale.root() + QStringLiteral("jan/agenda/") + uid + ".ics").toUtf8(), body); });
        failed = failed || status != 201;
        return ms;
    };
    const Bench::Compared measured = Bench::alternated(kCreates, create, floor);
    if (failed || !MessageBoxSeam::shown().isEmpty()) {
        std::fprintf(stderr, "an appointment was not written\n");
        return 1;
    }
    Bench::print("caldav_create_ms", measured.figure, 2);
    Bench::print("caldav_create_floor_ms", measured.floor, 2);
    return 0;
}

QUORVEL_TEST_ENTRY(caldavBench)
