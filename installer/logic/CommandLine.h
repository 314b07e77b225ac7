#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace installer {

enum class CommandAction {
    Install,
    Uninstall,
    CompleteUser,         // a per-machine installation's part for the user running it
    RestoreWriterDefault, // Linux: puts back the Writer default an installation replaced
};

// Whom an installation is for. Automatic: all users for an administrator,
// else the user running it.
enum class InstallScope { Automatic, AllUsers, CurrentUser };

// What the installer was asked to do.
struct CommandRequest {
    CommandAction action = CommandAction::Install;
    InstallScope scope = InstallScope::Automatic;
    bool quiet = false;                       // no window, no message, nothing opened
    std::optional<std::filesystem::path> log; // where to write the log of the run
    bool noRestart = false;                   // accepted; a quiet run never restarts

    bool operator==(const CommandRequest&) const = default;
};

// A command line the installer does not accept: the argument at fault and
// why. The log is the one the command line asked for, where that switch
// could be read, so that the refusal is logged too.
struct CommandLineError {
    std::u16string argument;
    std::u16string reason;
    std::optional<std::filesystem::path> log;

    bool operator==(const CommandLineError&) const = default;
};

using ParsedCommandLine = std::variant<CommandRequest, CommandLineError>;

// Glyphinstall.exe's switches (InstallerSwitches.h), the arguments after
// the program's name as the system splits them (CommandLineToArgvW): each
// after '/' or '-', in any letter case.
ParsedCommandLine ParseWindowsCommandLine(const std::vector<std::u16string>& arguments);

// Glyphinstall's options on Linux, the same table's Linux names after "--",
// letter case counting.
ParsedCommandLine ParseLinuxCommandLine(const std::vector<std::string>& arguments);

// The line that says how Glyphinstall is run on Linux, from the same table.
std::string LinuxUsage();

} // namespace installer
