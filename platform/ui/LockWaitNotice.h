#pragma once

#include "platform/db/LockWait.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

// While a write of the window thread waits for the address book that another workstation holds, a notice over the
// window in use says so and counts down the seconds the write still waits. No event loop runs meanwhile, so that
// nothing enters the database code again: the notice paints itself. Keys and clicks made during such a wait reach
// nothing, neither the box that may follow nor the window: the window stays deaf until the event loop has taken
// what queued up meanwhile. Waits of other threads are left to their own windows.
class LockWaitNotice : public QObject, public LockWaitObserver {
    Q_OBJECT

public:
    // What the notice says with so many seconds left.
    using Text = std::function<QString(int secondsLeft)>;
    // A wait shorter than this shows nothing and leaves the input alone.
    static constexpr qint64 kShowAfterMs = 300;

    explicit LockWaitNotice(Text text);
    ~LockWaitNotice() override;

    void stillWaiting(qint64 waitedMs, qint64 limitMs) override;
    void waitOver() override;
    // The notice while it shows, else null.
    QLabel* shown() const { return m_panel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPanel();
    void paintPanel();
    void hidePanel();
    void becomeDeaf();
    void hearAgain();

    Text m_text;
    QPointer<QLabel> m_panel;
    QString m_shownText;
    QElapsedTimer m_painted;
    bool m_deaf = false;
    bool m_hearAgainPosted = false;
};
