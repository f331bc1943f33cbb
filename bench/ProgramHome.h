#pragma once

// A home folder of its own for starting the real program from a benchmark: the program folder's empty address
// book and settings store copied into its user folder, settings preset, and the time a start takes until the
// main window has painted itself (the program notes that in QUORVEL_SHOWN_LOG).
#include "bench/BenchMeasure.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>

class ProgramHome {
public:
    QString user() const { return m_home.path() + QStringLiteral("/Documents/Quorvel/"); }

    // Copies the empty address book and settings store and stores the settings (section, key, value).
    bool prepare(const QList<QStringList>& settings) {
        QDir().mkpath(user());
        if (!Bench::copyFromBinDir("AdresboekTemplate.db3", user() + "Adresboek.db3") ||
            !Bench::copyFromBinDir("Settings.db3", user() + "Settings.db3"))
            return false;
        Connection store;
        if (!store.open(user() + "Settings.db3"))
            return false;
        for (const QStringList& s : settings)
            if (!store.execute("INSERT INTO IniSettings (SectionName, KeyValue, [Values]) VALUES (?, ?, ?)",
                               {s[0], s[1], s[2]}))
                return false;
        return true;
    }

    // Milliseconds from asking for the process to the main window painted; the program is then ended. Below 0
    // when it showed no main window.
    double startMs() {
        const QString home = m_home.path();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_CONFIG_HOME", home + "/.config");
        env.insert("XDG_DATA_HOME", home + "/.local/share");
        env.insert("XDG_RUNTIME_DIR", home + "/run");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUORVEL_MESSAGE_LOG", home + "/messages.log");
        const QString shown = home + "/shown.log";
        env.insert("QUORVEL_SHOWN_LOG", shown);
        QDir().mkpath(home + "/run");
        QFile::setPermissions(home + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::remove(shown);

        QProcess program;
        program.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        program.start(Bench::binDir() + "/Quorvel2", {});
        while (!QFile(shown).exists() || !QFile(shown).size()) {
            if (program.state() == QProcess::NotRunning || clock.elapsed() > 60000) {
                std::fprintf(stderr, "the program did not show its main window\n");
                return -1;
            }
            QThread::usleep(500);
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        ::kill(pid_t(program.processId()), SIGTERM);
        program.waitForFinished(30000);
        return ms;
    }

private:
    QTemporaryDir m_home;
};
