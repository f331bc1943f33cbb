#include "framework/BookBusyNotice.h"

#include "core/mdlMeldingen.h"
#include "platform/ui/LockWaitNotice.h"

#include <QCoreApplication>
#include <QPointer>

LockWaitNotice& ShowBookBusyWaits() {
    static QPointer<LockWaitNotice> notice;
    if (!notice) {
        notice = new LockWaitNotice([](int secondsLeft, bool inputCounts) {
            const QString text = g_sMsgAdresboekWacht.arg(secondsLeft == 1 ? g_sMsgNogSeconde.text()
                                                                           : g_sMsgNogSeconden.arg(secondsLeft));
            // Its last paragraph says that keys and clicks do not count, which holds only while the window waits.
            return inputCounts ? text.section(QStringLiteral("\n\n"), 0, 0) : text;
        });
        notice->setParent(QCoreApplication::instance());
        QObject::connect(notice, &QObject::destroyed, [] { setLockWaitObserver(nullptr); });
    }
    setLockWaitObserver(notice);
    return *notice;
}
