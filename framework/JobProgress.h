#pragma once

// The progress bar a long job shows, as the window that owns the bar lets the job use it. Called on the window
// thread only: a job on a worker sends its progress through the window thread (ProgressForwarder).
class JobProgress {
public:
    // Shows the bar at that percentage (0 to 100); a bar shown busy until then shows percentages from then on.
    virtual void showPercent(int percent) = 0;
    // Shows the bar at what it showed last.
    virtual void showBar() = 0;
    // Hides the bar; it keeps its percentage.
    virtual void hideBar() = 0;
    // Hides the bar and puts it back at 0 for the next job.
    virtual void clearBar() = 0;

    virtual ~JobProgress() = default;
};
