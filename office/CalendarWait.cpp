/*
 * Runs a save's calendar work on a worker while the window thread waits, and puts up a small
 * window once that takes longer than kShowAfterMilliseconds. run() makes the window, installs it
 * as a filter on the whole application so that input to other windows is dropped, and arms a
 * single-shot timer that shows it. It then blocks in RunOnWorker until the work returns, and
 * deletes the window. The button, Esc and the close box all lead to cmdNietWachten_Click, which
 * sets the shared stop flag that the work reads.
 */
#include "office/CalendarWait.h"

#include "controls/ZirbButton.h"
#include "framework/WindowControls.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UserInput.h"
#include "platform/ui/WorkerWait.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QWindow>

CalendarWait::CalendarWait(const QString& text, std::atomic<bool>& stop, QWidget* owner)
    : QDialog(owner), m_stop(stop) {
    setObjectName(QStringLiteral("frmAgendaWacht"));
    setWindowTitle(QStringLiteral("Agenda"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const QSize size = twipsRectToPixels(0, 0, 6300, 2160).size();
    setFixedSize(size);
    lblText = placeLabel(QStringLiteral("lblText"), text, twipsRectToPixels(240, 180, 5820, 855), this);
    lblText->setWordWrap(true);
    lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* busy = new QProgressBar(this);
    busy->setObjectName(QStringLiteral("Progress"));
    // A range of 0 to 0 makes the bar an endless busy indicator rather than a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setGeometry(twipsRectToPixels(240, 1110, 3660, 285));
    cmdNietWachten = placeButton(QStringLiteral("cmdNietWachten"), QStringLiteral("Niet wachten"),
                                 twipsRectToPixels(4080, 1110, 1980, 285), this);
    cmdNietWachten->setToolTip(QStringLiteral("De wijziging wordt bewaard en later in de agenda gezet."));
    auto* later = placeLabel(QStringLiteral("lblLater"),
                             QStringLiteral("Niet wachten: de wijziging wordt bewaard en later in de agenda gezet."),
                             twipsRectToPixels(240, 1500, 5820, 480), this);
    later->setWordWrap(true);
    later->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(cmdNietWachten, &ZirbButton::Click, this, &CalendarWait::cmdNietWachten_Click);
}

void CalendarWait::cmdNietWachten_Click() {
    m_stop = true;
    cmdNietWachten->setEnabled(false);
    lblText->setText(QStringLiteral("De wijziging wordt bewaard om later in de agenda te zetten..."));
}

// Esc and the close box do not wait either.
void CalendarWait::reject() {
    // The window does not close here; it stays until run() deletes it after the work returns. The
    // check keeps a second Esc from redoing the click.
    if (!m_stop)
        cmdNietWachten_Click();
}

bool CalendarWait::isMine(QObject* object) const {
    // The close box reaches the window's QWindow rather than the widget, so that handle counts as
    // the window's own too.
    if (object == windowHandle())
        return true;
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && (widget == this || isAncestorOf(widget));
}

bool CalendarWait::eventFilter(QObject* watched, QEvent* event) {
    // What the user does elsewhere (a window's close box included) is dropped, as while any save runs; what the
    // program itself sends (a close at the session's end) goes on.
    return event->spontaneous() && (isUserInput(event->type()) || event->type() == QEvent::Close) && !isMine(watched);
}

void CalendarWait::run(const QString& text, std::atomic<bool>& stop, const std::function<void()>& work) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) {
        RunWhileWaiting(work);
        return;
    }
    // If the window is destroyed early, the QPointer turns null and the final delete does nothing.
    // Using it as the timer's context also drops the show once it is gone.
    const QPointer<CalendarWait> note = new CalendarWait(text, stop, QApplication::activeWindow());
    app->installEventFilter(note);
    // The timer can only fire while RunOnWorker lets events run. Being local, it dies with run()
    // and cannot show the window after the work is done.
    QTimer later;
    later.setSingleShot(true);
    connect(&later, &QTimer::timeout, note, [note] {
        note->show();
        note->raise();
        note->activateWindow();
    });
    later.start(kShowAfterMilliseconds);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    RunOnWorker(work);
    QGuiApplication::restoreOverrideCursor();
    // Destroying the window also removes it as the application's event filter.
    delete note.data();
}

#include "moc_CalendarWait.cpp"
