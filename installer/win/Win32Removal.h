#pragma once

// What takes an installation away again on Windows: its files, fonts and
// registry keys, and the program folder once the uninstaller has ended.
// Each step that cannot remove something fails naming it with the system's
// error code ("<path> (error 32)"), which the removal's message lists.

#include "PlatformSteps.h"

#include <string>
#include <string_view>

namespace installer::win {

// Deletes a file; one that is not there is gone already.
void DeleteFile(const std::u16string& path);

// Unregisters the font from the scope's Fonts key, unloads it, cancels a
// replacement of it still waiting for the next start, and deletes it; true
// when the system still holds it and it is deleted at the next start, which
// only an administrator can arrange.
bool RemoveFont(const std::u16string& fontFile, Scope scope);

// Deletes a registry key (with its values), or one value of it; what is
// not there is gone already.
void DeleteRegistryKey(const std::u16string& key);
void DeleteRegistryValue(const std::u16string& key, std::u16string_view name);

// Removes an empty folder; false where it still holds something.
bool RemoveFolder(const std::u16string& folder);

// Removes the running uninstaller's file and then its folder, if nothing
// else is left in it, a moment after this program has ended. Called last,
// once the removal's message has been read.
void RemoveFolderAfterExit(const std::u16string& folder);

} // namespace installer::win
