/*
 * Runs a program under test with its error output appended to a file, and turns how it ended into
 * failure text. waitFor polls a condition while watching the given processes, so a wait gives up
 * as soon as one has ended or was refused; waitForEnd waits on one process alone. Destruction
 * shows the error output of a failed test and kills a program still running.
 */
#include "shared/WatchedProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

namespace {
// Enough of the error output to show why a program stopped, not a whole run's warnings.
constexpr int kShownErrorLines = 30;
} // namespace

WatchedProcess::WatchedProcess(const QString& name, const QString& errorFile) : m_name(name), m_errorFile(errorFile) {
    // Append keeps what the file already holds, so errorOutput and howItEnded can show lines
    // written to the same file before this run.
    setStandardErrorFile(errorFile, QIODevice::Append);
    setProcessChannelMode(QProcess::ForwardedOutputChannel);
}

WatchedProcess::~WatchedProcess() {
    if (QTest::currentTestFailed() && !errorOutput().isEmpty())
        qInfo().noquote() << m_name << "wrote to its error output:\n" << errorOutput().right(8000);
    if (state() != QProcess::NotRunning) {
        kill();
        // Waits up to 5 s for the killed program, so it has ended before the object goes.
        waitForFinished(5000);
    }
}

QString WatchedProcess::errorOutput() const {
    QFile f(m_errorFile);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString WatchedProcess::howItEnded() const {
    QString how;
    if (isRefused())
        return m_name + QStringLiteral(" was not started: ") + m_refusal;
    if (error() == QProcess::FailedToStart)
        how = QStringLiteral(" could not be started (%1)").arg(errorString());
    else if (state() != QProcess::NotRunning)
        how = QStringLiteral(" still runs");
    else if (exitStatus() == QProcess::CrashExit)
        how = QStringLiteral(" was ended by a signal");
    else
        how = QStringLiteral(" ended with exit status %1").arg(exitCode());
    const QStringList lines = errorOutput().split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return m_name + how + QStringLiteral(", with no error output");
    return m_name + how + QStringLiteral("; its last error output:\n") +
           lines.mid(lines.size() - kShownErrorLines).join(u'\n');
}

QString WatchedProcess::waitFor(std::initializer_list<const WatchedProcess*> processes,
                                const std::function<bool()>& done, const char* what, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (done())
            return {};
        for (const WatchedProcess* p : processes)
            if (p->isRefused() || p->state() == QProcess::NotRunning) {
                // What it made just before it ended still counts.
                QTest::qWait(0);
                if (done())
                    return {};
                return QStringLiteral("Not reached: %1, because %2").arg(QString::fromUtf8(what), p->howItEnded());
            }
        if (clock.elapsed() > limitMs)
            return QStringLiteral("Not reached within %1 s: %2").arg(limitMs / 1000).arg(QString::fromUtf8(what));
        // qWait runs the event loop, so the processes' signals and the test's windows are handled
        // between the checks.
        QTest::qWait(20);
    }
}

QString WatchedProcess::waitForEnd(int limitMs) {
    if (isRefused())
        return howItEnded();
    // A process that is already not running counts as ended at once, whichever way it stopped.
    if (state() == QProcess::NotRunning || waitForFinished(limitMs))
        return {};
    return QStringLiteral("%1 did not end within %2 s").arg(m_name).arg(limitMs / 1000);
}
