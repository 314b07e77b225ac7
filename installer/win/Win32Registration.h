#pragma once

#include "ExitCodes.h"

#include <string>

namespace installer::win {

// The command-line argument that makes Glyphinstall.exe remove the
// installation instead of showing the wizard (CommandLine.h reads it).
inline constexpr wchar_t kUninstallArgument[] = L"/uninstall";

// The installation's entry among the system's installed programs, under
// HKLM for an installation with an administrator's rights and under HKCU
// for one of a standard user ("Uninstall Registry Key").
inline constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Glyphboard";

// The start-menu entries' file names, in the user's or (elevated)
// everyone's Programs folder: the palette, and the teacher's guide
// ("Glyphboard guide"); the same as the uninstall plan's.
inline constexpr wchar_t kShortcutName[] = L"Glyphboard.lnk";
inline constexpr wchar_t kGuideShortcutName[] = L"\u062f\u0644\u064a\u0644 Glyphboard.lnk";

// Removes what the installation recorded under its uninstall entry, in the
// order PlanUninstall gives: the
// shortcut, the fonts (unloaded and unregistered first, and any update of
// them still waiting for the next start cancelled), the personal
// template, the word processor setting it made, the program files and the
// entry itself. Every OldNormal*.dot backup stays. Returns how the removal
// ended and the text to show the user: what was removed and that the
// backups are kept, or why nothing was.
struct UninstallReport {
    RunResult result;
    std::u16string text;
};
UninstallReport RunUninstall();

} // namespace installer::win
