#pragma once

#include <QObject>
#include <deque>
#include <mutex>
#include <optional>

class JobProgress;

// The progress of a merge as its bar shows it.
namespace MergeProgress {
// After merge row k (from 0) of n: k / (n - 1) × 95, as a single-precision number; none for a single row, whose
// bar is only made visible.
std::optional<float> afterRow(qint64 k, qint64 n);
// After letter i (from 0) of n: from 95 to 100.
float afterLetter(qint64 i, qint64 n);
} // namespace MergeProgress

// Carries a long job's progress from its worker to the bar that shows it: the bar is set on the user-interface thread,
// on a short timer there, only when what it shows changes (at most about a hundred times per job, however many rows).
// Lives on the user-interface thread; report() is called from one thread at a time. The values pass under a lock of
// our own and the worker posts nothing into Qt's event queue, so that the race checker sees every hand-over (it
// cannot see Qt's futex locks).
class ProgressForwarder : public QObject {
public:
    // The progress, when given, outlives the forwarder.
    explicit ProgressForwarder(JobProgress* progress);

    // Shows the bar with the value (none: visible only). A value that the bar would show as the last one sent is
    // passed over unless `always` is set.
    void report(std::optional<float> value, bool always = false);
    // Shows at once what was sent and not yet shown, in turn: called when the job has ended, before what follows.
    void showSent();

private:
    JobProgress* const m_progress; // called on the user-interface thread only
    std::mutex m_handOver;
    std::deque<std::optional<float>> m_sent; // under m_handOver: sent, not yet shown
    int m_lastSent = kNothingSent;           // the whole number last sent, -1 for "visible only"
    static constexpr int kNothingSent = -2;
};
