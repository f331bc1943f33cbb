#pragma once

#include "updater/UpdaterNames.h"

#include <QObject>

class QTimer;
class MainProgramWait;

// The updater's one form, which never shows itself: its timer starts the update sequence once, two seconds
// after start. The sequence waits until the program has ended, runs a signed update from the program folder,
// starts the program again and clears the update away; then the form unloads and the updater ends.
class frmUpdate : public QObject {
    Q_OBJECT
public:
    explicit frmUpdate(const UpdaterNames& names, QObject* parent = nullptr);

    QTimer* Timer1 = nullptr;

signals:
    void unloaded();

private:
    void Timer1_Timer();
    void afterProgramEnded();
    // Runs the update when its signature checks; an unsigned one is deleted. False when it ran and failed.
    bool runUpdate(const QString& update, QString& failure);
    void restartProgram();

    UpdaterNames m_names;
    MainProgramWait* m_wait = nullptr;
    bool m_running = false;
};
