#pragma once

#include "CommandLine.h"
#include "ExitCodes.h"
#include "InstallLog.h"
#include "UserPartRetry.h"

#include <string>

namespace installer::win {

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
// The component runs the installed Glyphinstall.exe with the switches of
// a user's part (UserPartSwitches()).

// Removes what the installation recorded under its uninstall entry, in the
// order PlanUninstall gives: the shortcut, the fonts (unloaded and
// unregistered first, and any update of them still waiting for the next
// start cancelled), the personal template, the word processor setting it
// made, the program files, the logon component (with the user's own mark
// of it), the entry itself and the uninstaller; the program folder goes
// when nothing else is left in it, once the uninstaller has ended where
// the uninstaller lies in it. Every OldNormal*.dot backup stays, and so
// does anything the installation did not put there. The entry is looked
// for in the scope asked for (the machine's or the user's), or without one
// in the run's own first; another installation running is waited for.
// Returns how the removal ended and the text to show the user: what was
// removed and that the backups are kept, or why nothing was. Anything that
// could not be removed makes it Failed, named in the text, and keeps the
// logon component, the entry, the uninstaller and its folder, so that the
// same command completes the removal later; a font the system holds that
// goes at the next start makes it DoneRestartPending. A program folder
// that is a link is not followed: nothing in it is removed.
struct UninstallReport {
    RunResult result;
    std::u16string text;
    // The folder to remove once this program has ended (RemoveFolderAfterExit);
    // empty when nothing is left for then.
    std::wstring folderAfterExit;
};
UninstallReport RunUninstall(InstallScope scope, InstallLog& log);

// Removes the running uninstaller's file and then its folder, if nothing
// else is left in it, a moment after this program has ended. Called last,
// once the removal's message has been read.
void RemoveFolderAfterExit(const std::wstring& folder);

} // namespace installer::win
