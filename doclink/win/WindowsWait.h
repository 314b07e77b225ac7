#pragma once

#include <chrono>

namespace doclink {

class BoundedWorker;

// Waits until `worker` is idle or `deadline` has passed; true when idle.
// Meanwhile it serves the calling thread's window messages except keyboard
// and client-area mouse input, which stay queued and come afterwards in
// their order: the windows repaint, timers run, and a window can be moved
// or closed from its frame. A quit message ends the wait early (it is put
// back for the program's own loop); the wait then reports the worker busy.
bool WaitServingWindows(BoundedWorker& worker, std::chrono::steady_clock::time_point deadline);

} // namespace doclink
