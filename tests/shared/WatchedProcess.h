#pragma once

#include <QProcess>
#include <QString>
#include <QTest>
#include <functional>
#include <initializer_list>

// How long a started program may take to reach a step (a window shown, its end) before a test calls it hung.
// No measure of speed: under the sanitizers on a busy machine the program takes over 40 s to show its first window.
inline constexpr int kProgramStepLimitMs = 300000;

// A program a test started. Its error output goes to a file, so that a test that fails can say what the program
// last wrote; and every wait for what it makes (a window shown, a row, a file) ends as soon as it has ended.
class WatchedProcess : public QProcess {
public:
    // `name` is what failures call it; its error output is appended to `errorFile`.
    WatchedProcess(const QString& name, const QString& errorFile);
    ~WatchedProcess() override;

    // A process that must not start: every wait on it fails at once with this reason.
    void refuse(const QString& reason) { m_refusal = reason; }
    bool isRefused() const { return !m_refusal.isEmpty(); }

    QString errorOutput() const;
    // How it ended (or why it never ran), with the end of its error output.
    QString howItEnded() const;

    // Waits until `done` holds. Empty then; otherwise why not: one of the processes ended first (with how it
    // ended), or the limit passed.
    static QString waitFor(std::initializer_list<const WatchedProcess*> processes, const std::function<bool()>& done,
                           const char* what, int limitMs = kProgramStepLimitMs);
    // Waits for its end: empty when it ended within the limit.
    QString waitForEnd(int limitMs = kProgramStepLimitMs);

private:
    QString m_name;
    QString m_errorFile;
    QString m_refusal;
};

// QTRY_VERIFY_WITH_TIMEOUT for what started programs make: fails as soon as one of them has ended.
#define QTRY_VERIFY_WHILE_RUNNING(condition, limitMs, ...)                                                             \
    do {                                                                                                               \
        const QString whyNot_ = WatchedProcess::waitFor(                                                               \
            {__VA_ARGS__}, [&] { return bool(condition); }, #condition, (limitMs));                                    \
        QVERIFY2(whyNot_.isEmpty(), qPrintable(whyNot_));                                                              \
    } while (false)

// Fails unless the process ends within the limit, saying how far it got.
#define QVERIFY_ENDS(process, limitMs)                                                                                 \
    do {                                                                                                               \
        const QString whyNot_ = (process)->waitForEnd(limitMs);                                                        \
        QVERIFY2(whyNot_.isEmpty(), qPrintable(whyNot_));                                                              \
    } while (false)
