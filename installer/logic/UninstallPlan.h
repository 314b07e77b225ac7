#pragma once

// What removing an installation does, in which order, and what it keeps:
// plain data for the platform layer, which only carries the steps out. The
// steps come from the installation's own plan (InstallationPlan.h).

#include <string>
#include <vector>

namespace installer {

// What an installation recorded for its removal: its folders, and the
// word processor versions whose personal templates setting it made
// ("12.0;16.0"). An empty folder means that part was not installed.
struct InstalledRecord {
    std::u16string installFolder;
    std::u16string templatesFolder;
    std::u16string fontsFolder;
    std::u16string wordVersionsSet;
};

enum class UninstallAction {
    RemoveShortcut,             // target: the start-menu entry's file name
    CancelPendingFontUpdates,   // target: the fonts folder
    RemoveFont,                 // target: the font file, unregistered first
    RemoveNormalIfProducts,     // target: Normal.dot, only while its bytes are the product's
    RemoveFile,                 // target: a file of the templates or install folder
    ResetWordPersonalTemplates, // target: the Word version ("16.0")
    RemoveLogonComponent,       // target: the name of the component run at each user's logon
    RemoveEntry,                // target: none; the uninstall entry itself
    RemoveUninstaller,          // target: the uninstaller's file, which the entry names
    RemoveFolderAfterExit,      // target: the install folder
};

struct UninstallStep {
    UninstallAction action;
    std::u16string target;

    bool operator==(const UninstallStep& other) const = default;
};

// The steps in order. Pending font updates are cancelled before the fonts
// go, so that none brings a font back at the next restart; the template
// goes after Normal.dot has been compared with it; what lets the removal
// be run again (the logon component, the entry and the uninstaller it
// names) goes only after everything else, and the folder last, after the
// uninstaller has ended.
std::vector<UninstallStep> PlanUninstall(const InstalledRecord& record);

// True for the word processor's old global templates that the
// installation kept as backups (OldNormal*.dot, in any letter case):
// no step removes them.
bool UninstallKeeps(const std::u16string& fileName);

} // namespace installer
