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
    case ItemKind::UninstallEntry: return "uninstall-entry";
    case ItemKind::LogonComponent: return "logon-component";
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
    }
    return "?";
}

} // namespace installer
