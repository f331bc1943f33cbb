#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QObject>
#include <QString>
#endif

class QSocketNotifier;
class QTimer;

// Waits, however long it takes, until the program that handed over has ended. That program names itself in
// QUORVEL_PARENT_PID: its end is awaited through a process descriptor, without looking again and again (where the
// system has none, that one process is looked at every 500 ms); other copies of the program, another session's
// from the same folder too, are not waited for. Started with no id, as the updater's plain contract allows, it
// waits until no copy of the program runs from the program folder for this user, reading the process list every
// 500 ms. The event loop keeps running meanwhile.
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
    qint64 m_parent = 0; // the process that handed over; 0 when none was named
    int m_pidfd = -1;
    QSocketNotifier* m_notifier = nullptr;
    QTimer* m_poll = nullptr;
};
