#include "WordWindows.h"

#include "WordClasses.h"

namespace doclink {

namespace {

bool HasClass(HWND window, const wchar_t* className)
{
    wchar_t name[32] = {};
    return window && GetClassNameW(window, name, 32) > 0 && lstrcmpW(name, className) == 0;
}

bool IsShownWordWindow(HWND window)
{
    return HasClass(window, word::kMainWindowClass) && IsWindowVisible(window);
}

} // namespace

HWND FindUsersWordWindow()
{
    const HWND front = GetForegroundWindow();
    if (IsShownWordWindow(front))
        return front;
    // GetTopWindow and GW_HWNDNEXT walk the top-level windows in z-order,
    // top first ("GetWindow function (winuser.h)").
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (IsShownWordWindow(window))
            return window;
    }
    return nullptr;
}

std::vector<HWND> DocumentPanes(HWND wordWindow)
{
    std::vector<HWND> panes;
    EnumChildWindows(
        wordWindow,
        [](HWND child, LPARAM found) -> BOOL {
            if (HasClass(child, word::kPaneWindowClass))
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&panes));
    return panes;
}

} // namespace doclink
