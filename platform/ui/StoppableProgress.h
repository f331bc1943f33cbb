#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QDialog;
class QLabel;
class QProgressBar;
class QWidget;

// A long job's progress in a small window of its own with a button "Stoppen", for a job that runs on the window
// thread step by step: each step() lets the windows paint, and the window take the stop, between two steps. The
// window shows once the job has run a moment, so that a short job shows none; while it shows no other window of the
// program takes input. "Stoppen", Esc and its close box stop the job.
class StoppableProgress {
public:
    // `counted` shows the steps done and their total: "%1 van %2 vellen".
    StoppableProgress(QWidget* owner, const QString& title, const QString& counted, int total);
    ~StoppableProgress();
    StoppableProgress(const StoppableProgress&) = delete;
    StoppableProgress& operator=(const StoppableProgress&) = delete;

    // After `done` of the steps: shows it, now and then, and lets the windows take their events. False once the
    // user stopped the job.
    bool step(int done);
    bool stopped() const { return m_stopped; }

private:
    void show();

    QPointer<QWidget> m_owner;
    QString m_title;
    QString m_counted;
    int m_total = 0;
    QElapsedTimer m_running; // since the job started
    qint64 m_lastTurn = 0;   // when the windows last took their events, ms into the job
    QPointer<QDialog> m_window;
    QLabel* m_text = nullptr;
    QProgressBar* m_bar = nullptr;
    bool m_stopped = false;
};
