#pragma once

// What makes the installed palette known to Windows: registry values (the
// entry among the installed programs, the logon component, Word's
// personal templates setting) and the start-menu shortcuts; with what the
// installation asks of them. Win32Removal.h takes them away again.

#include "PlatformSteps.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace installer::win {

// A registry key's path as the installation names it ("HKLM\Software\..."),
// split into its root and the key below it; fails (NotFound) for a path of
// another root.
struct RegistryPath {
    HKEY root;
    std::wstring key;
};
RegistryPath RegistryPathOf(const std::u16string& path);

// The key of `key` in a registry place of the scope, as the installation
// names it; nothing for a place that is no key (RegistryPlaces.h).
std::optional<std::u16string> RegistryKeyOf(Place place, Scope scope, std::u16string_view key);

// Sets a value, making its key where it is missing.
void SetRegistryValue(const std::u16string& key, std::u16string_view name, const RegistryData& data);
// A string or number value, or nothing where it is missing.
std::optional<RegistryData> RegistryValueAt(const std::u16string& key, std::u16string_view name);

// A shell link to a program file, started in `folder`.
void MakeShortcut(const std::u16string& shortcut, const std::u16string& target, const std::u16string& folder);

// The version of Word the system starts for automation ("Word.Application"
// names its current version under CurVer, "Word.Application.16"), or 0.
int InstalledWordVersion();

// The size of the files in the folder, in kilobytes rounded up.
std::uint32_t KilobytesIn(const std::u16string& folder);

} // namespace installer::win
