#pragma once

#include "platform/db/LockWait.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>
#include <optional>

class QInputEvent;

// While a write waits for the address book that another workstation holds, a notice over the window in use says so
// and counts down the seconds the write still waits, whichever window is in use, also right after a box closed.
//
// A wait of the window thread runs no event loop, so that nothing enters the database code again: the notice paints
// itself, over a window that is on the screen already (a window of its own would not be drawn before the wait ends).
// Keys and clicks made while the notice shows reach nothing, neither the box that may follow nor the window: the
// window stays deaf to them until the event loop has taken what queued up meanwhile. What was typed before the
// notice came, in the moment a wait may last unseen, reaches its window after the wait as typed: the window system
// stamps every key and click with its time, which tells the two apart.
//
// A wait of a worker (an import) leaves the window thread free: the notice then shows over the window in use while
// the windows keep taking input, so that the user can stop the job.
class LockWaitNotice : public QObject, public LockWaitObserver {
    Q_OBJECT

public:
    // What the notice says with so many seconds left; whether what the user does meanwhile counts (a worker waits).
    using Text = std::function<QString(int secondsLeft, bool inputCounts)>;
    // A wait shorter than this shows nothing and leaves the input alone.
    static constexpr qint64 kShowAfterMs = 300;

    explicit LockWaitNotice(Text text);
    ~LockWaitNotice() override;

    void stillWaiting(qint64 waitedMs, qint64 limitMs) override;
    void waitOver() override;
    // The notice of a wait of the window thread while it shows, else null.
    QLabel* shown() const { return m_panel; }
    // The notice of a worker's wait while it shows, else null.
    QLabel* shownForWorker() const { return m_workerPanel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* makePanel() const;
    // The window the user works in: the active one, else the one last active that still shows.
    QWidget* windowInUse() const;
    void paintPanel(QLabel* panel, bool wholeWindow);
    static void hidePanel(QPointer<QLabel>& panel);
    void becomeDeaf();
    void hearAgain();
    void showWorkerWait(int secondsLeft);
    void hideWorkerWait();

    // Notes how the window system's time stamps stand to this notice's clock, from input that arrives at once.
    void noteInputTime(const QEvent* event);
    void noteActivated(QWidget* window);
    // Whether an input event was made before the notice showed, by its time stamp; false when that cannot be told.
    bool madeBeforeNotice(const QEvent* event) const;
    // Whether the deaf window drops this event.
    bool dropped(QEvent* event);

    Text m_text;
    QPointer<QLabel> m_panel;
    QString m_shownText;
    QElapsedTimer m_painted;
    bool m_deaf = false;
    bool m_hearAgainPosted = false;
    bool m_lastKeyKept = false;

    QElapsedTimer m_clock;
    // A time stamp of the window system less m_clock's time when that input arrived, from the last input that
    // arrived while nothing waited.
    std::optional<qint64> m_stampOffset;
    // m_clock's time when the notice of the present deaf spell first showed.
    qint64 m_deafSince = 0;
    // The windows last activated, the latest first.
    QList<QPointer<QWidget>> m_activated;

    QPointer<QLabel> m_workerPanel;
    // Hides a worker's notice that was not told its wait was over.
    QTimer m_workerWatch;
    std::atomic<int> m_workerSecondsPosted{0};
};
