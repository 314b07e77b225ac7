#pragma once

// The table of kinds: for each kind of row, which part of the installation
// it belongs to, how it is put in place and how it is taken away, and in
// which order. The order of the work is the order of these lines, and
// within a line the order of the rows (InstallationPlan.h); the engine
// walks them (Installation.cpp, Removal.cpp) and InstallationOrder and
// RemovalOrder give the same walk to whoever wants to see it.

#include "InstallationTexts.h"

#include <array>

namespace installer {

// What a row is.
enum class ItemKind {
    TemplatesFolder,  // the user's templates folder, made as the word processor makes it at its first start
    GlobalTemplate,   // the product's template as the word processor's global one
    PersonalTemplate, // the product's template under its own name among the user's templates
    TemplateSetting,  // the office's setting that makes new documents start from the template
    Font,
    FontSetting,   // the font settings beside the fonts (an alias)
    ProgramFolder, // the program's own folder
    FolderAccess,  // the program folder's owner and access list
    ProgramFile,
    OfficeComponent, // the palette's component inside the word processor
    Uninstaller,     // the installer itself, beside the program, to remove it again
    Shortcut,        // a start-menu entry
    WordSetting,     // a Word version's personal templates folder
    EntryValue,      // a value of the entry among the system's installed programs
    LogonValue,      // a value of the component that runs each user's part at her logon
    LogonMark,       // the installing user's own mark that she has had her part
};

// How the rows of a kind are put in place.
enum class Installing {
    TestProgramFolder,  // what stands where the program folder goes is looked at; a link refuses the run
    TestSettings,       // the office's settings are looked at; a running office holds the template
    MakeFolder,         // made where missing; one that cannot be made fails the global template's copy
    CopyKeepingBackups, // her file of that name is kept as the next free backup, then the copy goes in
    Copy,               // copied from the medium
    SetDefault,         // the office is told to start new documents from the template
    InstallFonts,       // copied (replacing a font the system holds, or at its next start) and registered
    CopyKeepingHers,    // her own file of that name set aside, then copied
    ShowFolder,         // the fonts folder shown on the desktop
    MakeProgramFolder,  // made, and made the program's own where folders have owners
    CopyProgramFiles,   // copied; a failure is tried once more
    AddComponent,       // added to the word processor
    SetWhereUnset,      // a registry value set where the user has set none
    CopyRunningProgram, // this installer copied beside the program
    MakeShortcut,       // a shortcut to a program file, where that file is there
    SetValue,           // a registry value set
    SealFolder,         // the program folder made the program's own again, the copies included
};

// How failing a line ends: what the installation does when a step of it
// fails.
enum class Stage {
    Check,        // looks only: a refusal ends the run before anything is changed
    Part,         // one of the independent parts: a failure stops its part, the others go on;
                  // a file held open stops the run to ask that the word processor be closed
    ProgramFiles, // a failure is tried once more, then ends the run on the consent page
    Addition,     // a failure is reported on the last page, the run goes on
    Announcement, // runs only once everything before it is in place; a failure is reported
    Seal,         // runs last, also after the program files ended the run; a failure is reported
};

struct InstallingLine {
    ItemKind kind;
    Stage stage;
    InstallPart part; // the part a failure names
    Installing how;
};

using K = ItemKind;
using IP = InstallPart;

// The installation's order. The program folder is looked at before
// anything is touched; the word processor's settings before anything of
// the template; the fonts folder is shown once its part is in; only a
// complete installation is made known to the system; the program folder
// is made the program's own once more at the end, with every copy in it.
// clang-format off
inline constexpr std::array kInstalling{
    InstallingLine{K::FolderAccess,     Stage::Check,        IP::ProgramFiles,    Installing::TestProgramFolder},
    InstallingLine{K::TemplateSetting,  Stage::Part,         IP::Template,        Installing::TestSettings},
    InstallingLine{K::TemplatesFolder,  Stage::Part,         IP::Template,        Installing::MakeFolder},
    InstallingLine{K::GlobalTemplate,   Stage::Part,         IP::Template,        Installing::CopyKeepingBackups},
    InstallingLine{K::PersonalTemplate, Stage::Part,         IP::Template,        Installing::Copy},
    InstallingLine{K::TemplateSetting,  Stage::Part,         IP::Template,        Installing::SetDefault},
    InstallingLine{K::Font,             Stage::Part,         IP::Fonts,           Installing::InstallFonts},
    InstallingLine{K::FontSetting,      Stage::Part,         IP::Fonts,           Installing::CopyKeepingHers},
    InstallingLine{K::Font,             Stage::Part,         IP::Fonts,           Installing::ShowFolder},
    InstallingLine{K::ProgramFolder,    Stage::Part,         IP::ProgramFiles,    Installing::MakeProgramFolder},
    InstallingLine{K::ProgramFile,      Stage::ProgramFiles, IP::ProgramFiles,    Installing::CopyProgramFiles},
    InstallingLine{K::OfficeComponent,  Stage::Addition,     IP::OfficeComponent, Installing::AddComponent},
    InstallingLine{K::WordSetting,      Stage::Announcement, IP::ProgramFiles,    Installing::SetWhereUnset},
    InstallingLine{K::Uninstaller,      Stage::Announcement, IP::ProgramFiles,    Installing::CopyRunningProgram},
    InstallingLine{K::Shortcut,         Stage::Announcement, IP::ProgramFiles,    Installing::MakeShortcut},
    InstallingLine{K::EntryValue,       Stage::Announcement, IP::ProgramFiles,    Installing::SetValue},
    InstallingLine{K::LogonValue,       Stage::Announcement, IP::ProgramFiles,    Installing::SetValue},
    InstallingLine{K::LogonMark,        Stage::Announcement, IP::ProgramFiles,    Installing::SetValue},
    InstallingLine{K::FolderAccess,     Stage::Seal,         IP::ProgramFiles,    Installing::SealFolder},
};
// clang-format on

// How the rows of a kind are taken away.
enum class Removing {
    TestPlainFolder,   // the program folder is looked at: through a link nothing in it is taken away
    DeleteFile,        // the file goes
    RemoveFont,        // unregistered and unloaded, an update waiting for the next start cancelled, then deleted
    RestoreSetting,    // the office's setting put back as it was before
    DeleteValue,       // the registry value goes
    RemoveComponent,   // taken out of the word processor
    DeleteKey,         // the registry key goes, with every value in it
    DeleteUninstaller, // the uninstaller goes, once it has ended where it is the one running
    RemoveFolder,      // the folder goes, while it holds nothing else
};

struct RemovingLine {
    ItemKind kind;
    Removing how;
    // Taken away only when everything before it went: what lets a removal
    // that left something behind run again stays with it.
    bool onlyWhenNothingLeft;
};

// The removal's order: what points at the program first, then the fonts,
// the templates and settings, the program's files; then what lets the
// removal run again (the logon component while product files remain, the
// entry, the uninstaller it names) and the program folder last.
// clang-format off
inline constexpr std::array kRemoving{
    RemovingLine{K::FolderAccess,     Removing::TestPlainFolder,   false},
    RemovingLine{K::Shortcut,         Removing::DeleteFile,        false},
    RemovingLine{K::Font,             Removing::RemoveFont,        false},
    RemovingLine{K::GlobalTemplate,   Removing::DeleteFile,        false},
    RemovingLine{K::PersonalTemplate, Removing::DeleteFile,        false},
    RemovingLine{K::TemplateSetting,  Removing::RestoreSetting,    false},
    RemovingLine{K::WordSetting,      Removing::DeleteValue,       false},
    RemovingLine{K::FontSetting,      Removing::DeleteFile,        false},
    RemovingLine{K::ProgramFile,      Removing::DeleteFile,        false},
    RemovingLine{K::OfficeComponent,  Removing::RemoveComponent,   false},
    RemovingLine{K::LogonValue,       Removing::DeleteKey,         true},
    RemovingLine{K::LogonMark,        Removing::DeleteKey,         true},
    RemovingLine{K::EntryValue,       Removing::DeleteKey,         true},
    RemovingLine{K::Uninstaller,      Removing::DeleteUninstaller, true},
    RemovingLine{K::ProgramFolder,    Removing::RemoveFolder,      true},
};
// clang-format on

} // namespace installer
