#include "WindowsWait.h"

#include "BoundedWorker.h"

#include <windows.h>

#include <algorithm>

namespace doclink {

namespace {

// The message ranges served during a wait: all but keyboard and client-area
// mouse input. Frame clicks (WM_NC...) lie below the keyboard range.
struct Range {
    UINT first;
    UINT last;
};
constexpr Range kServed[] = {
    {0, WM_KEYFIRST - 1},
    {WM_KEYLAST + 1, WM_MOUSEFIRST - 1},
    {WM_MOUSELAST + 1, 0xFFFFFFFF},
};

// Dispatches what is waiting in the served ranges; false on a quit message.
bool ServeWaitingMessages()
{
    for (const Range& range : kServed) {
        MSG message;
        while (PeekMessageW(&message, nullptr, range.first, range.last, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return false;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

} // namespace

bool WaitServingWindows(BoundedWorker& worker, std::chrono::steady_clock::time_point deadline)
{
    using namespace std::chrono;
    for (;;) {
        if (worker.WaitIdle(milliseconds(0)))
            return true;
        const auto now = steady_clock::now();
        if (now >= deadline)
            return false;
        const auto left = duration_cast<milliseconds>(deadline - now).count();
        // Wakes for new messages, and every 10 ms to look at the worker.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<long long>(left, 10)),
                                  QS_ALLINPUT);
        if (!ServeWaitingMessages())
            return worker.WaitIdle(milliseconds(0));
    }
}

} // namespace doclink
