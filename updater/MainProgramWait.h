#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;

// Waits, however long it takes, until no copy of the program runs from the program folder for this user. The
// program that started the updater names itself in QUORVEL_PARENT_PID: its end is awaited through a process
// descriptor, without looking again and again; otherwise, and for any other copy, the process list is read
// every 500 ms. The event loop keeps running meanwhile.
class MainProgramWait : public QObject {
    Q_OBJECT
public:
    MainProgramWait(const QString& lowerCaseName, const QString& folder, QObject* parent = nullptr);
    ~MainProgramWait() override;

    void start();

signals:
    void ended();

private:
    bool awaitParent();
    void check();
    void parentEnded();

    QString m_name;
    QString m_folder;
    int m_pidfd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_poll = nullptr;
};
