#pragma once

#include "platform/db/LockWait.h"
#include "platform/ui/LockWaitNotice.h"
#include "shared/Screenshots.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <functional>

// Watches the program's notice while a write waits: once it shows, keeps its text, the window it stands over and its
// picture, and lets the test do what a user or the other workstation does meanwhile.
struct NoticeWatch : LockWaitObserver {
    LockWaitNotice& notice;
    std::function<void()> whenShown;
    // Every step of the wait, from its start, with the milliseconds waited.
    std::function<void(qint64 waitedMs)> whileWaiting;
    QString picture = QStringLiteral("book_busy_waiting.png");
    QString text;
    QPointer<QWidget> over; // the window the notice shows over
    bool insideWindow = false;

    explicit NoticeWatch(LockWaitNotice& shown) : notice(shown) {}
    void stillWaiting(qint64 waitedMs, qint64 limitMs) override {
        notice.stillWaiting(waitedMs, limitMs);
        if (whileWaiting)
            whileWaiting(waitedMs);
        QLabel* panel = notice.shown();
        if (!panel || !text.isEmpty())
            return;
        text = panel->text();
        over = panel->parentWidget();
        // Painted over a window the screen shows: a window of its own would not be drawn while the program waits.
        insideWindow = panel->isVisible() && over && over->windowHandle() && over->windowHandle()->isExposed() &&
                       over->rect().contains(panel->geometry());
        saveScreenshot(panel->window(), picture);
        if (whenShown)
            whenShown();
    }
    void waitOver() override { notice.waitOver(); }
};
