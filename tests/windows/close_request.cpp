// Asks a top-level window, found by its window class, to close, the two ways
// Windows asks, and tells how long it took the window to go:
//
//   close_request.exe <class> /CloseBox   WM_SYSCOMMAND with SC_CLOSE, what
//                                         a click on the window's close box
//                                         sends ("WM_SYSCOMMAND message");
//                                         wine's X11 driver sends it for the
//                                         window manager's close request too
//   close_request.exe <class> /Close      WM_CLOSE, how another program asks
//                                         a window or a program to end
//                                         ("WM_CLOSE message")
//
// Both are posted, as the system posts them. Prints the milliseconds from
// the request until the window was destroyed and exits with 0; exits with
// 1 when no such window is shown or it is still there after 30 s.

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (count != 3) {
        std::fprintf(stderr, "usage: close_request <class> /CloseBox | /Close\n");
        return 2;
    }
    const std::wstring how = arguments[2];
    const HWND window = FindWindowW(arguments[1], nullptr);
    LocalFree(arguments);
    if (!window)
        return 1;
    const DWORD asked = GetTickCount();
    const bool posted = how == L"/CloseBox" ? PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0)
                                            : PostMessageW(window, WM_CLOSE, 0, 0);
    if (!posted)
        return 1;
    while (IsWindow(window)) {
        if (GetTickCount() - asked > 30000)
            return 1;
        Sleep(10);
    }
    std::printf("%lu\n", static_cast<unsigned long>(GetTickCount() - asked));
    return 0;
}
