#pragma once

// Where the installation's registry places are: the key of each, below the
// machine's root (HKLM) or the user's (HKCU). The Windows layer writes and
// removes values there, and the build of the Windows Installer package
// names the same keys. Plain C++: the package's build runs on Linux.

#include "Places.h"

#include <optional>
#include <string>
#include <string_view>

namespace installer::win {

// The entries among the system's installed programs ("Uninstall Registry
// Key"), under HKLM for an installation with an administrator's rights and
// under HKCU for one of a standard user.
inline constexpr std::u16string_view kUninstallKeys = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Where a per-machine installation registers the component that completes
// each user's part at her logon ("Active Setup"). Microsoft publishes no
// reference page for this mechanism; the behaviour relied on is the one
// deployment guides and packaging tools describe alike: at each logon
// the system compares every component under HKLM with the same one under
// HKCU and runs the StubPath command once where the user has none or a
// lower Version (numbers separated by commas), then records that Version
// for her. IsInstalled 1 keeps the component active.
inline constexpr std::u16string_view kLogonComponentsKeys =
    u"Software\\Microsoft\\Active Setup\\Installed Components";

// Word 2007 to 365 keep their options under their versions ("12.0" ...
// "16.0"); each reads its personal templates folder from
// Options\PersonalTemplates in HKCU.
inline constexpr std::u16string_view kOfficeKeys = u"Software\\Microsoft\\Office";

// The key of `key` in a registry place, without its root; nothing for a
// place that is no key.
inline std::optional<std::u16string> RegistryKeyIn(Place place, std::u16string_view key)
{
    switch (place) {
    case Place::InstalledPrograms: return std::u16string(kUninstallKeys) + u"\\" + std::u16string(key);
    case Place::LogonComponents: return std::u16string(kLogonComponentsKeys) + u"\\" + std::u16string(key);
    case Place::WordOptions: return std::u16string(kOfficeKeys) + u"\\" + std::u16string(key) + u"\\Word\\Options";
    default: return std::nullopt;
    }
}

// The root of a scope's keys, as a registry path starts with it.
inline std::u16string_view RegistryRoot(Scope scope)
{
    return scope == Scope::Machine ? u"HKLM" : u"HKCU";
}

} // namespace installer::win
