#pragma once

#include "ExitCodes.h"

#include <string>

namespace installer::win {

// The command-line argument that makes Glyphinstall.exe remove the
// installation instead of showing the wizard (CommandLine.h reads it).
inline constexpr wchar_t kUninstallArgument[] = L"/uninstall";
// With it, the removal shows no message: what deployment tools run.
inline constexpr wchar_t kQuietArgument[] = L"/quiet";

// The installation's entry among the system's installed programs, under
// HKLM for an installation with an administrator's rights and under HKCU
// for one of a standard user ("Uninstall Registry Key").
inline constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Glyphboard";

// Where a per-machine installation registers the component that completes
// each user's part at her logon ("Active Setup"). Microsoft publishes no
// reference page for this mechanism; the behaviour relied on is the one
// deployment guides and packaging tools describe alike: at each logon
// the system compares every component under HKLM with the same one under
// HKCU and runs the StubPath command once where the user has none or a
// lower Version (numbers separated by commas), then records that Version
// for her. IsInstalled 1 keeps the component active.
inline constexpr wchar_t kLogonComponentsKey[] = L"Software\\Microsoft\\Active Setup\\Installed Components\\";
// The switches the component runs the installed Glyphinstall.exe with.
inline constexpr wchar_t kUserPartArguments[] = L"/peruser /quiet";

// Removes what the installation recorded under its uninstall entry, in the
// order PlanUninstall gives: the
// shortcut, the fonts (unloaded and unregistered first, and any update of
// them still waiting for the next start cancelled), the personal
// template, the word processor setting it made, the program files, the
// logon component (with the user's own mark of it) and the entry itself;
// the program folder goes once the uninstaller has ended. Every
// OldNormal*.dot backup stays. Returns how the removal ended and the text
// to show the user: what was removed and that the backups are kept, or why
// nothing was. Anything that could not be removed makes it Failed, named
// in the text, and keeps the entry, the uninstaller and its folder so the
// removal can run again; a font the system holds that goes at the next
// start makes it DoneRestartPending.
struct UninstallReport {
    RunResult result;
    std::u16string text;
};
UninstallReport RunUninstall();

} // namespace installer::win
