#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QObject>
#include <functional>
#endif

class QWidget;

// Runs a function once, when a widget has painted for the first time: after its first paint event and the rest
// of that paint pass. The watch goes with the widget.
class FirstPaintWatch : public QObject {
    Q_OBJECT

public:
    static void after(QWidget* widget, std::function<void()> done);
    // Lets window events run until the widget has painted for the first time, at most maxMs (a window system may
    // never expose it); true when it painted. Long work that follows a show holds the event loop: without this
    // the window stands on the screen unpainted until the work is over.
    static bool waitFor(QWidget* widget, int maxMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FirstPaintWatch(QWidget* widget, std::function<void()> done);

    std::function<void()> m_done;
};
