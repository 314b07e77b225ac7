#pragma once

#include "SystemProbe.h"

#include <optional>
#include <string>
#include <vector>

namespace installer {

// What the probes found out about the machine, taken once when the
// installer starts and handed to the installation as a value: the
// installation never reads them back from what the wizard shows.
struct InstallationFacts {
    SystemKind system = SystemKind::Windows;
    std::u16string userName;      // as the wizard shows it
    std::u16string versionName;   // the system's name as the wizard shows it
    std::u16string windowsFolder; // the Windows folder, no trailing backslash
    std::u16string mediumFolder;  // the running installer's folder, which holds every source file
    bool windowsMe = false;       // Windows ME, told by its version numbers
    bool elevated = false;        // runs with an administrator's full rights
    // Runs as the system's own account (how deployment tools run an
    // installer): a per-machine installation then gives no user her part
    // at once, since this account's profile is nobody's; every user gets
    // hers at her logon.
    bool systemAccount = false;
    // Only the part each user has of her own (the template and the word
    // processor's setting), which a per-machine installation completes at
    // every user's logon; nothing of the machine's is touched.
    bool userPartOnly = false;
    // Asked for the user running it only, whatever her rights: an
    // administrator gets what a standard user gets, her own fonts included.
    bool currentUserOnly = false;
    // The user's roaming application data folder where the system names
    // one (Windows 2000 and later): the templates folder is inside it, and
    // a Word that starts from Normal.dotm may be there. The platform's
    // known folders fill it in; nothing elsewhere.
    std::optional<std::u16string> roamingFolder;
    // The sources of rows that apply only when the medium carries them
    // (the companion program's files, the font alias) and that it lacks;
    // the engine fills it in from the medium.
    std::vector<std::u16string> missingFromMedium;
};

// Runs the probes once.
InstallationFacts ProbeFacts(SystemProbe& probe);

// Windows ME reports major version 4, minor 90 on the 9x platform.
bool IsWindowsMe(const VersionNumbers& version);

} // namespace installer
