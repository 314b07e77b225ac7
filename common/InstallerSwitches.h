#pragma once

// The installer's switches, one row each: what each asks for and how it is
// spelt on Windows (after '/' or '-', in any letter case) and on Linux
// (after "--"). The installer reads its command line against this table,
// and every command that starts the installer again (the entry's removal,
// each user's part at her logon or when she starts the palette) is written
// from it.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace glyphboard {

enum class InstallerSwitch {
    Quiet,
    AllUsers,
    CurrentUser,
    Uninstall,
    PerUser,
    NoRestart,
    Log,
    RestoreWriterDefault
};

struct InstallerSwitchRow {
    InstallerSwitch meaning;
    std::u16string_view windows; // without its '/'; empty where Windows has no such switch
    std::u16string_view linux;   // without its "--"; empty where Linux has no such option
    bool takesFile = false;      // "=FILE" follows the name
    bool standsAlone = false;    // no other switch may come with it
};

// The first row of a meaning gives its name; a later row of the same
// meaning is another name for it.
// clang-format off
inline constexpr std::array kInstallerSwitches{
    InstallerSwitchRow{InstallerSwitch::Quiet,                u"quiet",       u"quiet"},
    InstallerSwitchRow{InstallerSwitch::Quiet,                u"S",           {}},
    InstallerSwitchRow{InstallerSwitch::AllUsers,             u"allusers",    {}},
    InstallerSwitchRow{InstallerSwitch::CurrentUser,          u"currentuser", {}},
    InstallerSwitchRow{InstallerSwitch::Uninstall,            u"uninstall",   u"uninstall"},
    InstallerSwitchRow{InstallerSwitch::PerUser,              u"peruser",     {}},
    InstallerSwitchRow{InstallerSwitch::NoRestart,            u"norestart",   {}},
    InstallerSwitchRow{InstallerSwitch::Log,                  u"log",         u"log",                    true},
    InstallerSwitchRow{InstallerSwitch::RestoreWriterDefault, {},             u"restore-writer-default", false, true},
};
// clang-format on

// The switch as a Windows command line spells it ("/quiet"), or as
// several, separated by spaces ("/uninstall /allusers /quiet").
inline std::u16string WindowsSwitches(std::initializer_list<InstallerSwitch> switches)
{
    std::u16string text;
    for (const InstallerSwitch wanted : switches) {
        for (const InstallerSwitchRow& row : kInstallerSwitches) {
            if (row.meaning == wanted && !row.windows.empty()) {
                text += (text.empty() ? u"/" : u" /") + std::u16string(row.windows);
                break;
            }
        }
    }
    return text;
}

// The switches that make the installed Glyphinstall.exe complete a user's
// part, without a window: at her logon, at a logon after a part that did
// not complete, and from the palette.
inline std::u16string UserPartSwitches()
{
    return WindowsSwitches({InstallerSwitch::PerUser, InstallerSwitch::Quiet});
}

} // namespace glyphboard
