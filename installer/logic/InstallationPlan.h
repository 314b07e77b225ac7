#pragma once

// Everything an installation puts in place, as one table: the installation
// carries it out item by item and the uninstall takes its steps from it.

#include "InstallationFacts.h"
#include "InstallationTexts.h"
#include "Places.h"

#include <string_view>
#include <vector>

namespace installer {

// What an item is.
enum class ItemKind {
    TemplatesFolder,  // the user's templates folder, made as the word processor makes it at its first start
    GlobalTemplate,   // the product's template as the word processor's global one
    PersonalTemplate, // the product's template under its own name among the personal templates
    TemplateSetting,  // the office's setting that makes new documents start from the template
    Font,
    FontSetting, // the font settings beside the fonts (an alias)
    ProgramFolder,
    FolderAccess, // the program folder's own access list
    ProgramFile,
    OfficeComponent, // the palette's component inside the word processor
    Uninstaller,     // the installer itself, beside the program, to remove it again
    Shortcut,        // a start-menu entry
    WordSetting,     // a Word version's personal templates folder
    UninstallEntry,  // the entry among the system's installed programs
    LogonComponent,  // what runs each user's part at her logon, for a per-machine installation
};

// How the uninstall undoes an item.
enum class Undo {
    Nothing,          // nothing of its own to undo: it goes with what holds it
    RemoveFile,       // the file goes
    RemoveIfProducts, // the file goes only while it holds the product's bytes
    RemoveFont,       // unregistered and unloaded, then the file goes; pending updates cancelled
    ResetIfOurs,      // the setting goes only while it is the one the installation made
    RemoveShortcut,   // the start-menu entry goes
    RemoveEntry,      // the entry goes
    RemoveLast,       // the file goes once everything else is gone: the uninstaller the entry names
    RemoveAfterExit,  // the folder goes once the uninstaller has ended, if nothing else is left in it
};

struct PlanItem {
    ItemKind kind;
    std::u16string_view source; // the file on the medium, if any
    Place place;
    std::u16string_view name; // its name in its place (a file, a shortcut, a Word version)
    Scope scope;
    Undo undo;
    std::u16string_view keeps;       // what of the user's the item keeps; empty for nothing
    InstallPart part;                // the part of the installation it belongs to
    std::u16string_view target = {}; // a shortcut's program file in the program folder

    bool operator==(const PlanItem&) const = default;
};

using InstallationPlan = std::vector<PlanItem>;

// The items an installation with these facts puts in place, in the order
// they are done.
InstallationPlan PlanInstallation(const InstallationFacts& facts);

// The name of the component that completes each user's part at her logon:
// fixed, so that a later installation finds and raises the same one.
inline constexpr std::u16string_view kLogonComponentName = u"{5D2E8B31-7A4C-4F19-9E06-B3C1D84A2F57}";

// Every item any installation of the system can have put in place, in the
// same order: what an uninstall looks for.
InstallationPlan EverythingInstalled(SystemKind system);

} // namespace installer
