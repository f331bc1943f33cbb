// Loaded before Qt into every program of a race-checked test run (scripts/test --sanitize=thread). Qt Gui paints a
// large fill and converts a large image in segments on Qt's global thread pool, and the pool hands its tasks
// between its threads; Debian's Qt does both on futex locks that the race checker cannot see, so that every pixel a
// segment wrote and every task the pool queued read as a race. Here each segment runs on the thread that asks for
// it, in turn: what Qt paints is the same, and no thread of Qt's pool starts.
// The program runs nothing on that pool. Not built for the race checks and without a link to Qt, so that a program
// of another kind that a test starts (the office suite, a mail server) loads it unharmed.

#include <QThreadPool>

#include <functional>

void QThreadPool::start(std::function<void()> work, int) {
    work();
}
