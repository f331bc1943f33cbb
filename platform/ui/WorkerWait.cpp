#include "platform/ui/WorkerWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace {
void runWaiting(const std::function<void()>& work, QEventLoop::ProcessEventsFlags flags) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    QThread* worker = QThread::create(work);
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(flags);
    worker->wait();
    delete worker;
}
} // namespace

void RunWhileWaiting(const std::function<void()>& work) {
    runWaiting(work, QEventLoop::ExcludeUserInputEvents);
}

void RunOnWorker(const std::function<void()>& work) {
    runWaiting(work, QEventLoop::AllEvents);
}
