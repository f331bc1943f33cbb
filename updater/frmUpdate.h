#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "updater/UpdaterNames.h"

#include <QObject>
#endif

class QTimer;
class MainProgramWait;

// The updater's one form, which never shows itself: its timer starts the update sequence once, two seconds
// after start. The sequence waits until the program has ended, runs an update from the program folder that is
// signed for a newer version, tells the user of one that was refused or failed, starts the program again and
// clears the update away; then the form unloads and the updater ends.
class frmUpdate : public QObject {
    Q_OBJECT
public:
    explicit frmUpdate(const UpdaterNames& names, QObject* parent = nullptr);

signals:
    void unloaded();

private:
    void Timer1_Timer();
    void afterProgramEnded();
    // Runs the update when it is signed for a newer version; any other is deleted unrun. A failed one is kept
    // aside under a name that is never run. The text for the user of anything but a success; else empty.
    QString runUpdate(const QString& update);
    void restartProgram();

    QTimer* Timer1 = nullptr;
    UpdaterNames m_names;
    MainProgramWait* m_wait = nullptr;
    bool m_running = false;
};
