// Time from process start to the main window painted (the program notes it after the window's first paint), on
// an address book of 100,000 addresses with live update off; the median of 5 starts.
#include "bench/BenchMeasure.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>

namespace {
const int kAddresses = 100000;
const int kStarts = 5;

bool prepare(const QString& user) {
    QDir().mkpath(user);
    if (!Bench::copyFromBinDir("AdresboekTemplate.db3", user + "Adresboek.db3") ||
        !Bench::copyFromBinDir("Settings.db3", user + "Settings.db3"))
        return false;
    Connection settings;
    if (!settings.open(user + "Settings.db3") ||
        !settings.execute("INSERT INTO IniSettings (SectionName, KeyValue, [Values]) VALUES ('settings', "
                          "'DisableLiveUpdate', 'True')"))
        return false;
    Connection book;
    if (!book.open(user + "Adresboek.db3") || !book.beginTransaction())
        return false;
    static const char* streets[] = {"Dorpsstraat", "Kerkstraat", "Schoolstraat", "Molenweg", "Stationsweg"};
    static const char* places[] = {"Amsterdam", "Utrecht", "Zwolle", "Groningen", "Eindhoven", "Delft"};
    for (int i = 1; i <= kAddresses; ++i) {
        const QString name = QStringLiteral("Relatie %1").arg(i);
        if (!book.execute(
                "INSERT INTO tblAdres (AdresID, Adresnaam, Postadres, Postcode, Plaats) VALUES (?, ?, ?, ?, ?)",
                {qint64(100000000 + i), name, QString("%1 %2").arg(streets[i % 5]).arg(i % 300 + 1),
                 QString("%1 AB").arg(1000 + i % 9000), QString(places[i % 6])}))
            return false;
    }
    return book.commit();
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    const QString user = home.path() + "/Documents/Quorvel/";
    if (!prepare(user)) {
        std::fprintf(stderr, "could not prepare the address book\n");
        return 1;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
    env.insert("XDG_DATA_HOME", home.path() + "/.local/share");
    env.insert("XDG_RUNTIME_DIR", home.path() + "/run");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUORVEL_MESSAGE_LOG", home.path() + "/messages.log");
    const QString shown = home.path() + "/shown.log";
    env.insert("QUORVEL_SHOWN_LOG", shown);
    QDir().mkpath(home.path() + "/run");
    QFile::setPermissions(home.path() + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QList<double> times;
    for (int run = 0; run < kStarts; ++run) {
        QFile::remove(shown);
        QProcess program;
        program.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        program.start(Bench::binDir() + "/Quorvel2", {});
        while (!QFile(shown).exists() || !QFile(shown).size()) {
            if (program.state() == QProcess::NotRunning || clock.elapsed() > 60000) {
                std::fprintf(stderr, "the program did not show its main window\n");
                return 1;
            }
            QThread::usleep(500);
        }
        times.append(clock.nsecsElapsed() / 1e6);
        ::kill(program.processId(), SIGTERM);
        program.waitForFinished(30000);
    }
    std::sort(times.begin(), times.end());
    Connection book;
    if (!book.open(user + "Adresboek.db3"))
        return 1;
    std::printf("addresses=%lld\nstartup_ms=%.1f\n",
                static_cast<long long>(book.scalar("SELECT count(*) FROM tblAdres").toLong()), times[kStarts / 2]);
    return 0;
}
