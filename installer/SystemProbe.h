#pragma once

#include <cstdint>
#include <string>

namespace installer {

// What the platform reports of its version query.
struct VersionNumbers {
    bool succeeded = false;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t platformId = 0;
    std::uint32_t build = 0; // tells Windows 11 from Windows 10, both 10.0
};

// The system the installer runs on; each has a plan of its own.
enum class SystemKind { Windows, Linux };

// The raw facts the installer reads about the machine. The two buffer
// probes return the whole 255-character buffer as the platform left it
// (converted back to UTF-16, not yet cut at the NUL).
class SystemProbe {
public:
    virtual ~SystemProbe() = default;

    virtual VersionNumbers QueryVersion() = 0;
    virtual std::u16string WindowsFolderBuffer() = 0;
    virtual std::u16string UserNameBuffer() = 0;
    // The folder that holds the running installer, with no trailing
    // backslash except at a drive root ("Z:\").
    virtual std::u16string InstallerFolder() = 0;
    virtual SystemKind System() = 0;
    // True when the installer runs with an administrator's full rights, so
    // that it installs for the whole machine.
    virtual bool RunsElevated() = 0;
    // True when the installer runs as the system's own account, as
    // deployment tools run installers: that account's profile is no
    // person's, so nobody would ever see what goes into it.
    virtual bool RunsAsSystemAccount() = 0;
};

// Desktop actions that report nothing back.
class Desktop {
public:
    virtual ~Desktop() = default;

    // Opens the folder in the desktop's file manager and returns at once.
    virtual void ExploreFolder(const std::u16string& path) = 0;
    // Offers the system's shut-down or restart dialog, or does nothing where
    // there is none.
    virtual void ShowShutdownDialog() = 0;
};

} // namespace installer
