#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the session's close requests (SIGTERM, SIGINT, SIGHUP, as at logout) into a Qt signal on the
// user-interface thread, so that the program can close the way a user closes it.
class SessionSignals : public QObject {
    Q_OBJECT
public:
    explicit SessionSignals(QObject* parent = nullptr);
    ~SessionSignals() override;

signals:
    void closeRequested(int signalNumber);

private:
    void readSignal();
    QSocketNotifier* m_notifier = nullptr;
};
