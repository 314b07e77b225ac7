#include "PlanNames.h"

namespace installer {

std::string_view KindName(ItemKind kind)
{
    switch (kind) {
    case ItemKind::TemplatesFolder: return "templates-folder";
    case ItemKind::GlobalTemplate: return "global-template";
    case ItemKind::PersonalTemplate: return "personal-template";
    case ItemKind::TemplateSetting: return "template-setting";
    case ItemKind::Font: return "font";
    case ItemKind::FontSetting: return "font-setting";
    case ItemKind::ProgramFolder: return "program-folder";
    case ItemKind::FolderAccess: return "folder-access";
    case ItemKind::ProgramFile: return "program-file";
    case ItemKind::OfficeComponent: return "office-component";
    case ItemKind::Uninstaller: return "uninstaller";
    case ItemKind::Shortcut: return "shortcut";
    case ItemKind::WordSetting: return "word-setting";
    case ItemKind::EntryValue: return "entry-value";
    case ItemKind::LogonValue: return "logon-value";
    case ItemKind::LogonMark: return "logon-mark";
    }
    return "?";
}

std::string_view PlaceName(Place place)
{
    switch (place) {
    case Place::TemplatesFolder: return "templates";
    case Place::FontsFolder: return "fonts";
    case Place::FontSettingsFolder: return "font-settings";
    case Place::ProgramFolder: return "program";
    case Place::OfficeProfile: return "office";
    case Place::StartMenu: return "start-menu";
    case Place::WordOptions: return "word-options";
    case Place::InstalledPrograms: return "installed-programs";
    case Place::LogonComponents: return "logon-components";
    case Place::KeptFiles: return "kept";
    }
    return "?";
}

std::string_view InstallingName(Installing how)
{
    switch (how) {
    case Installing::TestProgramFolder: return "test the program folder";
    case Installing::TestSettings: return "test the settings";
    case Installing::MakeFolder: return "make where missing";
    case Installing::CopyKeepingBackups: return "copy, keeping backups";
    case Installing::Copy: return "copy";
    case Installing::SetDefault: return "make the default";
    case Installing::InstallFonts: return "copy and register";
    case Installing::CopyKeepingHers: return "copy, setting hers aside";
    case Installing::ShowFolder: return "show the folder";
    case Installing::MakeProgramFolder: return "make the program's own";
    case Installing::CopyProgramFiles: return "copy, once more on failure";
    case Installing::AddComponent: return "add to the office";
    case Installing::SetWhereUnset: return "set where unset";
    case Installing::CopyRunningProgram: return "copy this installer";
    case Installing::MakeShortcut: return "make the shortcut";
    case Installing::SetValue: return "set";
    case Installing::SealFolder: return "make the program's own again";
    }
    return "?";
}

std::string_view RemovingName(Removing how)
{
    switch (how) {
    case Removing::TestPlainFolder: return "test the program folder";
    case Removing::DeleteFile: return "delete";
    case Removing::RemoveFont: return "unregister and delete";
    case Removing::RestoreSetting: return "put back the earlier setting";
    case Removing::DeleteValue: return "delete the value";
    case Removing::RemoveComponent: return "remove from the office";
    case Removing::DeleteKey: return "delete the key";
    case Removing::DeleteUninstaller: return "delete the uninstaller";
    case Removing::RemoveFolder: return "remove the folder";
    }
    return "?";
}

} // namespace installer
