#pragma once

#include <windows.h>

#include <vector>

namespace doclink {

// The Word main window the user works in: the foreground window when it is
// Word's, otherwise the visible Word window highest in the z-order (the
// palette never takes the activation, so that is the one used last).
// Nullptr when no Word window is shown. A hidden Word, as an automation
// client may have started one, is never chosen.
HWND FindUsersWordWindow();

// The document panes inside `wordWindow`, in the order the window lists
// its children.
std::vector<HWND> DocumentPanes(HWND wordWindow);

} // namespace doclink
