#include "framework/RightsWatch.h"

#include "core/clsUser.h"
#include "platform/ui/WorkerWait.h"

#include <QCoreApplication>

RightsWatch& RightsWatch::instance() {
    static RightsWatch* watch = nullptr;
    if (!watch) {
        watch = new RightsWatch;
        QObject::connect(watch, &QObject::destroyed, [] {
            watch = nullptr;
            clsUser::setRightsRead({});
        });
    }
    return *watch;
}

RightsWatch::RightsWatch() : QObject(QCoreApplication::instance()), m_told(now()) {
    // Rights read anywhere (a log-in, a write's own check) are compared once the step that read them has returned.
    clsUser::setRightsRead([this] { QMetaObject::invokeMethod(this, &RightsWatch::compare, Qt::QueuedConnection); });
    m_readAgain.setInterval(kReadAgainMs);
    connect(&m_readAgain, &QTimer::timeout, this, &RightsWatch::readAgain);
    m_readAgain.start();
}

RightsWatch::Told RightsWatch::now() {
    if (!g_clsUser)
        return {};
    const clsUser& user = *g_clsUser;
    return {user.Gebruikersnaam, user.bAdmin, user.bEdit, user.bNew, user.bNewWithoutEdit, user.bDelete};
}

void RightsWatch::compare() {
    const Told rights = now();
    if (rights == m_told)
        return;
    m_told = rights;
    emit changed();
}

void RightsWatch::readAgain() {
    // While a job runs on a worker the window thread leaves the book to it. A user deleted meanwhile keeps no right
    // here; the next write tells the user and logs out.
    if (g_clsUser && !WorkerRunning())
        g_clsUser->ReadRightsAgain();
    compare();
}

#include "moc_RightsWatch.cpp"
