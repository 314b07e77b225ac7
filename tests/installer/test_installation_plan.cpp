// The installation plan as a table: which system, scope and situation give
// which items, and that the engine and the uninstall follow that one plan.

#include "Check.h"
#include "Installation.h"
#include "InstallationPlan.h"
#include "InstallerFakes.h"
#include "PlanNames.h"
#include "UninstallPlan.h"

#include <string>
#include <vector>

using namespace installer;
using check::Utf8;
using installer::testing::FakeFileSystem;
using installer::testing::FixedProbe;
using installer::testing::RecordingDesktop;

namespace {

using Lines = std::vector<std::string>;

// An item as one line: "kind place/name scope", the scope as "machine" or
// "user".
Lines LinesOf(const InstallationPlan& plan)
{
    Lines lines;
    for (const PlanItem& item : plan) {
        std::string line = std::string(KindName(item.kind)) + " " + std::string(PlaceName(item.place));
        if (!item.name.empty())
            line += "/" + Utf8(std::u16string(item.name));
        line += item.scope == Scope::Machine ? " machine" : " user";
        lines.push_back(line);
    }
    return lines;
}

Lines operator+(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What every Windows installation puts in place, in the design's order:
// the template part, the fonts, the program folder and its files, then what
// makes the program known (its scope given).
const Lines kWindowsTemplate{"global-template templates/Normal.dot user"};
// Where the system names the user's roaming folder, the templates folder
// is made where Word has not made it yet, and the template goes among the
// personal ones too.
const Lines kProfileTemplates{"templates-folder templates user", "global-template templates/Normal.dot user",
                              "personal-template templates/VovediVoda.dot user"};
const Lines kTextFonts{"font fonts/NurvelSans.ttf machine", "font fonts/NurvelSansB.ttf machine"};
const Lines kMathFonts{"font fonts/Vudida.ttf machine", "font fonts/Dizever.ttf machine"};
const Lines kProgramFolder{"program-folder program machine", "folder-access program machine"};
const Lines kCompanions{"program-file program/NurvelT.nrv machine", "program-file program/NurvelV.nrv machine",
                        "program-file program/Glyphboard.exe machine"};
const Lines kDocpush{"program-file program/Docpush.exe machine"};
const Lines kGuide{"program-file program/GlyphboardGuide.html machine",
                   "program-file program/GlyphboardGuide.pdf machine"};

// Each user's own Word setting, for every Word version that has one.
const Lines kWordSettings{"word-setting word-options/12.0 user", "word-setting word-options/13.0 user",
                          "word-setting word-options/14.0 user", "word-setting word-options/15.0 user",
                          "word-setting word-options/16.0 user"};

// The uninstaller, the shortcuts and the entry; the user's Word setting
// between them where she gets her part.
Lines Announced(const char* scope, bool withWordSettings = true)
{
    const std::string s = scope;
    return Lines{"uninstaller program/Glyphinstall.exe machine", "shortcut start-menu/Glyphboard.lnk " + s,
                 "shortcut start-menu/\xd8\xaf\xd9\x84\xd9\x8a\xd9\x84 Glyphboard.lnk " + s}
           + (withWordSettings ? kWordSettings : Lines{})
           + Lines{"uninstall-entry installed-programs/Glyphboard " + s};
}

// A per-machine installation completes every other user's part at her
// logon.
const Lines kTemplateKept{"program-file program/VovediVoda.dot machine"};
const Lines kLogonComponent{"logon-component logon-components/{5D2E8B31-7A4C-4F19-9E06-B3C1D84A2F57} machine"};

InstallationFacts Facts(SystemKind system, bool elevated, bool me, bool roaming, bool userPartOnly = false)
{
    InstallationFacts facts;
    facts.userPartOnly = userPartOnly;
    facts.system = system;
    facts.elevated = elevated;
    facts.windowsMe = me;
    if (roaming)
        facts.roamingFolder = u"C:\\Users\\student\\AppData\\Roaming";
    return facts;
}

InstallationFacts OwnOnly(InstallationFacts facts)
{
    facts.currentUserOnly = true;
    return facts;
}

// Run as the system's own account, as deployment tools run installers.
InstallationFacts AsSystem(InstallationFacts facts)
{
    facts.systemAccount = true;
    return facts;
}

// System x scope x situation -> the items, in order.
void PlanFollowsSystemScopeAndSituation()
{
    const struct {
        const char* name;
        InstallationFacts facts;
        Lines expected;
    } cases[] = {
        {"Windows 10, standard user", Facts(SystemKind::Windows, false, false, true),
         kProfileTemplates + kTextFonts + kMathFonts + kProgramFolder + kCompanions + kDocpush + kGuide
             + Announced("user")},
        {"Windows 10, administrator: start menu and entry for everyone",
         Facts(SystemKind::Windows, true, false, true),
         kProfileTemplates + kTextFonts + kMathFonts + kProgramFolder + kCompanions + kDocpush + kGuide
             + kTemplateKept + Announced("machine") + kLogonComponent},
        // An administrator who asks for an installation of her own only
        // gets what a standard user gets, her own fonts included, and no
        // logon component.
        {"Windows 10, administrator asking for herself only",
         OwnOnly(Facts(SystemKind::Windows, true, false, true)),
         kProfileTemplates
             + Lines{"font fonts/NurvelSans.ttf user", "font fonts/NurvelSansB.ttf user",
                     "font fonts/Vudida.ttf user", "font fonts/Dizever.ttf user"}
             + kProgramFolder + kCompanions + kDocpush + kGuide + Announced("user")},
        {"Windows 10, standard user asking for herself only",
         OwnOnly(Facts(SystemKind::Windows, false, false, true)),
         kProfileTemplates + kTextFonts + kMathFonts + kProgramFolder + kCompanions + kDocpush + kGuide
             + Announced("user")},
        // The system's own account installing for the machine: its
        // profile is nobody's, so it gets neither template nor Word
        // setting; every user gets hers at logon through the component.
        {"Windows 10, machine scope as the system's own account",
         AsSystem(Facts(SystemKind::Windows, true, false, true)),
         kTextFonts + kMathFonts + kProgramFolder + kCompanions + kDocpush + kGuide + kTemplateKept
             + Announced("machine", false) + kLogonComponent},
        {"Windows 10, the system's own account without a known roaming folder",
         AsSystem(Facts(SystemKind::Windows, true, false, false)),
         kTextFonts + kMathFonts + kProgramFolder + kCompanions + kDocpush + kGuide + kTemplateKept
             + Announced("machine", false) + kLogonComponent},
        // Asked for its own installation only, it gets what it asked for.
        {"Windows 10, the system's own account asking for itself only",
         OwnOnly(AsSystem(Facts(SystemKind::Windows, true, false, true))),
         kProfileTemplates
             + Lines{"font fonts/NurvelSans.ttf user", "font fonts/NurvelSansB.ttf user",
                     "font fonts/Vudida.ttf user", "font fonts/Dizever.ttf user"}
             + kProgramFolder + kCompanions + kDocpush + kGuide + Announced("user")},
        {"Windows XP without a known roaming folder: no personal template",
         Facts(SystemKind::Windows, false, false, false),
         kWindowsTemplate + kTextFonts + kMathFonts + kProgramFolder + kCompanions + kDocpush + kGuide
             + Announced("user")},
        {"Windows ME: neither text fonts nor Docpush", Facts(SystemKind::Windows, true, true, false),
         kWindowsTemplate + kMathFonts + kProgramFolder + kCompanions + kGuide + kTemplateKept
             + Announced("machine") + kLogonComponent},
        // Each user's own part, at her logon: her template and her Word
        // setting, nothing of the machine's, whoever she is.
        {"each user's part, standard user", Facts(SystemKind::Windows, false, false, true, true),
         kProfileTemplates + kWordSettings},
        {"each user's part, an administrator logging on", Facts(SystemKind::Windows, true, false, true, true),
         kProfileTemplates + kWordSettings},
        {"each user's part without a known roaming folder", Facts(SystemKind::Windows, false, false, false, true),
         kWindowsTemplate + kWordSettings},
        // Linux: everything is the user's own; the office is told which
        // template to start from, the alias goes beside the fonts, the
        // palette's extension goes into the office; nothing is announced.
        {"Linux", Facts(SystemKind::Linux, false, false, false),
         Lines{"global-template templates/Normal.dot user",
               "template-setting office/registrymodifications.xcu user", "font fonts/NurvelSans.ttf user",
               "font fonts/NurvelSansB.ttf user", "font fonts/Vudida.ttf user", "font fonts/Dizever.ttf user",
               "font-setting font-settings/65-traditional-arabic.conf user", "program-folder program user",
               "program-file program/NurvelT.nrv user", "program-file program/NurvelV.nrv user",
               "program-file program/Glyphboard.exe user", "program-file program/Docpush.exe user",
               "program-file program/GlyphboardGuide.html user", "program-file program/GlyphboardGuide.pdf user",
               "office-component office/glyphboard.oxt user"}},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = c.name;
        CHECK_EQ(LinesOf(PlanInstallation(c.facts)), c.expected);
    }
}

// Only the global template keeps something of the user's (her Normal.dot),
// besides the settings an installation replaces.
void WhatEachItemKeepsAndHowItIsUndone()
{
    for (const PlanItem& item : EverythingInstalled(SystemKind::Windows)) {
        check::CurrentCase() = Utf8(std::u16string(item.name));
        switch (item.kind) {
        case ItemKind::GlobalTemplate:
            CHECK(item.undo == Undo::RemoveIfProducts);
            CHECK(!item.keeps.empty());
            break;
        case ItemKind::WordSetting:
            CHECK(item.undo == Undo::ResetIfOurs);
            CHECK(!item.keeps.empty());
            break;
        case ItemKind::Font: CHECK(item.undo == Undo::RemoveFont); break;
        // The templates folder is the word processor's as much as ours: it stays.
        case ItemKind::TemplatesFolder:
        case ItemKind::FolderAccess: CHECK(item.undo == Undo::Nothing); break;
        default: CHECK(item.keeps.empty()); CHECK(item.undo != Undo::Nothing);
        }
    }
}

// The uninstall takes back every item any Windows installation can have
// put in place, from the same plan: a file, font, shortcut, setting or
// entry of the plan that it would not remove would be left behind.
void UninstallTakesBackEveryItem()
{
    const InstalledRecord record{u"c:\\Nurvel", u"T:\\Templates", u"F:\\Fonts", u"12.0;13.0;14.0;15.0;16.0"};
    const std::vector<UninstallStep> steps = PlanUninstall(record);
    const auto removes = [&](UninstallAction action, const std::u16string& target) {
        for (const UninstallStep& step : steps) {
            if (step.action == action && step.target == target)
                return true;
        }
        return false;
    };
    for (const PlanItem& item : EverythingInstalled(SystemKind::Windows)) {
        const std::u16string name(item.name);
        check::CurrentCase() = std::string(KindName(item.kind)) + " " + Utf8(name);
        switch (item.kind) {
        case ItemKind::GlobalTemplate:
            CHECK(removes(UninstallAction::RemoveNormalIfProducts, u"T:\\Templates\\" + name));
            break;
        case ItemKind::PersonalTemplate:
            CHECK(removes(UninstallAction::RemoveFile, u"T:\\Templates\\" + name));
            break;
        case ItemKind::Font: CHECK(removes(UninstallAction::RemoveFont, u"F:\\Fonts\\" + name)); break;
        case ItemKind::ProgramFile: CHECK(removes(UninstallAction::RemoveFile, u"c:\\Nurvel\\" + name)); break;
        case ItemKind::Uninstaller:
            CHECK(removes(UninstallAction::RemoveUninstaller, u"c:\\Nurvel\\" + name));
            break;
        case ItemKind::ProgramFolder: CHECK(removes(UninstallAction::RemoveFolderAfterExit, u"c:\\Nurvel")); break;
        case ItemKind::Shortcut: CHECK(removes(UninstallAction::RemoveShortcut, name)); break;
        case ItemKind::WordSetting: CHECK(removes(UninstallAction::ResetWordPersonalTemplates, name)); break;
        case ItemKind::UninstallEntry: CHECK(removes(UninstallAction::RemoveEntry, u"")); break;
        case ItemKind::LogonComponent: CHECK(removes(UninstallAction::RemoveLogonComponent, name)); break;
        case ItemKind::TemplatesFolder: break; // stays, the word processor's own
        case ItemKind::FolderAccess: break;    // goes with the folder
        default: CHECK(!"an item of another system's plan");
        }
    }
}

// The announcement the engine hands the system comes from the plan's items.
void AnnouncementComesFromThePlan()
{
    const Announcement announcement =
        MakeAnnouncement(PlanInstallation(Facts(SystemKind::Windows, true, false, true)), u"c:\\Nurvel",
                         u"T:\\Templates", u"F:\\Fonts");
    CHECK_EQ(Utf8(announcement.uninstaller), std::string("Glyphinstall.exe"));
    CHECK_EQ(announcement.shortcuts.size(), std::size_t(2));
    if (announcement.shortcuts.size() == 2) {
        CHECK_EQ(Utf8(announcement.shortcuts[0].target), std::string("Glyphboard.exe"));
        CHECK_EQ(Utf8(announcement.shortcuts[1].target), std::string("GlyphboardGuide.html"));
    }
    CHECK_EQ(announcement.wordVersions.size(), std::size_t(5));
    CHECK_EQ(Utf8(announcement.entryName), std::string("Glyphboard"));
    CHECK(announcement.forMachine);
    CHECK_EQ(Utf8(announcement.logonComponent), std::string("{5D2E8B31-7A4C-4F19-9E06-B3C1D84A2F57}"));

    // Each user's own part announces her Word setting only: no entry, no
    // shortcut, no component.
    const Announcement userPart = MakeAnnouncement(
        PlanInstallation(Facts(SystemKind::Windows, true, false, true, true)), u"", u"T:\\Templates", u"");
    CHECK(userPart.entryName.empty());
    CHECK(userPart.shortcuts.empty());
    CHECK(userPart.logonComponent.empty());
    CHECK_EQ(userPart.wordVersions.size(), std::size_t(5));
}

// The installing user's part is done at once, and the announcement says so
// (her logon need not run the component again); the system's own account
// installing for the machine leaves its profile's Normal.dot alone and
// records no templates folder for the uninstall.
void SystemAccountGetsNoUserPart()
{
    for (const bool systemAccount : {false, true}) {
        check::CurrentCase() = systemAccount ? "the system's own account" : "an administrator";
        FixedProbe probe;
        probe.elevated = true;
        probe.systemAccount = systemAccount;
        FakeFileSystem files;
        installer::testing::PrepareCompleteInstallation(files, probe);
        RecordingDesktop desktop;
        class : public InstallationControls {
            void Started() override { }
            void SetConsentCaption(const std::u16string&) override { }
            void SetYesVisible(bool) override { }
            void ShowSuccessPage() override { }
            void ShowIncompletePage(const std::u16string&) override { }
        } controls;
        const InstallationFacts facts = ProbeFacts(probe);
        CHECK_EQ(facts.systemAccount, systemAccount);
        CHECK_EQ(static_cast<int>(RunInstallation(controls, files, desktop, facts).outcome),
                 static_cast<int>(InstallationOutcome::Completed));
        const std::u16string normal = installer::testing::kStudentTemplates + u"\\Normal.dot";
        CHECK_EQ(files.files[FakeFileSystem::Key(normal)], systemAccount ? "user's template" : "x");
        CHECK_EQ(files.Exists(installer::testing::kStudentTemplates + u"\\OldNormal.dot"), !systemAccount);
        CHECK_EQ(files.announcements.size(), std::size_t(1));
        if (files.announcements.size() == 1) {
            const Announcement& announced = files.announcements.front();
            CHECK_EQ(announced.userPartDone, !systemAccount);
            CHECK_EQ(announced.templatesFolder.empty(), systemAccount);
            CHECK_EQ(Utf8(announced.logonComponent), std::string("{5D2E8B31-7A4C-4F19-9E06-B3C1D84A2F57}"));
            CHECK(announced.forMachine);
        }
    }
}

// A platform that has only the file operations, none of the steps a
// Windows plan holds beyond them: each such step fails its part, named on
// the last page; none is passed over as if done.
class CopiesOnly final : public FileSystem {
public:
    explicit CopiesOnly(FakeFileSystem& files) : files_(files) { }
    void CopyFileReplacing(const std::u16string& s, const std::u16string& d) override
    {
        files_.CopyFileReplacing(s, d);
    }
    void CopyFileNew(const std::u16string& s, const std::u16string& d) override { files_.CopyFileNew(s, d); }
    void CreateFolder(const std::u16string& path) override { files_.CreateFolder(path); }
    void TestFolderExists(const std::u16string& path) override { files_.TestFolderExists(path); }
    bool Exists(const std::u16string& path) override { return files_.Exists(path); }
    void TestReadable(const std::u16string& path) override { files_.TestReadable(path); }
    bool SameContents(const std::u16string& a, const std::u16string& b) override
    {
        return files_.SameContents(a, b);
    }
    std::optional<std::u16string> PlaceFolder(Place place, Scope scope, const InstallationFacts& facts) override
    {
        return files_.PlaceFolder(place, scope, facts);
    }
    std::u16string PathIn(const std::u16string& folder, std::u16string_view name) override
    {
        return files_.PathIn(folder, name);
    }
    bool LockInstallation() override { return true; }
    void UnlockInstallation() override { }

private:
    FakeFileSystem& files_;
};

class RecordingControls final : public InstallationControls {
public:
    void Started() override { }
    void SetConsentCaption(const std::u16string&) override { }
    void SetYesVisible(bool) override { }
    void ShowSuccessPage() override { success = true; }
    void ShowIncompletePage(const std::u16string& text) override { report = text; }
    bool success = false;
    std::u16string report;
};

void StepsThePlatformLacksFailTheirPart()
{
    FixedProbe probe;
    FakeFileSystem files;
    installer::testing::PrepareCompleteInstallation(files, probe);
    CopiesOnly copiesOnly(files);
    RecordingDesktop desktop;
    RecordingControls controls;
    const InstallationOutcome outcome = RunInstallation(controls, copiesOnly, desktop, ProbeFacts(probe)).outcome;
    CHECK_EQ(static_cast<int>(outcome), static_cast<int>(InstallationOutcome::Incomplete));
    CHECK(!controls.success);
    // The first font cannot be registered, and the install folder cannot
    // get its access list.
    CHECK(controls.report.find(PartNotInstalledLine(
              InstallPart::Fonts, FailureText(FileAction::Register, u"NurvelSans.ttf", FailureKind::Other)))
          != std::u16string::npos);
    CHECK(controls.report.find(PartNotInstalledLine(
              InstallPart::ProgramFiles, FailureText(FileAction::CreateFolder, u"Nurvel", FailureKind::Other)))
          != std::u16string::npos);
}

} // namespace

int main()
{
    return check::Run({
        {"PlanFollowsSystemScopeAndSituation", PlanFollowsSystemScopeAndSituation},
        {"WhatEachItemKeepsAndHowItIsUndone", WhatEachItemKeepsAndHowItIsUndone},
        {"UninstallTakesBackEveryItem", UninstallTakesBackEveryItem},
        {"AnnouncementComesFromThePlan", AnnouncementComesFromThePlan},
        {"SystemAccountGetsNoUserPart", SystemAccountGetsNoUserPart},
        {"StepsThePlatformLacksFailTheirPart", StepsThePlatformLacksFailTheirPart},
    });
}
