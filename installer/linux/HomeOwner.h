#pragma once

#include "LinuxPaths.h"

#include <filesystem>
#include <optional>

namespace installer::xdg {

// The first of the folders the installation writes below (the home folder
// and the XDG data, config and cache folders of `paths`) that exists and
// belongs to another user than the one the installer runs as; nothing when
// all are the user's own. Root with another user's HOME (sudo -E) would
// leave files there that their owner can no longer change.
std::optional<std::filesystem::path> FolderOfAnotherUser(const LinuxPaths& paths,
                                                         const std::filesystem::path& home);

// The home folder: HOME, else the user's entry in the password database.
std::filesystem::path HomeFolderOfEnvironment();

} // namespace installer::xdg
