// The processor time the updater takes while it waits for the program to end: its user and system time from
// /proc/<pid>/stat over 10 s of waiting, in % of one core, for both ways of waiting (on the process id the
// program passes, and by reading the process list every 500 ms), beside the same figure for the waited-for
// program itself, which only sleeps (the floor). Each is the median of 5 waits; updater_wait_cpu_pct is the
// larger of the two ways.
#include "bench/BenchMeasure.h"
#include "shared/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <memory>
#include <unistd.h>

// Named for this benchmark: the benchmarks are compiled together.
namespace updater_bench {
const int kRuns = 5;
const int kWaitSeconds = 10;

QString recordingProgram() {
    const QString fromEnv = qEnvironmentVariable("QUORVEL_RECORDING_PROGRAM");
    return fromEnv.isEmpty() ? Bench::binDir() + "/../tests/programs/recording_program" : fromEnv;
}

// User plus system time of the process so far, in clock ticks; below 0 when it cannot be read.
long long cpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which is in parentheses and may hold blanks: utime and stime are the
    // 14th and 15th fields of the line, the 12th and 13th after the name.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

// One program folder with the updater and a program that stays until it is ended.
struct Waiting {
    QTemporaryDir root;
    std::unique_ptr<QProcess> program = std::make_unique<QProcess>();
    std::unique_ptr<QProcess> updater = std::make_unique<QProcess>();

    bool start(bool passParent) {
        const QString folder = root.filePath("Programma/");
        const QString home = root.filePath("home/");
        QDir().mkpath(folder);
        QDir().mkpath(home + "run");
        QFile::setPermissions(home + "run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!QFile::copy(Bench::binDir() + "/Updater_Quorvel2", folder + "Updater_Quorvel2") ||
            !QFile::copy(recordingProgram(), folder + "Quorvel2"))
            return false;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_CONFIG_HOME", home + ".config");
        env.insert("XDG_RUNTIME_DIR", home + "run");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QUORVEL_MESSAGE_LOG", home + "messages.log");
        env.remove("QUORVEL_PARENT_PID");
        QProcessEnvironment lingering = env;
        lingering.insert("QUORVEL_TEST_LINGER", "1");
        program->setProcessEnvironment(lingering);
        program->start(folder + "Quorvel2", {});
        if (!program->waitForStarted())
            return false;
        if (passParent)
            env.insert("QUORVEL_PARENT_PID", QString::number(program->processId()));
        updater->setProcessEnvironment(env);
        updater->start(folder + "Updater_Quorvel2", {});
        return updater->waitForStarted();
    }
    void end() {
        ::kill(pid_t(program->processId()), SIGTERM);
        program->waitForFinished(10000);
        updater->waitForFinished(30000);
    }
};

double percentOfCore(long long ticks) {
    return 100.0 * double(ticks) / double(::sysconf(_SC_CLK_TCK)) / kWaitSeconds;
}
} // namespace updater_bench

static int updaterBench(int argc, char** argv) {
    using namespace updater_bench;
    QCoreApplication app(argc, argv);
    std::vector<double> onId, onList, idle;
    for (int run = 0; run < kRuns; ++run) {
        // Both ways wait side by side, each in a folder and user runtime of its own.
        Waiting byId, byList;
        if (!byId.start(true) || !byList.start(false)) {
            std::fprintf(stderr, "could not start the updater and the program\n");
            return 1;
        }
        QThread::sleep(3); // past the updater's first look, two seconds after its start
        const long long id0 = cpuTicks(byId.updater->processId());
        const long long list0 = cpuTicks(byList.updater->processId());
        const long long idle0 = cpuTicks(byId.program->processId());
        QThread::sleep(kWaitSeconds);
        const long long id1 = cpuTicks(byId.updater->processId());
        const long long list1 = cpuTicks(byList.updater->processId());
        const long long idle1 = cpuTicks(byId.program->processId());
        if (id0 < 0 || list0 < 0 || idle0 < 0 || id1 < 0 || list1 < 0 || idle1 < 0) {
            std::fprintf(stderr, "an updater ended before its program\n");
            return 1;
        }
        onId.push_back(percentOfCore(id1 - id0));
        onList.push_back(percentOfCore(list1 - list0));
        idle.push_back(percentOfCore(idle1 - idle0));
        byId.end();
        byList.end();
    }
    const double id = Bench::median(onId);
    const double list = Bench::median(onList);
    Bench::print("updater_wait_cpu_pct_on_process_id", id, 2);
    Bench::print("updater_wait_cpu_pct_on_process_list", list, 2);
    Bench::print("waited_program_cpu_pct", Bench::median(idle), 2);
    Bench::print("updater_wait_cpu_pct", std::max(id, list), 2);
    return 0;
}

QUORVEL_TEST_ENTRY(updaterBench)
