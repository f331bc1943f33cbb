#pragma once

#include <atomic>
#include <functional>

// Runs work that may take a while (a network round trip) on a worker thread while the calling thread waits for it.
// The window thread meanwhile paints and runs its timers but takes no input, so no window freezes and no click lands
// in the middle of the work. Called from any other thread, or without an application, the work runs right there.
// The work opens a database connection of its own: a connection serves the thread that opened it only.
void RunWhileWaiting(const std::function<void()>& work);

// The same for a long job that the user may cancel or that asks the user something: the windows also take input
// meanwhile (the cancel button), and the worker can post to them or wait for an answer from them.
void RunOnWorker(const std::function<void()>& work);

// Whether work handed to a worker runs now, the window thread waiting for it in one of the calls above.
bool WorkerRunning();
// Set once the program is ending: a long job reads it at each step and stops there, without asking the user, what
// it wrote so far kept. Read on any thread.
const std::atomic<bool>& WorkersAskedToStop();
void AskWorkersToStop();
// Runs `then` on the window thread once no work runs on a worker anymore, after the caller that waited for the work
// has gone on; at the next turn of the event loop when none runs.
void WhenWorkersDone(const std::function<void()>& then);
