#include "CommandLine.h"

#include "InstallerSwitches.h"
#include "Utf8.h"

#include <array>
#include <optional>
#include <string_view>

namespace installer {
namespace {

using glyphboard::InstallerSwitch;
using glyphboard::InstallerSwitchRow;
using glyphboard::kInstallerSwitches;

// Which of the table's names a platform reads.
using NameOf = std::u16string_view InstallerSwitchRow::*;

char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

// What the switches read so far ask for, before their combination is judged.
struct Switches {
    CommandRequest request;
    bool allUsers = false;
    bool currentUser = false;
    bool uninstall = false;
    bool perUser = false;
    bool restore = false;
    const InstallerSwitchRow* alone = nullptr; // a switch that stands alone, if given
    int others = 0;                            // switches that do not stand alone
};

// The row of the switches table that `argument` names after one of
// `prefixes` by the platform's `name`, or nothing; `anyCase` whether letter
// case counts. `body` is set to the argument without its prefix.
const InstallerSwitchRow* KnownSwitch(std::u16string_view argument, NameOf name,
                                      std::initializer_list<std::u16string_view> prefixes, bool anyCase,
                                      std::u16string_view& body)
{
    bool marked = false;
    body = {};
    for (const std::u16string_view prefix : prefixes) {
        if (argument.size() > prefix.size() && argument.substr(0, prefix.size()) == prefix) {
            body = argument.substr(prefix.size());
            marked = true;
            break;
        }
    }
    const std::u16string_view given = body.substr(0, body.find(u'='));
    for (const InstallerSwitchRow& row : kInstallerSwitches) {
        const std::u16string_view known = row.*name;
        if (marked && !known.empty() && (anyCase ? SameIgnoringCase(given, known) : given == known))
            return &row;
    }
    return nullptr;
}

// Takes one known switch into `read`; why it is refused, or empty.
std::u16string_view TakeSwitch(const InstallerSwitchRow& known, std::u16string_view body,
                               const std::filesystem::path& path, Switches& read)
{
    const std::size_t equals = body.find(u'=');
    const bool hasValue = equals != std::u16string_view::npos;
    if (known.takesFile != hasValue)
        return hasValue ? u"takes no value" : u"needs =FILE";
    switch (known.meaning) {
    case InstallerSwitch::Quiet: read.request.quiet = true; break;
    case InstallerSwitch::AllUsers: read.allUsers = true; break;
    case InstallerSwitch::CurrentUser: read.currentUser = true; break;
    case InstallerSwitch::Uninstall: read.uninstall = true; break;
    case InstallerSwitch::PerUser: read.perUser = true; break;
    case InstallerSwitch::NoRestart: read.request.noRestart = true; break;
    case InstallerSwitch::RestoreWriterDefault: read.restore = true; break;
    case InstallerSwitch::Log:
        if (equals + 1 == body.size())
            return u"needs a file name after =";
        if (read.request.log && *read.request.log != path)
            return u"a second, different log";
        read.request.log = path;
        break;
    }
    if (known.standsAlone)
        read.alone = &known;
    else
        ++read.others;
    return {};
}

// Switches that ask for things that exclude each other, or nothing.
std::optional<CommandLineError> Conflict(const Switches& read, NameOf name, std::u16string_view prefix)
{
    using glyphboard::WindowsSwitches;
    if (read.allUsers && read.currentUser)
        return CommandLineError{WindowsSwitches({InstallerSwitch::AllUsers, InstallerSwitch::CurrentUser}),
                                u"conflicting switches",
                                {}};
    if (read.uninstall && read.perUser)
        return CommandLineError{
            WindowsSwitches({InstallerSwitch::Uninstall, InstallerSwitch::PerUser}), u"conflicting switches", {}};
    if (read.perUser && read.allUsers)
        return CommandLineError{
            WindowsSwitches({InstallerSwitch::PerUser, InstallerSwitch::AllUsers}), u"conflicting switches", {}};
    if (read.alone && read.others > 0)
        return CommandLineError{std::u16string(prefix) + std::u16string(read.alone->*name), u"stands alone", {}};
    return std::nullopt;
}

CommandRequest RequestOf(const Switches& read)
{
    CommandRequest request = read.request;
    request.scope = read.allUsers                      ? InstallScope::AllUsers
                    : read.currentUser || read.perUser ? InstallScope::CurrentUser
                                                       : InstallScope::Automatic;
    request.action = read.uninstall ? CommandAction::Uninstall
                     : read.perUser ? CommandAction::CompleteUser
                     : read.restore ? CommandAction::RestoreWriterDefault
                                    : CommandAction::Install;
    return request;
}

// Reads the arguments against the switches table by the platform's `name`;
// `prefixes` are the marks a switch may start with, the first the one
// the platform writes, `anyCase` whether letter case counts.
ParsedCommandLine Parse(const std::vector<std::u16string>& arguments,
                        const std::vector<std::filesystem::path>& paths, NameOf name,
                        std::initializer_list<std::u16string_view> prefixes, bool anyCase)
{
    Switches read;
    std::optional<CommandLineError> error;
    // Reading goes on past the first refusal, so that a log asked for later
    // on the line still records it.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::u16string_view argument = arguments[i];
        std::u16string_view body;
        const InstallerSwitchRow* known = KnownSwitch(argument, name, prefixes, anyCase, body);
        const std::u16string_view refusal = known ? TakeSwitch(*known, body, paths[i], read) : u"unknown switch";
        if (!refusal.empty() && !error)
            error = CommandLineError{std::u16string(argument), std::u16string(refusal), {}};
    }
    if (!error)
        error = Conflict(read, name, *prefixes.begin());
    if (error) {
        error->log = read.request.log;
        return *error;
    }
    return RequestOf(read);
}

// The file named after the first '=' of an argument, in the platform's own
// form; empty for an argument with no value.
std::filesystem::path ValuePath(std::u16string_view argument)
{
    const std::size_t equals = argument.find(u'=');
    return equals == std::u16string_view::npos ? std::filesystem::path()
                                               : std::filesystem::path(std::u16string(argument.substr(equals + 1)));
}

} // namespace

ParsedCommandLine ParseWindowsCommandLine(const std::vector<std::u16string>& arguments)
{
    std::vector<std::filesystem::path> paths;
    for (const std::u16string& argument : arguments)
        paths.push_back(ValuePath(argument));
    return Parse(arguments, paths, &InstallerSwitchRow::windows, {u"/", u"-"}, true);
}

ParsedCommandLine ParseLinuxCommandLine(const std::vector<std::string>& arguments)
{
    // File names are bytes on Linux: the log's path is taken as given, not
    // through UTF-16.
    std::vector<std::u16string> texts;
    std::vector<std::filesystem::path> paths;
    for (const std::string& argument : arguments) {
        texts.push_back(glyphboard::FromUtf8Replacing(argument));
        const std::size_t equals = argument.find('=');
        paths.push_back(equals == std::string::npos ? std::filesystem::path()
                                                    : std::filesystem::path(argument.substr(equals + 1)));
    }
    ParsedCommandLine parsed = Parse(texts, paths, &InstallerSwitchRow::linux, {u"--"}, false);
    // A refused command line writes nothing, not even its log: the usage
    // line on the terminal says it all.
    if (auto* error = std::get_if<CommandLineError>(&parsed))
        error->log.reset();
    return parsed;
}

} // namespace installer

namespace installer {

std::string LinuxUsage()
{
    std::string combined;
    std::string alone;
    for (const InstallerSwitchRow& row : kInstallerSwitches) {
        if (row.linux.empty())
            continue;
        const std::string option = "--" + glyphboard::ToUtf8(row.linux) + (row.takesFile ? "=FILE" : "");
        if (row.standsAlone)
            alone += " | " + option;
        else
            combined += (combined.empty() ? "[" : " [") + option + "]";
    }
    return "usage: Glyphinstall " + combined + alone;
}

} // namespace installer
