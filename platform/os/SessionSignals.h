#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QObject>
#endif

class QSocketNotifier;

// Turns the session's close requests (SIGTERM, SIGINT, SIGHUP, as at logout) into a Qt signal on the
// user-interface thread, so that the program can close the way a user closes it. A request is noted from the
// moment catchRequests() runs, so that one that comes before the event loop runs is not lost and never ends the
// process half-way.
class SessionSignals : public QObject {
    Q_OBJECT
public:
    // Catches the requests from now on; needs no Qt object, so the program calls it first thing.
    static void catchRequests();
    // True once a close request has come.
    static bool requested();

    explicit SessionSignals(QObject* parent = nullptr);
    ~SessionSignals() override;

signals:
    void closeRequested(int signalNumber);

private:
    void readSignal();
    QSocketNotifier* m_notifier = nullptr;
};
