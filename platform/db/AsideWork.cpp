#include "platform/db/AsideWork.h"

#include <QMetaObject>

// What the starting thread and the work's thread both reach: whether the work is to stop, and whether it was.
struct AsideWork::Shared {
    std::atomic<bool> stop{false};
};

AsideWork::AsideWork(QObject* receiver, const QString& path, Connection::OpenMode mode, Work work,
                     std::function<void()> done)
    : m_shared(std::make_shared<Shared>()) {
    m_thread = std::thread([shared = m_shared, receiver, path, mode, work = std::move(work), done = std::move(done)] {
        {
            Connection connection;
            if (!shared->stop && connection.open(path, mode))
                connection.stopWhen(&shared->stop);
            work(connection, shared->stop);
        }
        // Posted to the receiver's thread, where `done` checks the flag again: a stop asked for after this post
        // still keeps `done` from running, and the event goes with the receiver when it is destroyed first.
        if (shared->stop)
            return;
        QMetaObject::invokeMethod(
            receiver,
            [shared, done] {
                if (!shared->stop)
                    done();
            },
            Qt::QueuedConnection);
    });
}

AsideWork::~AsideWork() {
    stop();
    if (m_thread.joinable())
        m_thread.join();
}

void AsideWork::stop() {
    m_shared->stop = true;
}
