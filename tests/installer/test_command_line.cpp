// The installer's command line: which switches ask for what, which are
// refused, the exit code each way a run ends gets, and the quiet
// installation over the in-memory machine, with its log. Plain C++, so
// that the Windows cross build runs it under wine too.

#include "Check.h"
#include "CommandLine.h"
#include "CommandRun.h"
#include "ExitCodes.h"
#include "InstallLog.h"
#include "InstallationTexts.h"
#include "InstallerFakes.h"
#include "QuietInstallation.h"
#include "Removal.h"

#include <filesystem>
#include <fstream>
#include <chrono>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace installer;
using check::Utf8;
using installer::testing::FakeFileSystem;
using installer::testing::FixedProbe;
using installer::testing::kStudentTemplates;
using installer::testing::PrepareCompleteInstallation;
namespace fs = std::filesystem;

namespace installer {

std::ostream& operator<<(std::ostream& out, const CommandRequest& request)
{
    out << "{action " << int(request.action) << ", scope " << int(request.scope) << ", quiet " << request.quiet
        << ", norestart " << request.noRestart << ", log " << (request.log ? request.log->string() : "none") << "}";
    return out;
}

std::ostream& operator<<(std::ostream& out, RunResult result)
{
    return out << ExitCodeOf(result).meaning;
}

} // namespace installer

namespace {

// What a parse gives, shown for a failed check: the request, or the
// refused argument.
std::string Outcome(const ParsedCommandLine& parsed)
{
    if (const auto* error = std::get_if<CommandLineError>(&parsed))
        return "refused " + Utf8(error->argument) + " (log " + (error->log ? error->log->string() : "none") + ")";
    return check::Show(std::get<CommandRequest>(parsed));
}

std::string Refused(std::u16string_view argument, std::optional<fs::path> log = {})
{
    return "refused " + Utf8(argument) + " (log " + (log ? log->string() : "none") + ")";
}

CommandRequest Request(CommandAction action, InstallScope scope, bool quiet, std::optional<fs::path> log = {},
                       bool noRestart = false)
{
    return {action, scope, quiet, std::move(log), noRestart};
}

constexpr auto Install = CommandAction::Install;
constexpr auto Automatic = InstallScope::Automatic;

void WindowsSwitchesAskForTheirRun()
{
    const fs::path log(u"C:\\logs\\Glyph install.log");
    const struct {
        std::vector<std::u16string> arguments;
        std::string expected;
    } cases[] = {
        // The wizard, as a double click starts it.
        {{}, check::Show(Request(Install, Automatic, false))},
        {{u"/quiet"}, check::Show(Request(Install, Automatic, true))},
        // The alias, letter case and '-' mean the same.
        {{u"/S"}, check::Show(Request(Install, Automatic, true))},
        {{u"-s"}, check::Show(Request(Install, Automatic, true))},
        {{u"-QUIET", u"/AllUsers"}, check::Show(Request(Install, InstallScope::AllUsers, true))},
        {{u"/currentuser", u"/quiet"}, check::Show(Request(Install, InstallScope::CurrentUser, true))},
        {{u"/quiet", u"/quiet"}, check::Show(Request(Install, Automatic, true))},
        {{u"/quiet", u"/norestart"}, check::Show(Request(Install, Automatic, true, {}, true))},
        // CommandLineToArgvW has taken the quotes off a path with spaces.
        {{u"/quiet", u"/log=C:\\logs\\Glyph install.log"}, check::Show(Request(Install, Automatic, true, log))},
        {{u"/LOG=C:\\logs\\Glyph install.log", u"/log=C:\\logs\\Glyph install.log"},
         check::Show(Request(Install, Automatic, false, log))},
        {{u"/uninstall"}, check::Show(Request(CommandAction::Uninstall, Automatic, false))},
        {{u"/uninstall", u"/quiet"}, check::Show(Request(CommandAction::Uninstall, Automatic, true))},
        {{u"/peruser"}, check::Show(Request(CommandAction::CompleteUser, InstallScope::CurrentUser, false))},
        // Refused: unknown, unmarked, misspelt, or the Linux form.
        {{u"/silent"}, Refused(u"/silent")},
        {{u"quiet"}, Refused(u"quiet")},
        {{u"/"}, Refused(u"/")},
        {{u"--quiet"}, Refused(u"--quiet")},
        {{u"/quiet", u"/qn"}, Refused(u"/qn")},
        // Values where none belongs, none where one does.
        {{u"/quiet=1"}, Refused(u"/quiet=1")},
        {{u"/log"}, Refused(u"/log")},
        {{u"/log="}, Refused(u"/log=")},
        {{u"/log=a.log", u"/log=b.log"}, Refused(u"/log=b.log", fs::path(u"a.log"))},
        // Conflicts.
        {{u"/quiet", u"/allusers", u"/currentuser"}, Refused(u"/allusers /currentuser")},
        {{u"/uninstall", u"/peruser"}, Refused(u"/uninstall /peruser")},
        {{u"/peruser", u"/allusers"}, Refused(u"/peruser /allusers")},
        // A refusal still goes into the log asked for, before or after it.
        {{u"/bogus", u"/log=C:\\logs\\Glyph install.log"}, Refused(u"/bogus", log)},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::u16string& argument : c.arguments)
            line += Utf8(argument) + " ";
        check::CurrentCase() = "WindowsSwitchesAskForTheirRun: " + line;
        CHECK_EQ(Outcome(ParseWindowsCommandLine(c.arguments)), c.expected);
    }
}

void LinuxOptionsAskForTheirRun()
{
    const struct {
        std::vector<std::string> arguments;
        std::string expected;
    } cases[] = {
        {{}, check::Show(Request(Install, Automatic, false))},
        {{"--quiet"}, check::Show(Request(Install, Automatic, true))},
        // A file name's bytes stay as given.
        {{"--quiet", "--log=/tmp/\xd8\xb3\xd8\xac\xd9\x84.log"},
         check::Show(Request(Install, Automatic, true, fs::path("/tmp/\xd8\xb3\xd8\xac\xd9\x84.log")))},
        {{"--restore-writer-default"}, check::Show(Request(CommandAction::RestoreWriterDefault, Automatic, false))},
        // Options are case-sensitive and long; Windows switches are no options.
        {{"--Quiet"}, Refused(u"--Quiet")},
        {{"-q"}, Refused(u"-q")},
        {{"/quiet"}, Refused(u"/quiet")},
        {{"--restore-writer-default", "--quiet"}, Refused(u"--restore-writer-default")},
        // A refused line writes nothing, not even the log it names.
        {{"--log=/tmp/x.log", "--bogus"}, Refused(u"--bogus")},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments)
            line += argument + " ";
        check::CurrentCase() = "LinuxOptionsAskForTheirRun: " + line;
        CHECK_EQ(Outcome(ParseLinuxCommandLine(c.arguments)), c.expected);
    }
}

// The codes deployment tools read: Windows Installer's, and one byte each
// on Linux. No two ways of ending share a code.
void EachEndingHasItsCode()
{
    const struct {
        RunResult result;
        int windows;
        int linux;
    } cases[] = {
        {RunResult::Done, 0, 0},
        {RunResult::DoneRestartPending, 3010, 5},
        {RunResult::AnotherInstallationRunning, 1618, 3},
        {RunResult::Cancelled, 1602, 6},
        {RunResult::BadSwitch, 87, 2},
        {RunResult::NotAdministrator, 5, 7},
        {RunResult::WordProcessorHoldsTemplate, 1604, 4},
        {RunResult::NothingInstalled, 1605, 8},
        {RunResult::InstalledByPackage, 1638, 9},
        {RunResult::Failed, 1603, 1},
    };
    std::set<int> windowsCodes;
    std::set<int> linuxStatuses;
    for (const auto& c : cases) {
        check::CurrentCase() = "EachEndingHasItsCode: " + std::string(ExitCodeOf(c.result).meaning);
        CHECK_EQ(WindowsExitCode(c.result), c.windows);
        CHECK_EQ(LinuxExitStatus(c.result), c.linux);
        windowsCodes.insert(WindowsExitCode(c.result));
        linuxStatuses.insert(LinuxExitStatus(c.result));
    }
    check::CurrentCase() = "EachEndingHasItsCode";
    CHECK_EQ(windowsCodes.size(), std::size(cases));
    CHECK_EQ(linuxStatuses.size(), std::size(cases));
    CHECK_EQ(kExitCodes.size(), std::size(cases));
}

void InstallationOutcomesEndTheRun()
{
    const struct {
        InstallationResult installation;
        RunResult expected;
    } cases[] = {
        {{InstallationOutcome::Completed}, RunResult::Done},
        {{InstallationOutcome::Completed, true}, RunResult::DoneRestartPending},
        {{InstallationOutcome::WordRunning}, RunResult::WordProcessorHoldsTemplate},
        {{InstallationOutcome::Busy}, RunResult::AnotherInstallationRunning},
        {{InstallationOutcome::Failed}, RunResult::Failed},
        {{InstallationOutcome::Incomplete}, RunResult::Failed},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = "InstallationOutcomesEndTheRun: " + std::to_string(int(c.installation.outcome));
        CHECK_EQ(ResultOf(c.installation), c.expected);
    }
}

std::vector<std::string> LogLines(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// A throw-away folder for logs.
struct Scratch {
    fs::path folder = fs::temp_directory_path() / ("glyphinstall-command-line-" + std::to_string(std::rand()));
    Scratch() { fs::create_directories(folder); }
    ~Scratch()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

// The scope a request reaches the platform with, as the calls record it.
std::string ForWhom(const CommandRequest& request)
{
    switch (request.scope) {
    case InstallScope::AllUsers: return " for all users";
    case InstallScope::CurrentUser: return " for this user";
    case InstallScope::Automatic: break;
    }
    return "";
}

// A platform over the in-memory machine, ready for a complete
// installation: the installation and the removal run for real over its
// steps; what only a front end does (the wizard, a message) is recorded,
// the wizard ending with `wizardAnswer`.
class RecordingPlatform final : public CommandPlatform {
public:
    bool administrator = false;
    bool packageInstalled = false;
    RunResult wizardAnswer = RunResult::Done;
    std::optional<fs::path> userPartLog;
    std::vector<std::string> calls;
    FixedProbe probe;
    FakeFileSystem files;
    PlatformSteps steps = files.Steps();

    // A machine with fonts of a user's own, as Windows 10 has them.
    RecordingPlatform()
    {
        PrepareCompleteInstallation(files, probe);
        files.userFontsFolder = u"C:\\Users\\student\\AppData\\Local\\Microsoft\\Windows\\Fonts";
    }

    bool RunsAsAdministrator() override { return administrator; }
    SystemProbe& Probe() override
    {
        probe.elevated = administrator;
        return probe;
    }
    PlatformSteps& Steps() override { return steps; }
    RunResult ShowWizard(const CommandRequest& request, InstallLog& log) override
    {
        log.Step(u"step", u"ok");
        calls.push_back("wizard" + ForWhom(request));
        return wizardAnswer;
    }
    void ShowRemoval(const RemovalReport&) override { calls.push_back("removal shown"); }
    void Refuse(const CommandLineError&) override { calls.push_back("refuse"); }
    bool InstalledByPackage() override { return packageInstalled; }
    void ShowRefusal(std::u16string_view) override { calls.push_back("refusal shown"); }
    std::optional<fs::path> UserPartLog() override { return userPartLog; }
    void RecordUserPart(bool completed, InstallLog&) override
    {
        calls.push_back(completed ? "user part done" : "user part to try again");
    }

    // Whose entry among the installed programs the machine holds.
    std::string Entry() const
    {
        const bool machine =
            files.RegistryText(u"HKLM\\installed-programs\\Glyphboard", u"DisplayName").has_value();
        const bool user = files.RegistryText(u"HKCU\\installed-programs\\Glyphboard", u"DisplayName").has_value();
        return machine ? (user ? "both" : "machine") : (user ? "user" : "none");
    }
};

// Installs for the machine beforehand, quietly and without a log.
void InstalledForTheMachine(RecordingPlatform& platform)
{
    InstallLog none;
    platform.administrator = true;
    CHECK_EQ(RunQuietInstallation(platform.Probe(), platform.Steps(), none, {}, std::chrono::milliseconds(0)),
             RunResult::Done);
}

// The order of things: a refusal, all users without the rights and an
// installation over the Windows Installer package touch nothing;
// otherwise the asked-for run over the platform's steps, its ending as the
// exit code, and the log with that code last, also when the run failed.
void CommandLinesRunWhatTheyAsk()
{
    using Calls = std::vector<std::string>;
    const auto holdsNormal = [](RecordingPlatform& p) {
        p.files.FailOn(kStudentTemplates + u"\\Normal.dot", FailureKind::Permission);
    };
    const struct {
        std::vector<std::u16string> arguments;
        bool administrator;
        int exitCode;
        Calls calls;
        std::string entry; // whose entry the machine holds afterwards
        std::function<void(RecordingPlatform&)> arrange = {};
        bool packageInstalled = false;
        RunResult wizardAnswer = RunResult::Done;
    } cases[] = {
        {{}, false, 0, {"wizard"}, "none"},
        {{}, false, 1602, {"wizard"}, "none", {}, false, RunResult::Cancelled},
        {{u"/quiet"}, false, 0, {}, "user"},
        {{u"/quiet"}, true, 0, {}, "machine"},
        {{u"/quiet"}, false, 1604, {}, "none", holdsNormal},
        {{u"/quiet", u"/currentuser"}, true, 0, {}, "user"},
        {{u"/quiet", u"/allusers"}, true, 0, {}, "machine"},
        {{u"/quiet", u"/allusers"}, false, 5, {}, "none"},
        // The switches mean the same to the wizard: the scope reaches it,
        // and all users without the rights are refused before it shows.
        {{u"/currentuser"}, true, 0, {"wizard for this user"}, "none"},
        {{u"/allusers"}, true, 0, {"wizard for all users"}, "none"},
        {{u"/allusers"}, false, 5, {}, "none"},
        // A user's part that did not complete is recorded to be tried
        // again; one that did is recorded done. It makes no entry.
        {{u"/peruser"}, false, 0, {"user part done"}, "none"},
        {{u"/peruser"}, false, 1604, {"user part to try again"}, "none", holdsNormal},
        // The removal looks in the scope asked for only.
        {{u"/uninstall"}, false, 1605, {"removal shown"}, "none"},
        {{u"/uninstall", u"/quiet"}, false, 1605, {}, "none"},
        {{u"/uninstall", u"/quiet"}, true, 0, {}, "none", InstalledForTheMachine},
        {{u"/uninstall", u"/currentuser"}, true, 1605, {"removal shown"}, "machine", InstalledForTheMachine},
        {{u"/uninstall", u"/quiet", u"/allusers"}, false, 5, {}, "machine", InstalledForTheMachine},
        {{u"/quiet", u"/unknown"}, true, 87, {"refuse"}, "none"},
        {{u"/allusers", u"/currentuser"}, true, 87, {"refuse"}, "none"},
        // The package installed the product: no installation over it, the
        // wizard's refused with a message; each user's part and a removal
        // of the installer's own still run.
        {{}, true, 1638, {"refusal shown"}, "none", {}, true},
        {{u"/quiet", u"/allusers"}, true, 1638, {}, "none", {}, true},
        {{u"/quiet", u"/currentuser"}, false, 1638, {}, "none", {}, true},
        {{u"/peruser"}, false, 0, {"user part done"}, "none", {}, true},
        {{u"/uninstall", u"/quiet"}, true, 1605, {}, "none", {}, true},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::u16string& argument : c.arguments)
            line += Utf8(argument) + " ";
        check::CurrentCase() = "CommandLinesRunWhatTheyAsk: " + line + (c.administrator ? "(administrator)" : "")
                               + (c.packageInstalled ? "(package installed)" : "");
        Scratch scratch;
        const fs::path log = scratch.folder / "run.log";
        std::vector<std::u16string> arguments = c.arguments;
        arguments.push_back(u"/log=" + log.u16string());
        RecordingPlatform platform;
        if (c.arrange)
            c.arrange(platform);
        platform.administrator = c.administrator;
        platform.packageInstalled = c.packageInstalled;
        platform.wizardAnswer = c.wizardAnswer;
        CHECK_EQ(RunCommandLine(ParseWindowsCommandLine(arguments), platform, WindowsExitCode), c.exitCode);
        CHECK_EQ(check::Show(platform.calls), check::Show(c.calls));
        CHECK_EQ(platform.Entry(), c.entry);
        const std::vector<std::string> lines = LogLines(log);
        CHECK(!lines.empty());
        if (!lines.empty())
            CHECK_EQ(lines.back().substr(0, lines.back().find(':')), "exit code " + std::to_string(c.exitCode));
        // The record starts with the time it started; what was refused
        // before it ran wrote only what was asked and its ending.
        CHECK(!lines.empty() && lines.front().starts_with("run started "));
        const bool refused = c.exitCode == 5 || c.exitCode == 87 || c.exitCode == 1638;
        CHECK_EQ(lines.size() > 5, !refused);
    }
}

// Runs given one log each add their whole record after the earlier ones;
// a user's part with no log asked for writes into its own, where every
// try adds its record.
void RunsAddTheirRecordsToTheLog()
{
    Scratch scratch;
    const fs::path shared = scratch.folder / "shared.log";
    const fs::path own = scratch.folder / "user part.log";
    RecordingPlatform platform;
    platform.userPartLog = own;
    const auto run = [&](std::vector<std::u16string> arguments) {
        return RunCommandLine(ParseWindowsCommandLine(arguments), platform, WindowsExitCode);
    };
    CHECK_EQ(run({u"/quiet", u"/log=" + shared.u16string()}), 0);
    CHECK_EQ(run({u"/bogus", u"/log=" + shared.u16string()}), 87);
    CHECK_EQ(run({u"/uninstall", u"/quiet", u"/log=" + shared.u16string()}), 0);
    const auto starts = [](const std::vector<std::string>& lines, std::string_view start) {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.starts_with(start))
                found.push_back(line.substr(0, line.find(':')));
        }
        return found;
    };
    const std::vector<std::string> lines = LogLines(shared);
    CHECK_EQ(starts(lines, "run started").size(), std::size_t(3));
    CHECK_EQ(check::Show(starts(lines, "exit code")),
             check::Show(std::vector<std::string>{"exit code 0", "exit code 87", "exit code 0"}));
    CHECK(lines.size() > 1 && lines[0].starts_with("run started") && lines.back().starts_with("exit code 0"));

    platform.files.FailOn(kStudentTemplates + u"\\Normal.dot", FailureKind::Permission, 1);
    CHECK_EQ(run({u"/peruser", u"/quiet"}), 1604);
    CHECK_EQ(run({u"/peruser", u"/quiet"}), 0);
    CHECK_EQ(check::Show(starts(LogLines(own), "exit code")),
             check::Show(std::vector<std::string>{"exit code 1604", "exit code 0"}));
}

// A log that cannot be written stops the run before it touches anything.
void AnUnwritableLogStopsTheRun()
{
    Scratch scratch;
    RecordingPlatform platform;
    const FakeFileSystem::Files before = platform.files.files;
    const fs::path log = scratch.folder / "no such folder" / "run.log";
    CHECK_EQ(
        RunCommandLine(ParseWindowsCommandLine({u"/quiet", u"/log=" + log.u16string()}), platform, WindowsExitCode),
        1603);
    CHECK(platform.calls.empty());
    CHECK(platform.files.files == before);
    CHECK(!fs::exists(log));
}

struct QuietMachine {
    FixedProbe probe;
    FakeFileSystem files;
    PlatformSteps steps = files.Steps();
    QuietMachine() { PrepareCompleteInstallation(files, probe); }
};

bool HasLine(const std::vector<std::string>& lines, std::string_view start, std::string_view part)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.starts_with(start) && line.find(part) != std::string::npos;
    });
}

// The quiet installation carries out the wizard's installation from the
// probes' facts, ends with the code of its outcome and logs each step.
void QuietInstallationEndsWithItsOutcome()
{
    const std::u16string fonts = u"C:\\WINDOWS\\fonts";
    const struct {
        const char* name;
        std::function<void(QuietMachine&)> arrange;
        RunResult expected;
        std::string failedStep; // a logged step that failed; empty: none
    } cases[] = {
        {"complete", [](QuietMachine&) {}, RunResult::Done, {}},
        {"the word processor holds Normal.dot",
         [](QuietMachine& m) { m.files.FailOn(kStudentTemplates + u"\\Normal.dot", FailureKind::Permission); },
         RunResult::WordProcessorHoldsTemplate, "Normal.dot"},
        {"another installation",
         [](QuietMachine& m) { m.files.lockedElsewhere = true; },
         RunResult::AnotherInstallationRunning,
         {}},
        {"a font missing from the medium",
         [](QuietMachine& m) {
             m.files.files.erase(FakeFileSystem::Key(m.probe.installerFolder + u"\\Vudida.ttf"));
         },
         RunResult::Failed, "Vudida.ttf"},
        {"a changed font the system holds",
         [&](QuietMachine& m) {
             m.files.AddFile(fonts + u"\\Vudida.ttf", "an earlier Vudida.ttf");
             m.files.FailOn(fonts + u"\\Vudida.ttf", FailureKind::Permission, -1, true);
             m.files.restartCopies = true;
         },
         RunResult::DoneRestartPending, "Vudida.ttf"},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("QuietInstallationEndsWithItsOutcome: ") + c.name;
        Scratch scratch;
        QuietMachine machine;
        c.arrange(machine);
        RunResult result;
        {
            InstallLog log(scratch.folder / "quiet.log");
            result = RunQuietInstallation(machine.probe, machine.steps, log, {}, std::chrono::milliseconds(300));
        }
        CHECK_EQ(result, c.expected);
        const std::vector<std::string> lines = LogLines(scratch.folder / "quiet.log");
        CHECK(HasLine(lines, "user: ", "student"));
        CHECK(HasLine(lines, "installation lock: ",
                      c.expected == RunResult::AnotherInstallationRunning ? "held by another" : "taken"));
        // Another installation is waited for, and the log says so.
        CHECK_EQ(HasLine(lines, "installation lock: ", "waiting for it to end"),
                 c.expected == RunResult::AnotherInstallationRunning);
        if (c.expected == RunResult::Done) {
            CHECK(HasLine(lines, "copy E:\\setup\\Glyphboard.exe -> C:\\Nurvel\\Glyphboard.exe", ": ok"));
            CHECK(!HasLine(lines, "", ": failed"));
            CHECK_EQ(machine.files.files.at(FakeFileSystem::Key(kStudentTemplates + u"\\Normal.dot")), "x");
        }
        if (!c.failedStep.empty())
            CHECK(HasLine(lines, "", c.failedStep + ": failed"));
        // The last page's report names the part not installed, its lines
        // indented under the entry.
        if (c.expected == RunResult::Failed) {
            CHECK(HasLine(lines, "not installed: ", Utf8(kIncompleteHeading)));
            CHECK(HasLine(lines, "  ", "Vudida.ttf"));
        }
        // The fonts folder is named, never opened: there is no desktop to open it on.
        if (c.expected == RunResult::Done)
            CHECK(HasLine(lines, "fonts folder (not opened): ", "fonts"));
    }
}

// Each user's own part, run at her logon: her Normal.dot kept as
// OldNormal.dot and replaced by the product's template, her Word setting
// announced, nothing of the machine's touched. A second run finds all in
// place and changes nothing.
void EachUsersPartIsHerTemplateOnlyAndRunsTwiceAlike()
{
    Scratch scratch;
    QuietMachine machine;
    machine.files.wordVersion = 16;
    const FakeFileSystem::Files before = machine.files.files;
    CommandRequest userPart;
    userPart.action = CommandAction::CompleteUser;
    userPart.quiet = true;
    RunResult first;
    {
        InstallLog log(scratch.folder / "first.log");
        first = RunQuietInstallation(machine.probe, machine.steps, log, userPart);
    }
    CHECK_EQ(first, RunResult::Done);
    const auto contents = [&](const std::u16string& path) {
        const auto found = machine.files.files.find(FakeFileSystem::Key(path));
        return found == machine.files.files.end() ? std::string("(none)") : found->second;
    };
    CHECK_EQ(contents(kStudentTemplates + u"\\Normal.dot"), std::string("x"));
    CHECK_EQ(contents(kStudentTemplates + u"\\OldNormal.dot"), std::string("user's template"));
    CHECK_EQ(contents(u"C:\\Nurvel\\Glyphboard.exe"), std::string("(none)"));
    CHECK_EQ(contents(u"C:\\WINDOWS\\fonts\\Vudida.ttf"), std::string("(none)"));
    CHECK(machine.files.registered.empty());
    // Her Word setting, for every Word version, and nothing of the machine's:
    // no entry, no shortcut, no component.
    std::size_t wordSettings = 0;
    for (const auto& [key, data] : machine.files.registry) {
        CHECK(key.starts_with(u"hkcu\\word-options\\"));
        CHECK(data.text == kStudentTemplates);
        ++wordSettings;
    }
    CHECK_EQ(wordSettings, std::size_t(5));
    CHECK(machine.files.shortcuts.empty());
    // Only the two template files are new or changed.
    std::size_t changed = 0;
    for (const auto& [key, bytes] : machine.files.files) {
        const auto earlier = before.find(key);
        if (earlier == before.end() || earlier->second != bytes)
            ++changed;
    }
    CHECK_EQ(changed, std::size_t(2));

    const FakeFileSystem::Files afterFirst = machine.files.files;
    RunResult second;
    {
        InstallLog log(scratch.folder / "second.log");
        second = RunQuietInstallation(machine.probe, machine.steps, log, userPart);
    }
    CHECK_EQ(second, RunResult::Done);
    CHECK(machine.files.files == afterFirst);
    CHECK_EQ(contents(kStudentTemplates + u"\\OldNormal2.dot"), std::string("(none)"));
}

// A new user's profile as Windows makes it: her roaming folder with its
// Microsoft folder, no Templates folder (Word makes it at its first start)
// and no Normal.dot. Her part makes the folder and completes, Word setting
// included.
void ANewProfileGetsItsTemplatesFolder()
{
    Scratch scratch;
    QuietMachine machine;
    const std::u16string roaming = u"C:\\Users\\teacher2\\AppData\\Roaming";
    const std::u16string her = roaming + u"\\Microsoft\\Templates";
    machine.files.roamingFolder = roaming;
    machine.files.wordVersion = 16;
    machine.files.AddFolder(roaming);
    machine.files.AddFolder(roaming + u"\\Microsoft");
    CommandRequest userPart;
    userPart.action = CommandAction::CompleteUser;
    userPart.quiet = true;
    RunResult result;
    {
        InstallLog log(scratch.folder / "new profile.log");
        result = RunQuietInstallation(machine.probe, machine.steps, log, userPart);
    }
    CHECK_EQ(result, RunResult::Done);
    CHECK(machine.files.folders.contains(FakeFileSystem::Key(her)));
    CHECK(machine.files.files[FakeFileSystem::Key(her + u"\\Normal.dot")] == "x");
    CHECK(machine.files.files[FakeFileSystem::Key(her + u"\\VovediVoda.dot")] == "x");
    CHECK(!machine.files.Exists(her + u"\\OldNormal.dot"));
    CHECK(machine.files.RegistryText(u"HKCU\\word-options\\16.0", u"PersonalTemplates") == her);
    const std::vector<std::string> lines = LogLines(scratch.folder / "new profile.log");
    CHECK(HasLine(lines, "folder " + Utf8(her), "missing"));
    CHECK(HasLine(lines, "create folder " + Utf8(her), ": ok"));
}

} // namespace

int main()
{
    return check::Run({
        {"WindowsSwitchesAskForTheirRun", WindowsSwitchesAskForTheirRun},
        {"LinuxOptionsAskForTheirRun", LinuxOptionsAskForTheirRun},
        {"EachEndingHasItsCode", EachEndingHasItsCode},
        {"InstallationOutcomesEndTheRun", InstallationOutcomesEndTheRun},
        {"CommandLinesRunWhatTheyAsk", CommandLinesRunWhatTheyAsk},
        {"AnUnwritableLogStopsTheRun", AnUnwritableLogStopsTheRun},
        {"RunsAddTheirRecordsToTheLog", RunsAddTheirRecordsToTheLog},
        {"QuietInstallationEndsWithItsOutcome", QuietInstallationEndsWithItsOutcome},
        {"EachUsersPartIsHerTemplateOnlyAndRunsTwiceAlike", EachUsersPartIsHerTemplateOnlyAndRunsTwiceAlike},
        {"ANewProfileGetsItsTemplatesFolder", ANewProfileGetsItsTemplatesFolder},
    });
}
