#pragma once

#include "CommandLine.h"
#include "ExitCodes.h"
#include "InstallLog.h"

namespace installer {

// What a run of the installer asks of its platform, once the command line
// has been read.
class CommandPlatform {
public:
    virtual ~CommandPlatform() = default;

    // True when the process runs with an administrator's full rights.
    virtual bool RunsAsAdministrator() = 0;
    // The installation with no window (a quiet install, or a user's part of
    // a per-machine installation).
    virtual RunResult InstallQuietly(const CommandRequest& request, InstallLog& log) = 0;
    // The wizard; returns once its window is closed, with how it ended.
    virtual RunResult ShowWizard() = 0;
    // The removal; a quiet one shows no message.
    virtual RunResult Uninstall(const CommandRequest& request, InstallLog& log) = 0;
    // Puts back the word processor's default template that the latest
    // installation replaced, where the platform keeps one.
    virtual RunResult RestoreWriterDefault(InstallLog& log)
    {
        static_cast<void>(log);
        return RunResult::Failed;
    }
    // Tells whoever started the installer that the command line was refused;
    // shows no window.
    virtual void Refuse(const CommandLineError& error) { static_cast<void>(error); }
    // True when the product is installed by its Windows Installer
    // package, where the platform has one: an installation of this
    // installer over it would share its program folder and fonts, and
    // either removal would take the other's.
    virtual bool InstalledByPackage() { return false; }
    // Shows the person at the screen why nothing was done.
    virtual void ShowRefusal(std::u16string_view text) { static_cast<void>(text); }
};

// Carries out a command line: refuses an unknown or conflicting one, all
// users without an administrator's rights and an installation over the
// product's Windows Installer package before anything is touched, then
// runs what was asked, logging it where asked. Returns the process's
// exit code, taken from `exitCode` (WindowsExitCode or LinuxExitStatus).
int RunCommandLine(const ParsedCommandLine& parsed, CommandPlatform& platform, int (*exitCode)(RunResult));

} // namespace installer
