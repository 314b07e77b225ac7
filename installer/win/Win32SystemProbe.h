#pragma once

#include "SystemProbe.h"

#include <string>

namespace installer::win {

// The machine's facts through the wide calls of kernel32 and advapi32.
class Win32SystemProbe final : public SystemProbe {
public:
    VersionNumbers QueryVersion() override;
    std::u16string WindowsFolderBuffer() override;
    std::u16string UserNameBuffer() override;
    std::u16string InstallerFolder() override;
    SystemKind System() override { return SystemKind::Windows; }
    bool RunsElevated() override;
    bool RunsAsSystemAccount() override;
};

// The folder part of a program's full path: no trailing backslash, except
// that a drive root keeps its own ("Z:\").
std::u16string FolderOfProgram(const std::u16string& programPath);

// The full path of the running program, however long; empty when the
// system cannot say.
std::wstring RunningProgramPath();

} // namespace installer::win
