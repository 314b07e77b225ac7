#include "InstallationPlan.h"

#include "TextFont.h"

#include <array>

namespace installer {
namespace {

enum class Systems { Windows, Linux, Both };

// Whether an installation holds the item.
enum class When {
    Always,
    NotOnMe,           // Windows ME gets neither the text fonts nor Docpush
    WithProfileFolder, // only where the system names the user's roaming folder
    ForMachine,        // only an installation for the whole machine
};

// Machine: for the whole machine where the system has such a place, else
// for the user; User: always the user's; OfRun: the machine's when the
// installer runs with an administrator's rights, else the user's; Fonts:
// Machine, but the user's own when an administrator asked for an
// installation of her own only, so that nothing of it is the machine's.
enum class Scoped { Machine, User, OfRun, Fonts };

struct Row {
    Systems systems;
    When when;
    ItemKind kind;
    std::u16string_view source;
    Place place;
    std::u16string_view name;
    Scoped scope;
    Undo undo;
    std::u16string_view keeps;
    InstallPart part;
    std::u16string_view target = {};
};

constexpr std::u16string_view kUsersTemplate = u"Normal.dot as OldNormal.dot, OldNormal2.dot ...";
constexpr std::u16string_view kUsersSetting = u"the earlier default template, as glyphboard-earlier-template*.xcu";
constexpr std::u16string_view kUsersFolder = u"a personal templates folder chosen in Word";

using K = ItemKind;
using P = Place;
using S = Scoped;
using IP = InstallPart;
using glyphboard::kFontAliasFileName;

// The installation, in the order it is done: the template part, the fonts
// part, then the program folder and what makes the program known. A
// per-machine installation keeps the template in the program folder too:
// the installed Glyphinstall.exe takes each user's part from there at her
// logon.
// clang-format off
constexpr std::array kRows{
    Row{Systems::Windows, When::WithProfileFolder, K::TemplatesFolder,  {},                            P::TemplatesFolder,    {},                                         S::User,    Undo::Nothing,          {},             IP::Template},
    Row{Systems::Both,    When::Always,            K::GlobalTemplate,   u"VovediVoda.dot",             P::TemplatesFolder,    u"Normal.dot",                              S::User,    Undo::RemoveIfProducts, kUsersTemplate, IP::Template},
    Row{Systems::Linux,   When::Always,            K::TemplateSetting,  u"VovediVoda.dot",             P::OfficeProfile,      u"registrymodifications.xcu",               S::User,    Undo::ResetIfOurs,      kUsersSetting,  IP::Template},
    Row{Systems::Windows, When::WithProfileFolder, K::PersonalTemplate, u"VovediVoda.dot",             P::TemplatesFolder,    u"VovediVoda.dot",                          S::User,    Undo::RemoveFile,       {},             IP::Template},
    Row{Systems::Both,    When::NotOnMe,           K::Font,             u"NurvelSans.ttf",             P::FontsFolder,        u"NurvelSans.ttf",                          S::Fonts,   Undo::RemoveFont,       {},             IP::Fonts},
    Row{Systems::Both,    When::NotOnMe,           K::Font,             u"NurvelSansB.ttf",            P::FontsFolder,        u"NurvelSansB.ttf",                         S::Fonts,   Undo::RemoveFont,       {},             IP::Fonts},
    Row{Systems::Both,    When::Always,            K::Font,             u"Vudida.ttf",                 P::FontsFolder,        u"Vudida.ttf",                              S::Fonts,   Undo::RemoveFont,       {},             IP::Fonts},
    Row{Systems::Both,    When::Always,            K::Font,             u"Dizever.ttf",                P::FontsFolder,        u"Dizever.ttf",                             S::Fonts,   Undo::RemoveFont,       {},             IP::Fonts},
    Row{Systems::Linux,   When::Always,            K::FontSetting,      kFontAliasFileName,            P::FontSettingsFolder, kFontAliasFileName,                          S::User,    Undo::RemoveFile,       {},             IP::Fonts},
    Row{Systems::Both,    When::Always,            K::ProgramFolder,    {},                            P::ProgramFolder,      {},                                         S::Machine, Undo::RemoveAfterExit,  {},             IP::ProgramFiles},
    Row{Systems::Windows, When::Always,            K::FolderAccess,     {},                            P::ProgramFolder,      {},                                         S::Machine, Undo::Nothing,          {},             IP::ProgramFiles},
    Row{Systems::Both,    When::Always,            K::ProgramFile,      u"NurvelT.nrv",                P::ProgramFolder,      u"NurvelT.nrv",                             S::Machine, Undo::RemoveFile,       {},             IP::ProgramFiles},
    Row{Systems::Both,    When::Always,            K::ProgramFile,      u"NurvelV.nrv",                P::ProgramFolder,      u"NurvelV.nrv",                             S::Machine, Undo::RemoveFile,       {},             IP::ProgramFiles},
    Row{Systems::Both,    When::Always,            K::ProgramFile,      u"Glyphboard.exe",             P::ProgramFolder,      u"Glyphboard.exe",                          S::Machine, Undo::RemoveFile,       {},             IP::ProgramFiles},
    Row{Systems::Both,    When::NotOnMe,           K::ProgramFile,      u"Docpush.exe",                P::ProgramFolder,      u"Docpush.exe",                             S::Machine, Undo::RemoveFile,       {},             IP::ProgramFiles},
    Row{Systems::Both,    When::Always,            K::ProgramFile,      u"GlyphboardGuide.html",       P::ProgramFolder,      u"GlyphboardGuide.html",                    S::Machine, Undo::RemoveFile,       {},             IP::ProgramFiles},
    Row{Systems::Both,    When::Always,            K::ProgramFile,      u"GlyphboardGuide.pdf",        P::ProgramFolder,      u"GlyphboardGuide.pdf",                     S::Machine, Undo::RemoveFile,       {},             IP::ProgramFiles},
    Row{Systems::Windows, When::ForMachine,        K::ProgramFile,      u"VovediVoda.dot",             P::ProgramFolder,      u"VovediVoda.dot",                          S::Machine, Undo::RemoveFile,       {},             IP::ProgramFiles},
    Row{Systems::Linux,   When::Always,            K::OfficeComponent,  u"glyphboard.oxt",             P::OfficeProfile,      u"glyphboard.oxt",                          S::User,    Undo::RemoveFile,       {},             IP::OfficeComponent},
    Row{Systems::Windows, When::Always,            K::Uninstaller,      u"Glyphinstall.exe",           P::ProgramFolder,      u"Glyphinstall.exe",                        S::Machine, Undo::RemoveLast,       {},             IP::ProgramFiles},
    Row{Systems::Windows, When::Always,            K::Shortcut,         {},                            P::StartMenu,          u"Glyphboard.lnk",                          S::OfRun,   Undo::RemoveShortcut,   {},             IP::ProgramFiles,    u"Glyphboard.exe"},
    Row{Systems::Windows, When::Always,            K::Shortcut,         {},                            P::StartMenu,          u"دليل Glyphboard.lnk",                     S::OfRun,   Undo::RemoveShortcut,   {},             IP::ProgramFiles,    u"GlyphboardGuide.html"},
    Row{Systems::Windows, When::Always,            K::WordSetting,      {},                            P::WordOptions,        u"12.0",                                    S::User,    Undo::ResetIfOurs,      kUsersFolder,   IP::ProgramFiles},
    Row{Systems::Windows, When::Always,            K::WordSetting,      {},                            P::WordOptions,        u"13.0",                                    S::User,    Undo::ResetIfOurs,      kUsersFolder,   IP::ProgramFiles},
    Row{Systems::Windows, When::Always,            K::WordSetting,      {},                            P::WordOptions,        u"14.0",                                    S::User,    Undo::ResetIfOurs,      kUsersFolder,   IP::ProgramFiles},
    Row{Systems::Windows, When::Always,            K::WordSetting,      {},                            P::WordOptions,        u"15.0",                                    S::User,    Undo::ResetIfOurs,      kUsersFolder,   IP::ProgramFiles},
    Row{Systems::Windows, When::Always,            K::WordSetting,      {},                            P::WordOptions,        u"16.0",                                    S::User,    Undo::ResetIfOurs,      kUsersFolder,   IP::ProgramFiles},
    Row{Systems::Windows, When::Always,            K::UninstallEntry,   {},                            P::InstalledPrograms,  u"Glyphboard",                              S::OfRun,   Undo::RemoveEntry,      {},             IP::ProgramFiles},
    Row{Systems::Windows, When::ForMachine,        K::LogonComponent,   {},                            P::LogonComponents,    kLogonComponentName,                        S::Machine, Undo::RemoveEntry,      {},             IP::ProgramFiles},
};
// clang-format on

bool OnSystem(Systems systems, SystemKind system)
{
    return systems == Systems::Both || (systems == Systems::Windows) == (system == SystemKind::Windows);
}

PlanItem ItemOf(const Row& row, Scope scope)
{
    return {row.kind, row.source, row.place, row.name, scope, row.undo, row.keeps, row.part, row.target};
}

} // namespace

InstallationPlan PlanInstallation(const InstallationFacts& facts)
{
    // An administrator's installation is the machine's unless she asked for
    // one of her own only.
    const bool forMachine = facts.elevated && !facts.currentUserOnly;
    InstallationPlan plan;
    for (const Row& row : kRows) {
        if (!OnSystem(row.systems, facts.system))
            continue;
        if ((row.when == When::NotOnMe && facts.windowsMe)
            || (row.when == When::WithProfileFolder && !facts.roamingFolder)
            || (row.when == When::ForMachine && !(facts.system == SystemKind::Windows && forMachine)))
            continue;
        // Each user's own part: the rows that are always the user's.
        if (facts.userPartOnly && row.scope != Scoped::User)
            continue;
        // The system's own account installing for the machine: its profile
        // is nobody's, so no user's part goes there; every user gets hers
        // at her logon through the logon component.
        if (forMachine && facts.systemAccount && facts.system == SystemKind::Windows && row.scope == Scoped::User)
            continue;
        // A Linux installation is always the user's own.
        Scope scope = Scope::User;
        if (facts.system == SystemKind::Windows) {
            switch (row.scope) {
            case Scoped::Machine: scope = Scope::Machine; break;
            case Scoped::User: break;
            case Scoped::OfRun: scope = forMachine ? Scope::Machine : Scope::User; break;
            case Scoped::Fonts:
                scope = facts.elevated && facts.currentUserOnly ? Scope::User : Scope::Machine;
                break;
            }
        }
        plan.push_back(ItemOf(row, scope));
    }
    return plan;
}

InstallationPlan EverythingInstalled(SystemKind system)
{
    InstallationPlan plan;
    for (const Row& row : kRows) {
        if (OnSystem(row.systems, system))
            plan.push_back(ItemOf(row, row.scope == Scoped::User ? Scope::User : Scope::Machine));
    }
    return plan;
}

} // namespace installer
