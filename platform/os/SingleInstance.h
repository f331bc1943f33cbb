#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Tells whether another copy of the program runs for this user: one lock file per user in the runtime
// folder, held for the life of the process. A lock left by a crashed copy is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString& name);
    ~SingleInstance();

    // True when this process now holds the lock; false when another running copy holds it.
    bool acquire();

private:
    std::unique_ptr<QLockFile> m_lock;
};
