#include "framework/BookBusyNotice.h"

#include "core/mdlMeldingen.h"
#include "platform/ui/LockWaitNotice.h"

#include <QCoreApplication>
#include <QPointer>

LockWaitNotice& ShowBookBusyWaits() {
    static QPointer<LockWaitNotice> notice;
    if (!notice) {
        notice = new LockWaitNotice([](int secondsLeft) {
            return g_sMsgAdresboekWacht.arg(secondsLeft == 1 ? g_sMsgNogSeconde.text()
                                                             : g_sMsgNogSeconden.arg(secondsLeft));
        });
        notice->setParent(QCoreApplication::instance());
        QObject::connect(notice, &QObject::destroyed, [] { setLockWaitObserver(nullptr); });
    }
    setLockWaitObserver(notice);
    return *notice;
}
