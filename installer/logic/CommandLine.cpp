#include "CommandLine.h"

#include "Utf8.h"

#include <array>
#include <optional>
#include <string_view>

namespace installer {
namespace {

enum class Switch { Quiet, AllUsers, CurrentUser, Uninstall, PerUser, NoRestart, Log, RestoreWriterDefault };

struct SwitchName {
    std::u16string_view name; // without its '/', '-' or "--"
    Switch meaning;
};

constexpr std::array kWindowsSwitches{
    SwitchName{u"quiet", Switch::Quiet},         SwitchName{u"s", Switch::Quiet},
    SwitchName{u"allusers", Switch::AllUsers},   SwitchName{u"currentuser", Switch::CurrentUser},
    SwitchName{u"uninstall", Switch::Uninstall}, SwitchName{u"peruser", Switch::PerUser},
    SwitchName{u"norestart", Switch::NoRestart}, SwitchName{u"log", Switch::Log},
};

constexpr std::array kLinuxOptions{
    SwitchName{u"quiet", Switch::Quiet},
    SwitchName{u"log", Switch::Log},
    SwitchName{u"restore-writer-default", Switch::RestoreWriterDefault},
};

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
    int others = 0; // switches other than --restore-writer-default
};

// The entry of `table` that `argument` names after one of `prefixes`, or
// nothing; `anyCase` whether letter case counts. `body` is set to the
// argument without its prefix.
const SwitchName* KnownSwitch(std::u16string_view argument, const auto& table,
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
    const std::u16string_view name = body.substr(0, body.find(u'='));
    const SwitchName* known = nullptr;
    for (const SwitchName& entry : table) {
        if (marked && (anyCase ? SameIgnoringCase(name, entry.name) : name == entry.name))
            known = &entry;
    }
    return known;
}

// Takes one known switch into `read`; why it is refused, or empty.
std::u16string_view TakeSwitch(const SwitchName& known, std::u16string_view body, const std::filesystem::path& path,
                               Switches& read)
{
    const std::size_t equals = body.find(u'=');
    const bool hasValue = equals != std::u16string_view::npos;
    if ((known.meaning == Switch::Log) != hasValue)
        return hasValue ? u"takes no value" : u"needs =FILE";
    switch (known.meaning) {
    case Switch::Quiet: read.request.quiet = true; break;
    case Switch::AllUsers: read.allUsers = true; break;
    case Switch::CurrentUser: read.currentUser = true; break;
    case Switch::Uninstall: read.uninstall = true; break;
    case Switch::PerUser: read.perUser = true; break;
    case Switch::NoRestart: read.request.noRestart = true; break;
    case Switch::RestoreWriterDefault: read.restore = true; break;
    case Switch::Log:
        if (equals + 1 == body.size())
            return u"needs a file name after =";
        if (read.request.log && *read.request.log != path)
            return u"a second, different log";
        read.request.log = path;
        break;
    }
    if (known.meaning != Switch::RestoreWriterDefault)
        ++read.others;
    return {};
}

// Switches that ask for things that exclude each other, or nothing.
std::optional<CommandLineError> Conflict(const Switches& read)
{
    if (read.allUsers && read.currentUser)
        return CommandLineError{u"/allusers /currentuser", u"conflicting switches", {}};
    if (read.uninstall && read.perUser)
        return CommandLineError{u"/uninstall /peruser", u"conflicting switches", {}};
    if (read.perUser && read.allUsers)
        return CommandLineError{u"/peruser /allusers", u"conflicting switches", {}};
    if (read.restore && read.others > 0)
        return CommandLineError{u"--restore-writer-default", u"stands alone", {}};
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

// Reads the arguments against a table of switch names; `prefixes` are the
// marks a switch may start with, `anyCase` whether letter case counts.
ParsedCommandLine Parse(const std::vector<std::u16string>& arguments,
                        const std::vector<std::filesystem::path>& paths, const auto& table,
                        std::initializer_list<std::u16string_view> prefixes, bool anyCase)
{
    Switches read;
    std::optional<CommandLineError> error;
    // Reading goes on past the first refusal, so that a log asked for later
    // on the line still records it.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::u16string_view argument = arguments[i];
        std::u16string_view body;
        const SwitchName* known = KnownSwitch(argument, table, prefixes, anyCase, body);
        const std::u16string_view refusal = known ? TakeSwitch(*known, body, paths[i], read) : u"unknown switch";
        if (!refusal.empty() && !error)
            error = CommandLineError{std::u16string(argument), std::u16string(refusal), {}};
    }
    if (!error)
        error = Conflict(read);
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
    return Parse(arguments, paths, kWindowsSwitches, {u"/", u"-"}, true);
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
    ParsedCommandLine parsed = Parse(texts, paths, kLinuxOptions, {u"--"}, false);
    // A refused command line writes nothing, not even its log: the usage
    // line on the terminal says it all.
    if (auto* error = std::get_if<CommandLineError>(&parsed))
        error->log.reset();
    return parsed;
}

} // namespace installer
