#include "updater/MainProgramWait.h"

#include "updater/mdlWindowsProces.h"

#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>
#include <sys/syscall.h>
#include <unistd.h>

// Each look that finds the program still running, for whoever follows the wait (QT_LOGGING_RULES names it).
Q_LOGGING_CATEGORY(lcProgramWait, "quorvel.updater.wait", QtInfoMsg)

namespace {
constexpr int kPollMs = 500;

int openProcessDescriptor(qint64 pid) {
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
#else
    Q_UNUSED(pid);
    return -1;
#endif
}
} // namespace

MainProgramWait::MainProgramWait(const QString& lowerCaseName, const QString& folder, QObject* parent)
    : QObject(parent), m_name(lowerCaseName), m_folder(folder) {
    m_poll = new QTimer(this);
    m_poll->setSingleShot(true);
    m_poll->setInterval(kPollMs);
    connect(m_poll, &QTimer::timeout, this, &MainProgramWait::check);
}

MainProgramWait::~MainProgramWait() {
    if (m_pidfd >= 0)
        ::close(m_pidfd);
}

void MainProgramWait::start() {
    bool number = false;
    const qint64 pid = qEnvironmentVariable("QUORVEL_PARENT_PID").toLongLong(&number);
    m_parent = number && pid > 0 ? pid : 0;
    if (!awaitParent())
        check();
}

bool MainProgramWait::awaitParent() {
    // An id that no longer names the program (it ended before the first look, or the id went to another process)
    // leaves nothing to wait for: check() finds it ended.
    if (m_parent == 0 || !IsProgramProcess(m_parent, m_name, m_folder))
        return false;
    m_pidfd = openProcessDescriptor(m_parent);
    if (m_pidfd < 0)
        return false;
    // The descriptor names that one process, so a later process with the same id cannot be mistaken for it.
    if (!IsProgramProcess(m_parent, m_name, m_folder)) {
        ::close(m_pidfd);
        m_pidfd = -1;
        return false;
    }
    m_notifier = new QSocketNotifier(m_pidfd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &MainProgramWait::parentEnded);
    return true;
}

void MainProgramWait::parentEnded() {
    m_notifier->setEnabled(false);
    m_notifier->deleteLater();
    m_notifier = nullptr;
    ::close(m_pidfd);
    m_pidfd = -1;
    emit ended();
}

void MainProgramWait::check() {
    const bool running =
        m_parent != 0 ? IsProgramProcess(m_parent, m_name, m_folder) : IsProcessRunning(m_name, m_folder);
    if (running) {
        qCDebug(lcProgramWait, "The program still runs: the updater looks again in %d ms.", kPollMs);
        m_poll->start();
    } else {
        emit ended();
    }
}

#include "moc_MainProgramWait.cpp"
