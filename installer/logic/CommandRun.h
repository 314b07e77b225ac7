#pragma once

#include "CommandLine.h"
#include "ExitCodes.h"
#include "InstallLog.h"
#include "PlatformSteps.h"
#include "Removal.h"
#include "SystemProbe.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace installer {

// What a run of the installer asks of its platform, once the command line
// has been read: its probes and its steps, and what only a front end can
// do (a window, a message). The installation and the removal themselves are
// the logic's.
class CommandPlatform {
public:
    virtual ~CommandPlatform() = default;

    // True when the process runs with an administrator's full rights.
    virtual bool RunsAsAdministrator() = 0;
    // The platform's probes and its set of steps.
    virtual SystemProbe& Probe() = 0;
    virtual PlatformSteps& Steps() = 0;
    // The wizard, for whom the request asks and with every step in the log;
    // returns once its window is closed, with how it ended.
    virtual RunResult ShowWizard(const CommandRequest& request, InstallLog& log) = 0;
    // Shows the removal's outcome to the person at the screen.
    virtual void ShowRemoval(const RemovalReport& report) { static_cast<void>(report); }
    // True when nothing may be installed or removed here (a home folder of
    // another user); the platform has said why, in the log too.
    virtual bool RefusesHere(InstallLog& log)
    {
        static_cast<void>(log);
        return false;
    }
    // Tells whoever started a run without a window how it ended.
    virtual void ReportQuietEnd(RunResult result) { static_cast<void>(result); }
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

    // Opens the log file asked for; nothing when it cannot be written.
    virtual std::unique_ptr<LogFile> OpenLog(const std::filesystem::path& path) { return OpenAppendingLog(path); }
    // Where a user's part writes its log when none is asked for: a place
    // she and IT can find, where every try adds its record; nothing where
    // the platform has none.
    virtual std::optional<std::filesystem::path> UserPartLog() { return std::nullopt; }
    // Records how a user's part ended: one that did not complete is tried
    // again without IT, at her next logon or palette start, until it does;
    // one that completed is not tried again. Says so in the log.
    virtual void RecordUserPart(bool completed, InstallLog& log)
    {
        static_cast<void>(completed);
        static_cast<void>(log);
    }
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
// runs what was asked (the quiet installation and the removal here, over
// the platform's steps; the wizard in the platform's window), logging it
// where asked. The switches mean the same with the window as without it.
// Returns the process's exit code, taken from `exitCode` (WindowsExitCode
// or LinuxExitStatus).
int RunCommandLine(const ParsedCommandLine& parsed, CommandPlatform& platform, int (*exitCode)(RunResult));

} // namespace installer
