#pragma once

#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include <QString>
#include <QTimer>
#endif

// A timer as the program's code drives it by name: Enabled, Interval and a Tag text. Enabling a timer that
// runs already leaves it running where it is; only a stopped timer starts. A new interval restarts a running
// timer.
class VbTimer : public QTimer {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ isActive WRITE setEnabled)
    Q_PROPERTY(int Interval READ interval WRITE setInterval)
    Q_PROPERTY(QString Tag MEMBER Tag)
public:
    explicit VbTimer(QObject* parent = nullptr);

    void setEnabled(bool on);

    QString Tag;
};
