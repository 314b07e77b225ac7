#pragma once

// The registry values that make an installation known to Windows: those of
// its entry among the installed programs and those of the component that
// completes each user's part at her logon. One list each, with names and
// data; the installation writes them (Win32Registration.cpp) and the build
// of the Windows Installer package takes the same lists, so that neither
// spells a value of its own. Plain C++: the package's build runs on Linux.

#include "InstallerSwitches.h"
#include "PlatformSteps.h"
#include "Win32Registration.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace installer::win {

// A value of a key: a string (REG_SZ), or a number (REG_DWORD) where
// `number` holds one. An empty name is the key's default value.
struct RegistryValue {
    std::u16string name;
    std::u16string text;
    std::optional<std::uint32_t> number;
};

// The registry's key names and switches are ASCII; as UTF-16 text, whatever
// the width of wchar_t.
inline std::u16string AsciiText(std::wstring_view ascii)
{
    return {ascii.begin(), ascii.end()};
}

// A version as the logon components compare it: "1.2.3" as "1,2,3".
inline std::u16string CommaVersion(std::u16string version)
{
    for (char16_t& c : version) {
        if (c == u'.')
            c = u',';
    }
    return version;
}

// Where the entry's values point, as the installation found them.
struct EntryPlaces {
    std::u16string folder;       // the program folder, no trailing backslash
    std::u16string uninstaller;  // the uninstaller's path in it
    std::u16string palette;      // the palette's path, the entry's icon
    std::u16string templates;    // the templates folder used
    std::u16string fontsFolder;  // the fonts folder used
    std::u16string wordSettings; // the Word versions whose setting was made, separated by ";"
    std::uint32_t kilobytes = 0; // the size of the program folder's files
};

// The entry's values as "Uninstall Registry Key" names them: the name and
// icon the list shows, the folder, the version the list shows and that
// detection rules compare, who makes the program, its size in kilobytes
// (the ARPSIZE property's unit), the removal and its quiet form, which
// deployment tools run, and no Modify or Repair button, which the
// uninstaller does not offer. Then what the uninstaller needs to find
// again.
inline std::vector<RegistryValue> UninstallEntryValues(const Announcement& announcement, const EntryPlaces& places)
{
    // The removal takes away the installation of the entry's own scope.
    using glyphboard::InstallerSwitch;
    const std::u16string removal =
        u"\"" + places.uninstaller + u"\" "
        + glyphboard::WindowsSwitches({InstallerSwitch::Uninstall, announcement.forMachine
                                                                       ? InstallerSwitch::AllUsers
                                                                       : InstallerSwitch::CurrentUser});
    return {
        {u"DisplayName", announcement.entryName, {}},
        {u"DisplayIcon", places.palette, {}},
        {u"InstallLocation", places.folder, {}},
        {u"DisplayVersion", announcement.version, {}},
        {u"Publisher", announcement.publisher, {}},
        {u"EstimatedSize", {}, places.kilobytes},
        {u"UninstallString", removal, {}},
        {u"QuietUninstallString", removal + u" " + glyphboard::WindowsSwitches({InstallerSwitch::Quiet}), {}},
        {u"NoModify", {}, 1},
        {u"NoRepair", {}, 1},
        {u"TemplatesFolder", places.templates, {}},
        {u"FontsFolder", places.fontsFolder, {}},
        {u"WordPersonalTemplatesSet", places.wordSettings, {}},
    };
}

// The logon component's values (see kLogonComponentsKey): its name, the
// command Windows runs once for each user, the version it compares, the
// medium's, so that a newer medium runs it once more for each, and
// IsInstalled 1, which keeps it active.
inline std::vector<RegistryValue> LogonComponentValues(const Announcement& announcement,
                                                       const std::u16string& uninstaller)
{
    return {
        {u"", announcement.entryName, {}},
        {u"StubPath", u"\"" + uninstaller + u"\" " + glyphboard::UserPartSwitches(), {}},
        {u"Version", CommaVersion(announcement.version), {}},
        {u"IsInstalled", {}, 1},
    };
}

} // namespace installer::win
