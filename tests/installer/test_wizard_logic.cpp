// The wizard's handlers against a recording stand-in for a window front end:
// which verbs start-up, each click and each tick ask for, in which order,
// and what the installation reads back from the controls.

#include "Check.h"
#include "InstallLog.h"
#include "InstallationTexts.h"
#include "InstallerFakes.h"
#include "WizardLayout.h"
#include "WizardLogic.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace installer;
using namespace installer::wizard;
using check::Utf8;
using installer::testing::FakeFileSystem;
using installer::testing::FixedProbe;
using installer::testing::PrepareCompleteInstallation;
using Log = std::vector<std::string>;

namespace {

// The design name of the control of that role, as the log names it.
std::string DesignName(WizardControl role)
{
    if (role == kTimer.role)
        return kTimer.name;
    for (const auto& container : kContainers)
        for (const Control& control : container.controls)
            if (control.role == role)
                return control.name;
    throw std::logic_error("no control has role " + std::to_string(static_cast<int>(role)));
}

// The role of the control of that design name, which the design must make.
WizardControl Role(std::string_view name)
{
    const std::optional<WizardControl> role = RoleOf(name);
    if (!role)
        throw std::logic_error("no control named " + std::string(name));
    return *role;
}

// A window whose controls are those of the layout tables, plus the timer:
// each keeps its visibility, caption and list entries, and every verb is
// logged with the controls' design names.
class RecordingControls final : public WizardControls {
public:
    explicit RecordingControls(Log& log) : log_(log)
    {
        for (const auto& container : kContainers)
            for (const Control& control : container.controls)
                controls_[control.role] = {control.kind != Kind::Page, control.caption, {}, -1};
        controls_[kTimer.role] = {};
    }

    void Show(WizardControl control) override
    {
        Find(control).visible = true;
        Record("show " + DesignName(control));
    }
    void Hide(WizardControl control) override
    {
        Find(control).visible = false;
        Record("hide " + DesignName(control));
    }
    void Move(WizardControl control, glyphboard::TwipPoint to) override
    {
        Find(control);
        Record("move " + DesignName(control) + " " + std::to_string(to.x) + "," + std::to_string(to.y));
    }
    std::u16string Caption(WizardControl label) override { return Find(label).caption; }
    void SetCaption(WizardControl label, std::u16string_view caption) override
    {
        Find(label).caption = caption;
        Record("caption " + DesignName(label) + " \"" + Utf8(caption) + "\"");
    }
    void AddListEntry(WizardControl list, std::u16string_view entry) override
    {
        Find(list).entries.emplace_back(entry);
        Record("add " + DesignName(list) + " \"" + Utf8(entry) + "\"");
    }
    std::u16string SelectListEntry(WizardControl list, int index) override
    {
        Record("select " + DesignName(list) + " " + std::to_string(index));
        State& state = Find(list);
        state.selected = index;
        return state.entries.at(static_cast<std::size_t>(index));
    }
    void ShowReport(WizardControl label, WizardControl box, std::u16string_view report) override
    {
        Find(label).caption = report;
        Find(box);
        Record("report in " + DesignName(label) + " over " + DesignName(box));
    }
    void StartTimer(WizardControl timer, int intervalMs) override
    {
        Find(timer);
        Record("timer " + DesignName(timer) + " " + std::to_string(intervalMs));
    }
    void MakeTopmost() override { Record("topmost"); }
    void SetOuterSize(glyphboard::TwipSize size) override
    {
        Record("outer size " + std::to_string(size.width) + "x" + std::to_string(size.height));
    }
    void CloseWindow() override { Record("close window"); }

    struct State {
        bool visible = false;
        std::u16string caption;
        std::vector<std::u16string> entries;
        int selected = -1;
    };

    // A verb on a control the design lacks is a fault of the handlers.
    State& Find(WizardControl role)
    {
        const auto found = controls_.find(role);
        if (found == controls_.end())
            throw std::logic_error("no control has role " + std::to_string(static_cast<int>(role)));
        return found->second;
    }
    State& Find(std::string_view name) { return Find(Role(name)); }

private:
    void Record(std::string line) { log_.push_back(std::move(line)); }

    Log& log_;
    std::map<WizardControl, State> controls_;
};

class RecordingDesktop final : public Desktop {
public:
    explicit RecordingDesktop(Log& log) : log_(log) { }
    void ExploreFolder(const std::u16string& path) override { log_.push_back("explore " + Utf8(path)); }
    void ShowShutdownDialog() override { log_.push_back("shutdown dialog"); }

private:
    Log& log_;
};

const std::u16string& templates = installer::testing::kStudentTemplates;

// A wizard after start-up, with an empty log, on a machine ready for a
// complete installation.
struct Wizard {
    Log log;
    FixedProbe probe;
    FakeFileSystem files;
    installer::PlatformSteps steps = files.Steps();
    RecordingDesktop desktop{log};
    RecordingControls controls{log};
    WizardLogic logic;

    explicit Wizard(void (*prepare)(FixedProbe&) = nullptr, WizardLogic::Options options = {})
        : logic{controls, probe, steps, desktop, options}
    {
        if (prepare)
            prepare(probe);
        PrepareCompleteInstallation(files, probe);
        logic.Load();
        log.clear();
    }

    // Runs events in order: a control's design name clicks it, "tick" ticks
    // the timer.
    Log Run(std::initializer_list<const char*> events)
    {
        log.clear();
        for (const char* event : events) {
            if (std::string_view(event) == "tick")
                logic.OnTick();
            else
                logic.OnClick(Role(event));
        }
        return log;
    }
    void Ticks(int times)
    {
        for (int i = 0; i < times; ++i)
            logic.OnTick();
    }
    bool Shows(const char* control) { return controls.Find(control).visible; }
};

void StartUpFillsTheWelcomeViewFromTheList()
{
    Log log;
    FixedProbe probe;
    FakeFileSystem files;
    installer::PlatformSteps steps = files.Steps();
    RecordingDesktop desktop(log);
    RecordingControls controls(log);
    WizardLogic logic(controls, probe, steps, desktop);
    logic.Load();
    CHECK_EQ(log, (Log{
                      "topmost",
                      "outer size 6345x2250",
                      "add List1 \"student\"",
                      "add List1 \"Windows XP (Whistler) \"",
                      "add List1 \"C:\\WINDOWS\"",
                      "select List1 0",
                      "caption Label1 \"student\"",
                      "select List1 1",
                      "caption Label2 \"Windows XP (Whistler) \"",
                      "move Picture1 30,0",
                      "move Picture3 30,0",
                      "move Picture4 30,0",
                      "move Picture5 30,0",
                  }));
    CHECK_EQ(controls.Find("List1").selected, 1);
}

void EachButtonDoesItsOwnStep()
{
    const struct {
        const char* control;
        Log verbs;
    } cases[] = {
        {"Command1", {"show Picture1", "timer Timer1 1000", "hide Command3"}},
        {"Command2", {"close window"}},
        {"Command4", {"hide Picture1"}},
        {"Command5", {"show Picture3"}},
        {"Command8", {"hide Picture3"}},
        {"Command6", {"show Picture5"}},
        {"Command7", {"shutdown dialog", "close window"}},
        // Controls without a click handler.
        {"Label3", {}},
        {"Picture2", {}},
        {"Timer1", {}},
    };
    for (const auto& c : cases) {
        Wizard wizard;
        CHECK_EQ(wizard.Run({c.control}), c.verbs);
    }
    // A name the design does not make has no role, so no click reaches the
    // handlers under it.
    CHECK(!RoleOf("Command9"));
}

// The tick count is never reset: Yes comes at the fifth tick in all, and
// only then; no other tick changes anything.
void YesAppearsAtTheFifthTickOnly()
{
    {
        Wizard wizard;
        wizard.Run({"Command1"});
        CHECK_EQ(wizard.Run({"tick", "tick", "tick", "tick"}), Log{});
        CHECK_EQ(wizard.Run({"tick"}), Log{"show Command3"});
        CHECK_EQ(wizard.Run({"tick", "tick"}), Log{});
    }
    const struct {
        const char* name;
        std::initializer_list<const char*> events;
        bool yesShown;
    } cases[] = {
        {"four ticks", {"Command1", "tick", "tick", "tick", "tick"}, false},
        {"five ticks", {"Command1", "tick", "tick", "tick", "tick", "tick"}, true},
        {"No after three, Next again, four in all",
         {"Command1", "tick", "tick", "tick", "Command4", "Command1", "tick"},
         false},
        {"No after three, Next again, five in all",
         {"Command1", "tick", "tick", "tick", "Command4", "Command1", "tick", "tick"},
         true},
        {"Next again after the fifth",
         {"Command1", "tick", "tick", "tick", "tick", "tick", "Command1", "tick"},
         false},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = c.name;
        Wizard wizard;
        wizard.Run(c.events);
        CHECK_EQ(wizard.Shows("Command3"), c.yesShown);
    }
}

// Over nine hours of ticks pass the signed 16-bit limit, and a count that
// wrapped round there would come to five again after 65536 ticks: no later
// tick shows Yes.
void LaterTicksNeitherShowYesNorOverflow()
{
    Wizard wizard;
    wizard.Run({"Command1"});
    wizard.Ticks(5);
    wizard.Run({"Command1"});
    wizard.Ticks(70000);
    CHECK(!wizard.Shows("Command3"));
}

// Yes runs the installation with the facts the probes gave at start-up;
// what the controls show afterwards changes nothing.
void InstallationTakesTheProbesFacts()
{
    Wizard wizard([](FixedProbe& probe) {
        probe.version = {true, 4, 90, 1}; // Windows ME
        probe.windowsFolder = u"D:\\WIN";
    });
    const std::u16string meTemplates = u"D:\\WIN\\Application Data\\Microsoft\\Templates";
    wizard.files.AddFolder(u"D:\\WIN\\fonts");
    wizard.files.AddFolder(meTemplates);
    CHECK_EQ(Utf8(wizard.controls.Find("Label2").caption), std::string("Windows ME "));
    wizard.controls.Find("Label1").caption = u"someone else";
    wizard.controls.Find("Label2").caption = u"Windows XP (Whistler) ";
    wizard.controls.Find("List1").entries.at(2) = u"C:\\WINDOWS";
    wizard.Run({"Command1"});
    wizard.Ticks(5);
    wizard.Run({"Command3"});
    CHECK(wizard.Shows("Picture4"));
    CHECK_EQ(wizard.controls.Find("List1").selected, 2);
    CHECK(wizard.files.files.contains(FakeFileSystem::Key(meTemplates + u"\\Normal.dot")));
    CHECK(wizard.files.files.contains(FakeFileSystem::Key(u"D:\\WIN\\fonts\\Vudida.ttf")));
    // Windows ME gets no text fonts.
    CHECK(!wizard.files.files.contains(FakeFileSystem::Key(u"D:\\WIN\\fonts\\NurvelSans.ttf")));
}

// Each outcome of the installation lands on its page through the verbs.
void InstallationOutcomesShowTheirPage()
{
    const struct {
        const char* name;
        void (*arrange)(Wizard&);
        bool successPage;
        bool yesShown;
        std::u16string consentCaption; // empty: not checked
        std::u16string reportHeading;  // empty: no report
        int exitCode;                  // the program's, when the window is closed now
    } cases[] = {
        {"completed", [](Wizard&) {}, true, false, {}, {}, 0},
        {"word processor running",
         [](Wizard& w) { w.files.FailOn(templates + u"\\Normal.dot", FailureKind::Permission); },
         false,
         true,
         std::u16string(kWordRunningCaption),
         {},
         1604},
        // The wizard waits for it, saying so, with Yes hidden.
        {"another installer busy",
         [](Wizard& w) { w.files.lockedElsewhere = true; },
         false,
         false,
         std::u16string(kWaitingCaption),
         {},
         1618},
        {"a font missing from the medium",
         [](Wizard& w) { w.files.files.erase(FakeFileSystem::Key(w.probe.installerFolder + u"\\Vudida.ttf")); },
         true,
         false,
         {},
         std::u16string(kIncompleteHeading),
         1603},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = c.name;
        Wizard wizard;
        c.arrange(wizard);
        wizard.Run({"Command1"});
        wizard.Ticks(5);
        const Log log = wizard.Run({"Command3"});
        CHECK_EQ(wizard.Shows("Picture4"), c.successPage);
        CHECK_EQ(wizard.Shows("Picture1"), true);
        CHECK_EQ(wizard.Shows("Command3"), c.yesShown);
        if (!c.consentCaption.empty())
            CHECK_EQ(Utf8(wizard.controls.Find("Label3").caption), Utf8(c.consentCaption));
        CHECK_EQ(WindowsExitCode(wizard.logic.Result()), c.exitCode);
        const std::u16string success = wizard.controls.Find("Label11").caption;
        if (c.reportHeading.empty()) {
            CHECK_EQ(Utf8(success), Utf8(u"تم التثبيت بنجاح"));
        } else {
            CHECK_EQ(Utf8(success.substr(0, c.reportHeading.size())), Utf8(c.reportHeading));
            CHECK(success.find(u"Vudida.ttf") != std::u16string::npos);
            // The report is laid out before its page is shown.
            CHECK_EQ(Log(log.end() - 2, log.end()), (Log{"report in Label11 over Label14", "show Picture4"}));
        }
    }
}

// Yes while another installation holds the lock: the window goes on
// answering and says that it waits, each tick tries again, and the
// installation runs by itself once the lock is free. No calls the wait off.
void AnotherInstallationIsWaitedFor()
{
    Wizard wizard;
    wizard.files.lockedElsewhere = true;
    wizard.Run({"Command1"});
    wizard.Ticks(5);
    wizard.Run({"Command3"});
    wizard.Ticks(3);
    CHECK_EQ(Utf8(wizard.controls.Find("Label3").caption), Utf8(kWaitingCaption));
    CHECK(!wizard.Shows("Command3"));
    CHECK(!wizard.Shows("Picture4"));
    CHECK(!wizard.files.files.contains(FakeFileSystem::Key(templates + u"\\OldNormal.dot")));
    wizard.files.lockedElsewhere = false;
    wizard.Ticks(1);
    CHECK(wizard.Shows("Picture4"));
    CHECK_EQ(WindowsExitCode(wizard.logic.Result()), 0);

    Wizard declined;
    declined.files.lockedElsewhere = true;
    declined.Run({"Command1"});
    declined.Ticks(5);
    declined.Run({"Command3", "Command4"});
    declined.files.lockedElsewhere = false;
    declined.Ticks(2);
    CHECK(!declined.Shows("Picture4"));
    CHECK(!declined.files.files.contains(FakeFileSystem::Key(templates + u"\\OldNormal.dot")));
    CHECK_EQ(WindowsExitCode(declined.logic.Result()), 1602);
}

// The command line's switches reach the wizard: for the user running it
// only, also with an administrator's rights, and every step in the log.
void SwitchesReachTheWizard()
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("glyphinstall-wizard-log-" + std::to_string(std::rand()));
    {
        InstallLog log(path);
        Wizard wizard([](FixedProbe& probe) { probe.elevated = true; }, {true, &log});
        wizard.files.userFontsFolder = u"C:\\Users\\student\\AppData\\Local\\Microsoft\\Windows\\Fonts";
        wizard.Run({"Command1"});
        wizard.Ticks(5);
        wizard.Run({"Command3"});
        CHECK(wizard.Shows("Picture4"));
        // Her own entry, none of the machine's.
        CHECK(wizard.files.RegistryText(u"HKCU\\installed-programs\\Glyphboard", u"DisplayName").has_value());
        CHECK(!wizard.files.RegistryText(u"HKLM\\installed-programs\\Glyphboard", u"DisplayName").has_value());
    }
    std::string text;
    {
        std::ifstream file(path);
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove(path);
    for (const char* line :
         {"user: student\n", "installation lock: taken\n",
          "copy E:\\setup\\Glyphboard.exe -> C:\\Nurvel\\Glyphboard.exe: ok\n",
          "set HKCU\\installed-programs\\Glyphboard\\DisplayName = Glyphboard: ok\n", "installed\n"}) {
        check::CurrentCase() = line;
        CHECK(text.find(line) != std::string::npos);
    }
}

} // namespace

// Closed before Yes was ever pressed, the wizard ends as cancelled; a Yes
// after the word processor was closed ends it as done.
void TheWizardEndsWithItsLastOutcome()
{
    Wizard cancelled;
    cancelled.Run({"Command1", "Command2"});
    CHECK_EQ(WindowsExitCode(cancelled.logic.Result()), 1602);

    Wizard retried;
    retried.files.FailOn(templates + u"\\Normal.dot", FailureKind::Permission, 1);
    retried.Run({"Command1"});
    retried.Ticks(5);
    retried.Run({"Command3"});
    CHECK_EQ(WindowsExitCode(retried.logic.Result()), 1604);
    retried.Run({"Command3"});
    CHECK_EQ(WindowsExitCode(retried.logic.Result()), 0);
}

int main()
{
    return check::Run({
        {"StartUpFillsTheWelcomeViewFromTheList", StartUpFillsTheWelcomeViewFromTheList},
        {"EachButtonDoesItsOwnStep", EachButtonDoesItsOwnStep},
        {"YesAppearsAtTheFifthTickOnly", YesAppearsAtTheFifthTickOnly},
        {"LaterTicksNeitherShowYesNorOverflow", LaterTicksNeitherShowYesNorOverflow},
        {"InstallationTakesTheProbesFacts", InstallationTakesTheProbesFacts},
        {"InstallationOutcomesShowTheirPage", InstallationOutcomesShowTheirPage},
        {"AnotherInstallationIsWaitedFor", AnotherInstallationIsWaitedFor},
        {"SwitchesReachTheWizard", SwitchesReachTheWizard},
        {"TheWizardEndsWithItsLastOutcome", TheWizardEndsWithItsLastOutcome},
    });
}
