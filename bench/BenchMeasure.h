#pragma once

// Measuring as every benchmark does: a printed time is the median of several runs, and a floor it is compared with
// is measured the same way in the same run, the two taking turns at going first. Memory is the heap in use.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>

namespace Bench {

constexpr int Runs = 7;

inline double median(std::vector<double> samples) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

// Milliseconds that `work` takes.
inline double millis(const std::function<void()>& work) {
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

// The median of `runs` runs; each run times what it counts itself (its preparation stays out).
inline double medianOf(int runs, const std::function<double()>& run) {
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i)
        samples.push_back(run());
    return median(samples);
}

struct Compared {
    double figure = 0;
    double floor = 0;
};

// Run `run` of a figure and its floor: the floor goes first every other run.
inline void inTurn(int run, const std::function<void()>& figure, const std::function<void()>& floor) {
    if (run % 2 == 0) {
        figure();
        floor();
    } else {
        floor();
        figure();
    }
}

// A figure and its floor, `runs` times each, alternating which of the two runs first.
inline Compared alternated(int runs, const std::function<double()>& figure, const std::function<double()>& floor) {
    std::vector<double> figures, floors;
    for (int i = 0; i < runs; ++i)
        inTurn(
            i, [&] { figures.push_back(figure()); }, [&] { floors.push_back(floor()); });
    return {median(figures), median(floors)};
}

// Heap bytes in use, mapped blocks included; unlike the resident size it does not keep pages freed earlier.
inline qint64 heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// Kilobytes of a line of /proc/self/status ("VmRSS:", "VmHWM:").
inline qint64 statusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key) + 1).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

// Lets the highest resident size start again from the present one.
inline void resetPeakResident() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The program folder of the build, where the files the program keeps beside itself are made.
inline QString binDir() {
    const QString fromEnv = qEnvironmentVariable("QUORVEL_BIN_DIR");
    return fromEnv.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../bin") : fromEnv;
}

// A writable copy of a file of the program folder; false, with a line on stderr, when there is none to copy.
inline bool copyFromBinDir(const QString& name, const QString& path) {
    if (QFile::copy(binDir() + QLatin1Char('/') + name, path) &&
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        return true;
    std::fprintf(stderr, "no %s in %s\n", qPrintable(name), qPrintable(binDir()));
    return false;
}

// A writable copy of a database in place of an earlier copy, whose write-ahead files go with it.
inline bool freshCopy(const QString& from, const QString& to) {
    for (const QString& f : {to, to + QStringLiteral("-wal"), to + QStringLiteral("-shm")})
        QFile::remove(f);
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

inline void print(const char* name, double value, int decimals = 1) {
    std::printf("%s=%.*f\n", name, decimals, value);
}

} // namespace Bench
