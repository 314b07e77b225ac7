#pragma once

namespace glyphboard::win {

// Puts a window above every window that is not itself topmost, keeping its
// place and size (user32 SetWindowPos with HWND_TOPMOST and SWP_NOMOVE |
// SWP_NOSIZE). SetWindowPos is bound by name from user32 at the first call;
// when it cannot be bound, or refuses, the window stays an ordinary one.
// `window` is an HWND. Without `activate` the call adds SWP_NOACTIVATE and
// leaves the activation where it is, for a window that must never take it
// from the window the user types in.
void SetTopmostWindow(void* window, bool activate = true);

} // namespace glyphboard::win
