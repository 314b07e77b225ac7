#pragma once

#include <filesystem>

namespace installer::xdg {

// True when an office of this user runs on the LibreOffice user profile
// `profileFolder` ("…/libreoffice/4/user"): a running office keeps its
// settings in memory and writes them back over the file when it ends, so a
// change made meanwhile is lost. The office is found among this user's
// processes by name; the profile it uses comes from its
// "-env:UserInstallation=" argument, else from its environment
// (XDG_CONFIG_HOME, else HOME/.config), which also finds a Flatpak office:
// Flatpak points XDG_CONFIG_HOME at the application's own folder.
bool OfficeRunsOnProfile(const std::filesystem::path& profileFolder);

} // namespace installer::xdg
