#pragma once

#include <functional>

// Runs work that may take a while (a network round trip) on a worker thread while the calling thread waits for it.
// The window thread meanwhile paints and runs its timers but takes no input, so no window freezes and no click lands
// in the middle of the work. Called from any other thread, or without an application, the work runs right there.
void RunWhileWaiting(const std::function<void()>& work);

// The same for a long job that the user may cancel or that asks the user something: the windows also take input
// meanwhile (the cancel button), and the worker can post to them or wait for an answer from them.
void RunOnWorker(const std::function<void()>& work);
