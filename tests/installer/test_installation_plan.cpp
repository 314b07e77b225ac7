// The installation as one table: which system, scope and situation give
// which rows, what each row keeps and how it is undone, the order the
// engine works them in, that the removal takes every row back, and that a
// platform lacking a step the plan needs is refused before anything is
// touched. Plain C++, so that the Windows cross build runs it under wine too.

#include "Check.h"
#include "Installation.h"
#include "InstallationPlan.h"
#include "InstallerFakes.h"
#include "PlanNames.h"
#include "Removal.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace installer;
using check::Utf8;
using installer::testing::FakeFileSystem;
using installer::testing::Machine;
using installer::testing::kStudentTemplates;

namespace {

using Lines = std::vector<std::string>;

std::string Text(std::string_view text)
{
    return std::string(text);
}

// A row as one line: "kind place/name scope", a registry value's name after
// its key's.
std::string LineOf(const PlanItem& item)
{
    std::string line = Text(KindName(item.kind)) + " " + Text(PlaceName(item.place));
    if (!item.name.empty())
        line += "/" + Utf8(item.name);
    if (item.datum != Datum::None)
        line += " " + (item.value.empty() ? std::string("(default)") : Utf8(item.value));
    return line + (item.scope == Scope::Machine ? " machine" : " user");
}

Lines LinesOf(const InstallationPlan& plan)
{
    Lines lines;
    for (const PlanItem& item : plan)
        lines.push_back(LineOf(item));
    return lines;
}

Lines operator+(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What Windows installations put in place, in the table's order: the
// template part, the fonts, the program folder and its files, then what
// makes the program known.
const Lines kWindowsTemplate{"global-template templates/Normal.dot user"};
// Where the system names the user's roaming folder, the templates folder
// is made where Word has not made it yet, and the template goes among the
// personal ones too.
const Lines kProfileTemplates{"templates-folder templates user", "global-template templates/Normal.dot user",
                              "personal-template templates/VovediVoda.dot user"};
const Lines kTextFonts{"font fonts/NurvelSans.ttf machine", "font fonts/NurvelSansB.ttf machine"};
const Lines kMathFonts{"font fonts/Vudida.ttf machine", "font fonts/Dizever.ttf machine"};
const Lines kOwnFonts{"font fonts/NurvelSans.ttf user", "font fonts/NurvelSansB.ttf user",
                      "font fonts/Vudida.ttf user", "font fonts/Dizever.ttf user"};
const Lines kProgramFolder{"program-folder program/Nurvel machine", "folder-access program machine"};
const Lines kNrvFiles{"program-file program/NurvelT.nrv machine", "program-file program/NurvelV.nrv machine"};
const Lines kPalette{"program-file program/Glyphboard.exe machine"};
const Lines kDocpush{"program-file program/Docpush.exe machine"};
const Lines kGuide{"program-file program/GlyphboardGuide.html machine",
                   "program-file program/GlyphboardGuide.pdf machine"};
const Lines kProgramFiles = kNrvFiles + kPalette + kDocpush + kGuide;
// A per-machine installation keeps the template for each user's part.
const Lines kTemplateKept{"program-file program/VovediVoda.dot machine"};

// Each user's own Word setting, for every Word version that has one.
const Lines kWordSettings{"word-setting word-options/12.0 PersonalTemplates user",
                          "word-setting word-options/13.0 PersonalTemplates user",
                          "word-setting word-options/14.0 PersonalTemplates user",
                          "word-setting word-options/15.0 PersonalTemplates user",
                          "word-setting word-options/16.0 PersonalTemplates user"};

// The uninstaller, the shortcuts, the user's Word setting where she gets
// her part, and the values of the entry among the installed programs.
Lines Announced(const std::string& scope, bool withWordSettings = true)
{
    Lines lines{"uninstaller program/Glyphinstall.exe machine", "shortcut start-menu/Glyphboard.lnk " + scope,
                "shortcut start-menu/\xd8\xaf\xd9\x84\xd9\x8a\xd9\x84 Glyphboard.lnk " + scope};
    if (withWordSettings)
        lines = lines + kWordSettings;
    for (const char* value : {"DisplayName", "DisplayIcon", "InstallLocation", "DisplayVersion", "Publisher",
                              "EstimatedSize", "UninstallString", "QuietUninstallString", "NoModify", "NoRepair",
                              "TemplatesFolder", "FontsFolder", "WordPersonalTemplatesSet"})
        lines.push_back(std::string("entry-value installed-programs/Glyphboard ") + value + " " + scope);
    return lines;
}

// The component that completes every other user's part at her logon, and
// the installing user's mark that she has had hers.
const std::string kComponent = "logon-components/{5D2E8B31-7A4C-4F19-9E06-B3C1D84A2F57}";
const Lines kLogonComponent{
    "logon-value " + kComponent + " (default) machine", "logon-value " + kComponent + " StubPath machine",
    "logon-value " + kComponent + " Version machine", "logon-value " + kComponent + " IsInstalled machine"};
const Lines kLogonMark{"logon-mark " + kComponent + " Version user"};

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

// From a medium without the companion program.
InstallationFacts WithoutCompanion(InstallationFacts facts)
{
    facts.missingFromMedium = {u"NurvelT.nrv", u"NurvelV.nrv", u"Docpush.exe"};
    return facts;
}

// System x scope x situation -> the rows, in order.
void PlanFollowsSystemScopeAndSituation()
{
    const struct {
        const char* name;
        InstallationFacts facts;
        Lines expected;
    } cases[] = {
        {"Windows 10, standard user", Facts(SystemKind::Windows, false, false, true),
         kProfileTemplates + kTextFonts + kMathFonts + kProgramFolder + kProgramFiles + Announced("user")},
        {"Windows 10, administrator: start menu and entry for everyone, the logon component",
         Facts(SystemKind::Windows, true, false, true),
         kProfileTemplates + kTextFonts + kMathFonts + kProgramFolder + kProgramFiles + kTemplateKept
             + Announced("machine") + kLogonComponent + kLogonMark},
        // An administrator who asks for an installation of her own only
        // gets what a standard user gets, her own fonts included, and no
        // logon component.
        {"Windows 10, administrator asking for herself only",
         OwnOnly(Facts(SystemKind::Windows, true, false, true)),
         kProfileTemplates + kOwnFonts + kProgramFolder + kProgramFiles + Announced("user")},
        {"Windows 10, standard user asking for herself only",
         OwnOnly(Facts(SystemKind::Windows, false, false, true)),
         kProfileTemplates + kTextFonts + kMathFonts + kProgramFolder + kProgramFiles + Announced("user")},
        // The system's own account installing for the machine: its
        // profile is nobody's, so it gets neither template nor Word
        // setting nor mark; every user gets hers at logon.
        {"Windows 10, machine scope as the system's own account",
         AsSystem(Facts(SystemKind::Windows, true, false, true)),
         kTextFonts + kMathFonts + kProgramFolder + kProgramFiles + kTemplateKept + Announced("machine", false)
             + kLogonComponent},
        {"Windows 10, the system's own account asking for itself only",
         OwnOnly(AsSystem(Facts(SystemKind::Windows, true, false, true))),
         kProfileTemplates + kOwnFonts + kProgramFolder + kProgramFiles + Announced("user")},
        {"Windows XP without a known roaming folder: no personal template",
         Facts(SystemKind::Windows, false, false, false),
         kWindowsTemplate + kTextFonts + kMathFonts + kProgramFolder + kProgramFiles + Announced("user")},
        {"Windows ME: neither text fonts nor Docpush", Facts(SystemKind::Windows, true, true, false),
         kWindowsTemplate + kMathFonts + kProgramFolder + kNrvFiles + kPalette + kGuide + kTemplateKept
             + Announced("machine") + kLogonComponent + kLogonMark},
        // The companion program's files only where the medium carries them.
        {"Windows 10, a medium without the companion program",
         WithoutCompanion(Facts(SystemKind::Windows, false, false, true)),
         kProfileTemplates + kTextFonts + kMathFonts + kProgramFolder + kPalette + kGuide + Announced("user")},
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
         Lines{"global-template templates/Normal.dot user", "personal-template templates/VovediVoda.ott user",
               "template-setting office/registrymodifications.xcu user"}
             + kOwnFonts
             + Lines{"font-setting font-settings/65-traditional-arabic.conf user",
                     "program-folder program/Nurvel user", "program-file program/NurvelT.nrv user",
                     "program-file program/NurvelV.nrv user", "program-file program/Glyphboard user",
                     "program-file program/Docpush.exe user", "program-file program/GlyphboardGuide.html user",
                     "program-file program/GlyphboardGuide.pdf user",
                     "office-component office/glyphboard.oxt user"}},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("PlanFollowsSystemScopeAndSituation: ") + c.name;
        CHECK_EQ(check::Show(LinesOf(PlanInstallation(c.facts))), check::Show(c.expected));
    }
}

// How the removal undoes each kind of row and what of the user's each
// keeps, on each system: only the templates folder and the program
// folder's access stay; her Normal.dot is kept as backups, the office's
// earlier setting, her fonts and her alias are put back, a Word folder she
// chose is never replaced.
void WhatEachRowKeepsAndHowItIsUndone()
{
    const struct {
        ItemKind kind;
        Undo windowsUndo;
        Keeps windowsKeeps;
        Undo linuxUndo;
        Keeps linuxKeeps;
    } kinds[] = {
        {ItemKind::TemplatesFolder, Undo::Keep, Keeps::Nothing, Undo::Keep, Keeps::Nothing},
        {ItemKind::GlobalTemplate, Undo::RemoveIfProducts, Keeps::Backups, Undo::RemoveIfProducts, Keeps::Backups},
        {ItemKind::PersonalTemplate, Undo::Remove, Keeps::Nothing, Undo::RemoveIfProducts, Keeps::Nothing},
        {ItemKind::TemplateSetting, Undo::Keep, Keeps::Nothing, Undo::ResetIfOurs, Keeps::EarlierSetting},
        {ItemKind::Font, Undo::Remove, Keeps::Nothing, Undo::Remove, Keeps::HerFile},
        {ItemKind::FontSetting, Undo::Keep, Keeps::Nothing, Undo::Remove, Keeps::HerFile},
        {ItemKind::ProgramFolder, Undo::Remove, Keeps::Nothing, Undo::Remove, Keeps::Nothing},
        {ItemKind::FolderAccess, Undo::Keep, Keeps::Nothing, Undo::Keep, Keeps::Nothing},
        {ItemKind::ProgramFile, Undo::Remove, Keeps::Nothing, Undo::Remove, Keeps::Nothing},
        {ItemKind::OfficeComponent, Undo::Keep, Keeps::Nothing, Undo::Remove, Keeps::Nothing},
        {ItemKind::Uninstaller, Undo::Remove, Keeps::Nothing, Undo::Keep, Keeps::Nothing},
        {ItemKind::Shortcut, Undo::Remove, Keeps::Nothing, Undo::Keep, Keeps::Nothing},
        {ItemKind::WordSetting, Undo::ResetIfOurs, Keeps::HerChoice, Undo::Keep, Keeps::Nothing},
        {ItemKind::EntryValue, Undo::Remove, Keeps::Nothing, Undo::Keep, Keeps::Nothing},
        {ItemKind::LogonValue, Undo::Remove, Keeps::Nothing, Undo::Keep, Keeps::Nothing},
        {ItemKind::LogonMark, Undo::Remove, Keeps::Nothing, Undo::Keep, Keeps::Nothing},
    };
    for (const SystemKind system : {SystemKind::Windows, SystemKind::Linux}) {
        for (const PlanItem& item : PlanRemoval(system, Scope::Machine)) {
            check::CurrentCase() = "WhatEachRowKeepsAndHowItIsUndone: " + LineOf(item);
            for (const auto& kind : kinds) {
                if (kind.kind != item.kind)
                    continue;
                const bool windows = system == SystemKind::Windows;
                CHECK(item.undo == (windows ? kind.windowsUndo : kind.linuxUndo));
                CHECK(item.keeps == (windows ? kind.windowsKeeps : kind.linuxKeeps));
            }
        }
    }
}

// The order of the work, as the engine walks the kinds table over a plan:
// printed, and compared with the design's order.
Lines OrderOf(const InstallationPlan& plan)
{
    Lines lines;
    for (const InstallationStep& step : InstallationOrder(plan)) {
        std::string names;
        for (const PlanItem& item : step.items)
            names += (names.empty() ? "" : ", ") + Utf8(item.value.empty() ? item.name : item.value);
        lines.push_back(Text(KindName(step.line.kind)) + ": " + Text(InstallingName(step.line.how))
                        + (names.empty() ? "" : " (" + names + ")"));
    }
    return lines;
}

Lines RemovalOrderOf(const InstallationPlan& plan)
{
    Lines lines;
    for (const RemovalStep& step : RemovalOrder(plan)) {
        lines.push_back(Text(KindName(step.line.kind)) + ": " + Text(RemovingName(step.line.how))
                        + (step.line.onlyWhenNothingLeft ? ", once nothing else is left" : ""));
    }
    return lines;
}

void TheOrderOfTheWorkIsTheKindsTable()
{
    const Lines windows = OrderOf(PlanInstallation(Facts(SystemKind::Windows, true, false, true)));
    const Lines linux = OrderOf(PlanInstallation(Facts(SystemKind::Linux, false, false, false)));
    const Lines removal = RemovalOrderOf(PlanRemoval(SystemKind::Windows, Scope::Machine));
    for (const auto& [title, lines] : {std::pair{"Windows, for the machine", &windows}, std::pair{"Linux", &linux},
                                       std::pair{"Windows, removal", &removal}}) {
        std::printf("The order of the work, %s:\n", title);
        for (std::size_t i = 0; i < lines->size(); ++i)
            std::printf("%3zu. %s\n", i + 1, (*lines)[i].c_str());
    }
    check::CurrentCase() = "TheOrderOfTheWorkIsTheKindsTable: Windows";
    CHECK_EQ(check::Show(windows),
             check::Show(Lines{
                 "folder-access: test the program folder",
                 "templates-folder: make where missing",
                 "global-template: copy, keeping backups (Normal.dot)",
                 "personal-template: copy (VovediVoda.dot)",
                 "font: copy and register (NurvelSans.ttf, NurvelSansB.ttf, Vudida.ttf, Dizever.ttf)",
                 "font: show the folder (NurvelSans.ttf, NurvelSansB.ttf, Vudida.ttf, Dizever.ttf)",
                 "program-folder: make the program's own (Nurvel)",
                 "program-file: copy, once more on failure (NurvelT.nrv, NurvelV.nrv, Glyphboard.exe, Docpush.exe, "
                 "GlyphboardGuide.html, GlyphboardGuide.pdf, VovediVoda.dot)",
                 "word-setting: set where unset (PersonalTemplates, PersonalTemplates, PersonalTemplates, "
                 "PersonalTemplates, PersonalTemplates)",
                 "uninstaller: copy this installer (Glyphinstall.exe)",
                 "shortcut: make the shortcut (Glyphboard.lnk, \xd8\xaf\xd9\x84\xd9\x8a\xd9\x84 Glyphboard.lnk)",
                 "entry-value: set (DisplayName, DisplayIcon, InstallLocation, DisplayVersion, Publisher, "
                 "EstimatedSize, UninstallString, QuietUninstallString, NoModify, NoRepair, TemplatesFolder, "
                 "FontsFolder, WordPersonalTemplatesSet)",
                 "logon-value: set ({5D2E8B31-7A4C-4F19-9E06-B3C1D84A2F57}, StubPath, Version, IsInstalled)",
                 "logon-mark: set (Version)",
                 "folder-access: make the program's own again",
             }));
    check::CurrentCase() = "TheOrderOfTheWorkIsTheKindsTable: Linux";
    CHECK_EQ(check::Show(linux),
             check::Show(Lines{
                 "template-setting: test the settings (registrymodifications.xcu)",
                 "global-template: copy, keeping backups (Normal.dot)",
                 "personal-template: copy (VovediVoda.ott)",
                 "template-setting: make the default (registrymodifications.xcu)",
                 "font: copy and register (NurvelSans.ttf, NurvelSansB.ttf, Vudida.ttf, Dizever.ttf)",
                 "font-setting: copy, setting hers aside (65-traditional-arabic.conf)",
                 "font: show the folder (NurvelSans.ttf, NurvelSansB.ttf, Vudida.ttf, Dizever.ttf)",
                 "program-folder: make the program's own (Nurvel)",
                 "program-file: copy, once more on failure (NurvelT.nrv, NurvelV.nrv, Glyphboard, Docpush.exe, "
                 "GlyphboardGuide.html, GlyphboardGuide.pdf)",
                 "office-component: add to the office (glyphboard.oxt)",
             }));
    check::CurrentCase() = "TheOrderOfTheWorkIsTheKindsTable: the removal";
    CHECK_EQ(check::Show(removal), check::Show(Lines{
                                       "folder-access: test the program folder",
                                       "shortcut: delete",
                                       "font: unregister and delete",
                                       "global-template: delete",
                                       "personal-template: delete",
                                       "word-setting: delete the value",
                                       "program-file: delete",
                                       "logon-value: delete the key, once nothing else is left",
                                       "logon-mark: delete the key, once nothing else is left",
                                       "entry-value: delete the key, once nothing else is left",
                                       "uninstaller: delete the uninstaller, once nothing else is left",
                                       "program-folder: remove the folder, once nothing else is left",
                                   }));
}

// Every row an installation put in place goes again by its removal, as
// the row's Undo says, and what the installation kept of the user's comes
// back: on Windows, installed for the machine and for herself, removed
// from the medium and from the program folder; on Linux. Afterwards the
// machine holds what it held before, her backups aside.
void TheRemovalTakesBackEveryRow()
{
    const struct {
        const char* name;
        SystemKind system;
        bool elevated;
        bool fromProgramFolder; // the uninstaller that runs is the installed one
    } cases[] = {
        {"Windows, for the machine", SystemKind::Windows, true, false},
        {"Windows, for the machine, removed by the installed uninstaller", SystemKind::Windows, true, true},
        {"Windows, for herself", SystemKind::Windows, false, false},
        {"Linux", SystemKind::Linux, false, false},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("TheRemovalTakesBackEveryRow: ") + c.name;
        Machine machine(c.system);
        machine.probe.elevated = c.elevated;
        const FakeFileSystem::Files before = machine.files.files;
        const std::set<std::u16string> foldersBefore = machine.files.folders;
        InstallLog log;
        CHECK(machine.Install(log).outcome == InstallationOutcome::Completed);
        const InstallationPlan plan = PlanInstallation(machine.Facts());
        if (c.fromProgramFolder) {
            machine.files.runningProgram = u"C:\\Nurvel\\Glyphinstall.exe";
            machine.probe.installerFolder = u"C:\\Nurvel";
        }
        const RemovalReport report = machine.Remove(log);
        CHECK(report.result == RunResult::Done);

        for (const PlanItem& item : plan) {
            check::CurrentCase() = std::string("TheRemovalTakesBackEveryRow: ") + c.name + ": " + LineOf(item);
            const std::optional<std::u16string> folder =
                machine.files.PlaceFolder(item.place, item.scope, machine.Facts());
            const std::u16string path = folder ? *folder + u"\\" + std::u16string(item.name) : u"";
            const auto key = [&] { return FakeFileSystem::RegistryKey(item.place, item.scope, item.name); };
            switch (item.kind) {
            case ItemKind::TemplatesFolder:
            case ItemKind::FolderAccess: break; // they stay, or go with their folder
            case ItemKind::TemplateSetting: CHECK_EQ(machine.files.restoredDefaults.size(), std::size_t(1)); break;
            case ItemKind::OfficeComponent: CHECK_EQ(machine.files.componentsRemoved, 1); break;
            case ItemKind::WordSetting:
            case ItemKind::EntryValue:
            case ItemKind::LogonValue:
            case ItemKind::LogonMark: CHECK(!machine.files.RegistryValue(key(), item.value)); break;
            case ItemKind::Shortcut: CHECK(!machine.files.shortcuts.contains(FakeFileSystem::Key(path))); break;
            case ItemKind::ProgramFolder:
                // Where the running uninstaller lies in it, the folder goes
                // once the uninstaller has ended.
                if (c.fromProgramFolder)
                    CHECK(report.folderAfterExit == *folder);
                else
                    CHECK(!machine.files.Exists(*folder));
                break;
            case ItemKind::Uninstaller:
                // The running uninstaller goes with its folder once it has ended.
                CHECK_EQ(machine.files.Exists(path), c.fromProgramFolder);
                break;
            case ItemKind::GlobalTemplate:
            case ItemKind::PersonalTemplate:
            case ItemKind::Font:
            case ItemKind::FontSetting:
            case ItemKind::ProgramFile:
                // Gone (hers kept as a backup), or hers again.
                if (item.keeps == Keeps::Backups || !before.contains(FakeFileSystem::Key(path)))
                    CHECK(!machine.files.Exists(path));
                else
                    CHECK(machine.files.files[FakeFileSystem::Key(path)] == before.at(FakeFileSystem::Key(path)));
                break;
            }
        }
        // What the machine held before, and her Normal.dot kept as a backup
        // beside it; no registry value of the installation's left.
        check::CurrentCase() = std::string("TheRemovalTakesBackEveryRow: ") + c.name;
        FakeFileSystem::Files expected = before;
        expected.erase(FakeFileSystem::Key(kStudentTemplates + u"\\Normal.dot"));
        expected[FakeFileSystem::Key(kStudentTemplates + u"\\OldNormal.dot")] = "user's template";
        FakeFileSystem::Files after = machine.files.files;
        after.erase(FakeFileSystem::Key(u"C:\\Nurvel\\Glyphinstall.exe")); // goes after the uninstaller has ended
        CHECK(after == expected);
        CHECK(machine.files.registry.empty());
        CHECK(machine.files.shortcuts.empty());
    }
}

// The installing user's part is done at once, and her mark says so (her
// logon need not run the component again); the system's own account
// installing for the machine leaves its profile's Normal.dot alone,
// records no templates folder and makes no mark.
void SystemAccountGetsNoUserPart()
{
    for (const bool systemAccount : {false, true}) {
        check::CurrentCase() = systemAccount ? "the system's own account" : "an administrator";
        Machine machine(SystemKind::Windows);
        machine.probe.elevated = true;
        machine.probe.systemAccount = systemAccount;
        InstallLog log;
        CHECK(machine.Install(log).outcome == InstallationOutcome::Completed);
        const std::u16string normal = kStudentTemplates + u"\\Normal.dot";
        CHECK_EQ(machine.files.files[FakeFileSystem::Key(normal)], systemAccount ? "user's template" : "x");
        CHECK_EQ(machine.files.Exists(kStudentTemplates + u"\\OldNormal.dot"), !systemAccount);
        const std::u16string component = u"logon-components\\{5D2E8B31-7A4C-4F19-9E06-B3C1D84A2F57}";
        CHECK(machine.files.RegistryText(u"HKLM\\" + component, u"StubPath").has_value());
        CHECK_EQ(machine.files.RegistryText(u"HKCU\\" + component, u"Version").has_value(), !systemAccount);
        CHECK(machine.files.RegistryText(u"HKLM\\installed-programs\\Glyphboard", u"TemplatesFolder")
              == (systemAccount ? u"" : kStudentTemplates));
    }
}

// The values that make the installation known, as the design gives them,
// for an administrator's installation for the machine.
void TheRegistryValuesAreTheDesigns()
{
    Machine machine(SystemKind::Windows);
    machine.probe.elevated = true;
    InstallLog log;
    CHECK(machine.Install(log).outcome == InstallationOutcome::Completed);
    const std::u16string entry = u"HKLM\\installed-programs\\Glyphboard";
    const std::u16string component = u"HKLM\\logon-components\\{5D2E8B31-7A4C-4F19-9E06-B3C1D84A2F57}";
    const std::u16string mark = u"HKCU\\logon-components\\{5D2E8B31-7A4C-4F19-9E06-B3C1D84A2F57}";
    const std::u16string version = u"" GLYPHBOARD_TEST_VERSION;
    std::u16string commas = version;
    for (char16_t& c : commas)
        c = c == u'.' ? u',' : c;
    const struct {
        std::u16string key;
        std::u16string_view name;
        RegistryData data;
    } values[] = {
        {entry, u"DisplayName", {RegistryData::Type::Text, u"Glyphboard"}},
        {entry, u"DisplayIcon", {RegistryData::Type::Text, u"C:\\Nurvel\\Glyphboard.exe"}},
        {entry, u"InstallLocation", {RegistryData::Type::Text, u"C:\\Nurvel"}},
        {entry, u"DisplayVersion", {RegistryData::Type::Text, version}},
        {entry, u"Publisher", {RegistryData::Type::Text, u"The Glyphboard developers"}},
        // Each of the eight program files holds its own name: 1 kilobyte.
        {entry, u"EstimatedSize", {RegistryData::Type::Number, {}, 1}},
        {entry,
         u"UninstallString",
         {RegistryData::Type::Text, u"\"C:\\Nurvel\\Glyphinstall.exe\" /uninstall /allusers"}},
        {entry,
         u"QuietUninstallString",
         {RegistryData::Type::Text, u"\"C:\\Nurvel\\Glyphinstall.exe\" /uninstall /allusers /quiet"}},
        {entry, u"NoModify", {RegistryData::Type::Number, {}, 1}},
        {entry, u"NoRepair", {RegistryData::Type::Number, {}, 1}},
        {entry, u"TemplatesFolder", {RegistryData::Type::Text, kStudentTemplates}},
        {entry, u"FontsFolder", {RegistryData::Type::Text, u"C:\\WINDOWS\\fonts"}},
        {entry, u"WordPersonalTemplatesSet", {RegistryData::Type::Text, u"12.0;13.0;14.0;15.0;16.0"}},
        {component, u"", {RegistryData::Type::Text, u"Glyphboard"}},
        {component, u"StubPath", {RegistryData::Type::Text, u"\"C:\\Nurvel\\Glyphinstall.exe\" /peruser /quiet"}},
        {component, u"Version", {RegistryData::Type::Text, commas}},
        {component, u"IsInstalled", {RegistryData::Type::Number, {}, 1}},
        {mark, u"Version", {RegistryData::Type::Text, commas}},
        {u"HKCU\\word-options\\16.0", u"PersonalTemplates", {RegistryData::Type::ExpandText, kStudentTemplates}},
    };
    for (const auto& value : values) {
        check::CurrentCase() = "TheRegistryValuesAreTheDesigns: " + Utf8(value.key) + " " + Utf8(value.name);
        const std::optional<RegistryData> found = machine.files.RegistryValue(value.key, value.name);
        CHECK(found.has_value());
        if (found) {
            CHECK(found->type == value.data.type);
            CHECK_EQ(Utf8(found->text), Utf8(value.data.text));
            CHECK_EQ(found->number, value.data.number);
        }
    }
}

// A platform that lacks a step the plan needs is refused before anything
// is touched, with the step named in the log; a step only another system's
// plan needs is no loss.
void StepsThePlatformLacksRefuseTheRun()
{
    const struct {
        const char* name;
        SystemKind system;
        std::function<void(PlatformSteps&)> remove;
        std::string missing; // empty: nothing missing, the run completes
    } cases[] = {
        {"no font registration", SystemKind::Windows, [](PlatformSteps& s) { s.registerFont = {}; },
         "register a font"},
        {"no registry", SystemKind::Windows, [](PlatformSteps& s) { s.setRegistryValue = {}; },
         "set a registry value"},
        {"no shortcuts", SystemKind::Windows, [](PlatformSteps& s) { s.makeShortcut = {}; }, "make a shortcut"},
        {"no access lists", SystemKind::Windows, [](PlatformSteps& s) { s.restrictFolder = {}; },
         "restrict a folder"},
        {"no office component", SystemKind::Linux, [](PlatformSteps& s) { s.addOfficeComponent = {}; },
         "add the word processor's component"},
        {"Linux has no use for access lists", SystemKind::Linux, [](PlatformSteps& s) { s.restrictFolder = {}; },
         ""},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("StepsThePlatformLacksRefuseTheRun: ") + c.name;
        Machine machine(c.system);
        c.remove(machine.steps);
        const FakeFileSystem::Files before = machine.files.files;
        const std::string path = "steps-" + std::to_string(std::rand()) + ".log";
        InstallationOutcome outcome;
        {
            InstallLog log(std::filesystem::path{path});
            outcome = machine.Install(log).outcome;
        }
        std::string text;
        {
            std::ifstream file(path);
            text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        std::filesystem::remove(path);
        if (c.missing.empty()) {
            CHECK(outcome == InstallationOutcome::Completed);
            continue;
        }
        CHECK(outcome == InstallationOutcome::Failed);
        CHECK(machine.files.files == before);
        CHECK(machine.files.registry.empty());
        CHECK(text.find("this system has no step to: " + c.missing) != std::string::npos);
        CHECK(text.find("installation lock") == std::string::npos);
    }
}

} // namespace

int main()
{
    return check::Run({
        {"PlanFollowsSystemScopeAndSituation", PlanFollowsSystemScopeAndSituation},
        {"WhatEachRowKeepsAndHowItIsUndone", WhatEachRowKeepsAndHowItIsUndone},
        {"TheOrderOfTheWorkIsTheKindsTable", TheOrderOfTheWorkIsTheKindsTable},
        {"TheRemovalTakesBackEveryRow", TheRemovalTakesBackEveryRow},
        {"SystemAccountGetsNoUserPart", SystemAccountGetsNoUserPart},
        {"TheRegistryValuesAreTheDesigns", TheRegistryValuesAreTheDesigns},
        {"StepsThePlatformLacksRefuseTheRun", StepsThePlatformLacksRefuseTheRun},
    });
}
