#pragma once

#include "CommandRun.h"
#include "Win32FileSystem.h"
#include "Win32SystemProbe.h"

#include <windows.h>

#include <string>
#include <vector>

namespace installer::win {

// Glyphinstall.exe's arguments after its own name, split as the system
// splits a command line.
std::vector<std::u16string> CommandArguments();

// What a run of Glyphinstall.exe does on Windows: the wizard window, the
// same installation with no window, and the removal with or without its
// message.
class Win32CommandPlatform final : public CommandPlatform {
public:
    Win32CommandPlatform(HINSTANCE instance, int show)
        : instance_(instance), show_(show), steps_(Win32Steps(files_))
    {
    }

    bool RunsAsAdministrator() override;
    SystemProbe& Probe() override { return probe_; }
    PlatformSteps& Steps() override { return steps_; }
    RunResult ShowWizard(const CommandRequest& request, InstallLog& log) override;
    // A message box, right to left, its icon by how the removal ended.
    void ShowRemoval(const RemovalReport& report) override;
    std::unique_ptr<LogFile> OpenLog(const std::filesystem::path& path) override;
    // %LOCALAPPDATA%\Glyphboard\Glyphinstall.log, the folder made if needed.
    std::optional<std::filesystem::path> UserPartLog() override;
    // The command under her Run key (UserPartRetry.h).
    void RecordUserPart(bool completed, InstallLog& log) override;
    bool InstalledByPackage() override;
    void ShowRefusal(std::u16string_view text) override;

private:
    HINSTANCE instance_;
    int show_;
    Win32SystemProbe probe_;
    Win32FileSystem files_;
    PlatformSteps steps_;
};

} // namespace installer::win
