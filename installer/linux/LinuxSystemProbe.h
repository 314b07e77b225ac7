#pragma once

#include "LinuxPaths.h"
#include "SystemProbe.h"

#include <filesystem>

namespace installer::xdg {

// The machine facts on Linux: the login name, a Windows folder
// "C:\WINDOWS" for the wizard to show (nothing goes there), no Windows
// version at all (the name becomes "Unknown Windows system"), and the
// installer's folder.
class LinuxSystemProbe : public SystemProbe {
public:
    explicit LinuxSystemProbe(std::filesystem::path installerFolder);

    VersionNumbers QueryVersion() override;
    std::u16string WindowsFolderBuffer() override;
    std::u16string UserNameBuffer() override;
    std::u16string InstallerFolder() override;
    SystemKind System() override { return SystemKind::Linux; }
    // An installation on Linux is always the user's own.
    bool RunsElevated() override { return false; }
    bool RunsAsSystemAccount() override { return false; }

    // The folder of the running program.
    static std::filesystem::path RunningProgramFolder();

private:
    std::filesystem::path installerFolder_;
};

} // namespace installer::xdg
