#ifndef Q_MOC_RUN // moc reads this file's classes alone, none of what they include
#include "platform/ui/WorkerWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <QThread>
#include <mutex>
#include <utility>
#endif

// Each hand-over between a worker and the window thread also passes a lock or an atomic of our own: Qt waits and
// queues its events on futex locks that the race checker (ThreadSanitizer) cannot see, so what one thread wrote
// would look unguarded to the other reading it afterwards.

namespace {
// The window thread's own: how many waits for a worker are under way, and what waits for them to end.
int g_running = 0;
QList<std::function<void()>> g_whenDone;
std::atomic<bool> g_askedToStop{false};

void afterTheWorkers() {
    for (const std::function<void()>& then : std::exchange(g_whenDone, {}))
        QMetaObject::invokeMethod(QCoreApplication::instance(), then, Qt::QueuedConnection);
}

// Runs the work and says through an atomic that it has ended: what the work wrote is seen after waitForEnd().
class WorkThread : public QThread {
public:
    explicit WorkThread(const std::function<void()>& work) : m_work(work) {}

    void waitForEnd() {
        wait();
        m_ended.load(std::memory_order_acquire);
    }

protected:
    void run() override {
        m_work();
        m_ended.store(true, std::memory_order_release);
    }

private:
    const std::function<void()>& m_work;
    std::atomic<bool> m_ended{false};
};

// Runs a worker's question on the window thread. Made there, before the first worker starts; the worker blocks in
// asked() until answer() has run. The question and its answer pass under m_handOver; one worker asks at a time.
class WindowThreadAsker : public QObject {
    Q_OBJECT
public:
    static void make() {
        if (!s_asker)
            s_asker = new WindowThreadAsker; // lives as long as the program
    }
    static WindowThreadAsker* get() { return s_asker; }

    void ask(const std::function<void()>& question) {
        const std::lock_guard<std::mutex> oneAtATime(m_asking);
        {
            const std::lock_guard<std::mutex> lock(m_handOver);
            m_question = &question;
        }
        emit asked();
        const std::lock_guard<std::mutex> lock(m_handOver); // what the answer wrote
    }

signals:
    void asked();

private:
    WindowThreadAsker() {
        connect(this, &WindowThreadAsker::asked, this, &WindowThreadAsker::answer, Qt::BlockingQueuedConnection);
    }

    void answer() {
        const std::function<void()>* question = nullptr;
        {
            const std::lock_guard<std::mutex> lock(m_handOver);
            question = std::exchange(m_question, nullptr);
        }
        (*question)();
        const std::lock_guard<std::mutex> lock(m_handOver); // publishes what the question wrote
    }

    static inline WindowThreadAsker* s_asker = nullptr; // set on the window thread before a worker starts
    std::mutex m_asking;
    std::mutex m_handOver;
    const std::function<void()>* m_question = nullptr; // under m_handOver
};

void runWaiting(const std::function<void()>& work, QEventLoop::ProcessEventsFlags flags) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    WindowThreadAsker::make();
    WorkThread worker(work);
    QEventLoop loop;
    QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
    ++g_running;
    worker.start();
    loop.exec(flags);
    worker.waitForEnd();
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

void AskWindowThread(const std::function<void()>& ask) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        ask();
    else if (WindowThreadAsker* asker = WindowThreadAsker::get())
        asker->ask(ask);
    else // a thread not started here
        QMetaObject::invokeMethod(app, ask, Qt::BlockingQueuedConnection);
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

#include "WorkerWait.moc"
