#pragma once

#include <QObject>

// A method that only this platform offers: moc must see the platform's macros to keep it.
class OsConditional : public QObject {
    Q_OBJECT

public:
#ifdef Q_OS_LINUX
    Q_INVOKABLE void onLinux();
#endif
};
