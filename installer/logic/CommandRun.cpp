#include "CommandRun.h"

#include "InstallationFacts.h"
#include "InstallationTexts.h"
#include "QuietInstallation.h"

#include <variant>

namespace installer {
namespace {

std::u16string_view ActionName(CommandAction action)
{
    switch (action) {
    case CommandAction::Install: return u"install";
    case CommandAction::Uninstall: return u"uninstall";
    case CommandAction::CompleteUser: return u"complete for this user";
    case CommandAction::RestoreWriterDefault: return u"restore Writer's default template";
    }
    return u"";
}

std::u16string_view ScopeName(InstallScope scope)
{
    switch (scope) {
    case InstallScope::Automatic: return u"all users for an administrator, else this user";
    case InstallScope::AllUsers: return u"all users";
    case InstallScope::CurrentUser: return u"this user";
    }
    return u"";
}

// The log asked for, or a user's part's own; a log of nowhere without one.
InstallLog OpenLog(const std::optional<std::filesystem::path>& asked, CommandAction action,
                   CommandPlatform& platform)
{
    std::optional<std::filesystem::path> path = asked;
    if (!path && action == CommandAction::CompleteUser)
        path = platform.UserPartLog();
    return path ? InstallLog(platform.OpenLog(*path)) : InstallLog();
}

bool Completed(RunResult result)
{
    return result == RunResult::Done || result == RunResult::DoneRestartPending;
}

RunResult InstallQuietly(CommandPlatform& platform, const CommandRequest& request, InstallLog& log)
{
    if (platform.RefusesHere(log))
        return RunResult::Failed;
    const RunResult result = RunQuietInstallation(platform.Probe(), platform.Steps(), log, request);
    platform.ReportQuietEnd(result);
    return result;
}

// The removal, then its message, unless quiet; the program folder goes
// only once the message has been read, after this program has ended,
// however long she took to read it.
RunResult Remove(CommandPlatform& platform, const CommandRequest& request, InstallLog& log)
{
    if (platform.RefusesHere(log))
        return RunResult::Failed;
    const RemovalReport report = RunRemoval(platform.Steps(), ProbeFacts(platform.Probe()), request.scope, log);
    log.Step(u"uninstall", report.text);
    if (request.quiet)
        platform.ReportQuietEnd(report.result);
    else
        platform.ShowRemoval(report);
    if (!report.folderAfterExit.empty())
        platform.Steps().removeFolderAfterExit(report.folderAfterExit);
    return report.result;
}

} // namespace

int RunCommandLine(const ParsedCommandLine& parsed, CommandPlatform& platform, int (*exitCode)(RunResult))
{
    if (const auto* error = std::get_if<CommandLineError>(&parsed)) {
        platform.Refuse(*error);
        InstallLog log = error->log ? InstallLog(platform.OpenLog(*error->log)) : InstallLog();
        log.Start();
        log.Step(u"refused " + error->argument, error->reason);
        log.End(RunResult::BadSwitch, exitCode(RunResult::BadSwitch));
        return exitCode(RunResult::BadSwitch);
    }
    const CommandRequest& request = std::get<CommandRequest>(parsed);
    InstallLog log = OpenLog(request.log, request.action, platform);
    // A log asked for and not writable would leave IT without the record of
    // the run: nothing is done.
    if (!log.Writable())
        return exitCode(RunResult::Failed);
    log.Start();
    log.Step(u"Glyphinstall", ActionName(request.action));
    log.Step(u"for", ScopeName(request.scope));
    log.Step(u"window", request.quiet ? u"none" : u"shown");

    RunResult result = RunResult::Failed;
    if (request.scope == InstallScope::AllUsers && !platform.RunsAsAdministrator()) {
        result = RunResult::NotAdministrator;
    } else if (request.action == CommandAction::Install && platform.InstalledByPackage()) {
        // Each user's part still runs: the package's logon component
        // starts it.
        result = RunResult::InstalledByPackage;
        if (!request.quiet)
            platform.ShowRefusal(kInstalledByPackageText);
    } else {
        switch (request.action) {
        case CommandAction::Install:
            result = request.quiet ? InstallQuietly(platform, request, log) : platform.ShowWizard(request, log);
            break;
        // A user's part runs at her logon, never with a window.
        case CommandAction::CompleteUser:
            result = InstallQuietly(platform, request, log);
            platform.RecordUserPart(Completed(result), log);
            break;
        case CommandAction::Uninstall: result = Remove(platform, request, log); break;
        case CommandAction::RestoreWriterDefault: result = platform.RestoreWriterDefault(log); break;
        }
    }
    log.End(result, exitCode(result));
    return exitCode(result);
}

} // namespace installer
