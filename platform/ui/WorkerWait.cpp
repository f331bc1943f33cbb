#include "platform/ui/WorkerWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <QThread>
#include <utility>

namespace {
// The window thread's own: how many waits for a worker are under way, and what waits for them to end.
int g_running = 0;
QList<std::function<void()>> g_whenDone;
std::atomic<bool> g_askedToStop{false};

void afterTheWorkers() {
    for (const std::function<void()>& then : std::exchange(g_whenDone, {}))
        QMetaObject::invokeMethod(QCoreApplication::instance(), then, Qt::QueuedConnection);
}

void runWaiting(const std::function<void()>& work, QEventLoop::ProcessEventsFlags flags) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    QThread* worker = QThread::create(work);
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    ++g_running;
    worker->start();
    loop.exec(flags);
    worker->wait();
    delete worker;
    if (--g_running == 0)
        afterTheWorkers();
}
} // namespace

void RunWhileWaiting(const std::function<void()>& work) {
    runWaiting(work, QEventLoop::ExcludeUserInputEvents);
}

void RunOnWorker(const std::function<void()>& work) {
    runWaiting(work, QEventLoop::AllEvents);
}

bool WorkerRunning() {
    return g_running > 0;
}

const std::atomic<bool>& WorkersAskedToStop() {
    return g_askedToStop;
}

void AskWorkersToStop() {
    g_askedToStop = true;
}

void WhenWorkersDone(const std::function<void()>& then) {
    g_whenDone.append(then);
    if (g_running == 0)
        afterTheWorkers();
}
