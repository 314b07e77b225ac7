#include "InstallationPlan.h"

#include "TextFont.h"

#include <algorithm>
#include <array>

namespace installer {
namespace {

using K = ItemKind;
using P = Place;
using S = Scoped;
using D = Datum;
using W = When;
using glyphboard::kFontAliasFileName;

constexpr Systems Win = Systems::Windows;
constexpr Systems Lin = Systems::Linux;
constexpr Systems Both = Systems::Both;

// The entry among the installed programs and the logon component, by the
// names of their keys in their places.
constexpr std::u16string_view kEntry = u"Glyphboard";
constexpr std::u16string_view kComponent = kLogonComponentName;

// Everything an installation puts in place: the template part, the fonts
// part, then the program folder and what makes the program known. A
// per-machine installation keeps the template in the program folder too:
// the installed Glyphinstall.exe takes each user's part from there at her
// logon. The order within a kind is the order the work is done in.
// clang-format off
constexpr std::array kRows{
    //  system  when                               kind                  place                  name                           source                   value registry         datum                     text                     scope        undo                    keeps
    Row{Win,  W::WithProfileFolder,                K::TemplatesFolder,   P::TemplatesFolder,    {},                            {},                      {},                            D::None,                   {},                      S::User,     Undo::Keep,             Keeps::Nothing},
    Row{Both, W::Always,                           K::GlobalTemplate,    P::TemplatesFolder,    u"Normal.dot",                 u"VovediVoda.dot",       {},                            D::None,                   u"VovediVoda.dot",       S::User,     Undo::RemoveIfProducts, Keeps::Backups},
    Row{Win,  W::WithProfileFolder,                K::PersonalTemplate,  P::TemplatesFolder,    u"VovediVoda.dot",             u"VovediVoda.dot",       {},                            D::None,                   {},                      S::User,     Undo::Remove,           Keeps::Nothing},
    Row{Lin,  W::OnMedium,                         K::PersonalTemplate,  P::TemplatesFolder,    u"VovediVoda.ott",             u"VovediVoda.ott",       {},                            D::None,                   {},                      S::User,     Undo::RemoveIfProducts, Keeps::Nothing},
    Row{Lin,  W::Always,                           K::TemplateSetting,   P::OfficeProfile,      u"registrymodifications.xcu",  u"VovediVoda.dot",       {},                            D::None,                   u"VovediVoda.ott",       S::User,     Undo::ResetIfOurs,      Keeps::EarlierSetting},
    Row{Win,  W::NotOnMe,                          K::Font,              P::FontsFolder,        u"NurvelSans.ttf",             u"NurvelSans.ttf",       {},                            D::None,                   {},                      S::Fonts,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::NotOnMe,                          K::Font,              P::FontsFolder,        u"NurvelSansB.ttf",            u"NurvelSansB.ttf",      {},                            D::None,                   {},                      S::Fonts,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::Font,              P::FontsFolder,        u"Vudida.ttf",                 u"Vudida.ttf",           {},                            D::None,                   {},                      S::Fonts,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::Font,              P::FontsFolder,        u"Dizever.ttf",                u"Dizever.ttf",          {},                            D::None,                   {},                      S::Fonts,    Undo::Remove,           Keeps::Nothing},
    Row{Lin,  W::Always,                           K::Font,              P::FontsFolder,        u"NurvelSans.ttf",             u"NurvelSans.ttf",       {},                            D::None,                   {},                      S::User,     Undo::Remove,           Keeps::HerFile},
    Row{Lin,  W::Always,                           K::Font,              P::FontsFolder,        u"NurvelSansB.ttf",            u"NurvelSansB.ttf",      {},                            D::None,                   {},                      S::User,     Undo::Remove,           Keeps::HerFile},
    Row{Lin,  W::Always,                           K::Font,              P::FontsFolder,        u"Vudida.ttf",                 u"Vudida.ttf",           {},                            D::None,                   {},                      S::User,     Undo::Remove,           Keeps::HerFile},
    Row{Lin,  W::Always,                           K::Font,              P::FontsFolder,        u"Dizever.ttf",                u"Dizever.ttf",          {},                            D::None,                   {},                      S::User,     Undo::Remove,           Keeps::HerFile},
    Row{Lin,  W::OnMedium,                         K::FontSetting,       P::FontSettingsFolder, kFontAliasFileName,            kFontAliasFileName,      {},                            D::None,                   {},                      S::User,     Undo::Remove,           Keeps::HerFile},
    Row{Both, W::Always,                           K::ProgramFolder,     P::ProgramFolder,      u"Nurvel",                     {},                      {},                            D::None,                   {},                      S::Machine,  Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::FolderAccess,      P::ProgramFolder,      {},                            {},                      {},                            D::None,                   {},                      S::Machine,  Undo::Keep,             Keeps::Nothing},
    Row{Both, W::Companion,                        K::ProgramFile,       P::ProgramFolder,      u"NurvelT.nrv",                u"NurvelT.nrv",          {},                            D::None,                   {},                      S::Machine,  Undo::Remove,           Keeps::Nothing},
    Row{Both, W::Companion,                        K::ProgramFile,       P::ProgramFolder,      u"NurvelV.nrv",                u"NurvelV.nrv",          {},                            D::None,                   {},                      S::Machine,  Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::ProgramFile,       P::ProgramFolder,      u"Glyphboard.exe",             u"Glyphboard.exe",       {},                            D::None,                   {},                      S::Machine,  Undo::Remove,           Keeps::Nothing},
    Row{Lin,  W::Always,                           K::ProgramFile,       P::ProgramFolder,      u"Glyphboard",                 u"Glyphboard",           {},                            D::None,                   {},                      S::Machine,  Undo::Remove,           Keeps::Nothing},
    Row{Both, W::NotOnMe | W::Companion,           K::ProgramFile,       P::ProgramFolder,      u"Docpush.exe",                u"Docpush.exe",          {},                            D::None,                   {},                      S::Machine,  Undo::Remove,           Keeps::Nothing},
    Row{Both, W::Always,                           K::ProgramFile,       P::ProgramFolder,      u"GlyphboardGuide.html",       u"GlyphboardGuide.html", {},                            D::None,                   {},                      S::Machine,  Undo::Remove,           Keeps::Nothing},
    Row{Both, W::Always,                           K::ProgramFile,       P::ProgramFolder,      u"GlyphboardGuide.pdf",        u"GlyphboardGuide.pdf",  {},                            D::None,                   {},                      S::Machine,  Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::ForMachine,                       K::ProgramFile,       P::ProgramFolder,      u"VovediVoda.dot",             u"VovediVoda.dot",       {},                            D::None,                   {},                      S::Machine,  Undo::Remove,           Keeps::Nothing},
    Row{Lin,  W::Always,                           K::OfficeComponent,   P::OfficeProfile,      u"glyphboard.oxt",             u"glyphboard.oxt",       {},                            D::None,                   {},                      S::User,     Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::Uninstaller,       P::ProgramFolder,      u"Glyphinstall.exe",           u"Glyphinstall.exe",     {},                            D::None,                   {},                      S::Machine,  Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::Shortcut,          P::StartMenu,          u"Glyphboard.lnk",             {},                      {},                            D::None,                   u"Glyphboard.exe",       S::OfRun,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::Shortcut,          P::StartMenu,          u"دليل Glyphboard.lnk",        {},                      {},                            D::None,                   u"GlyphboardGuide.html", S::OfRun,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::WordSetting,       P::WordOptions,        u"12.0",                       {},                      u"PersonalTemplates",          D::TemplatesFolder,        {},                      S::User,     Undo::ResetIfOurs,      Keeps::HerChoice},
    Row{Win,  W::Always,                           K::WordSetting,       P::WordOptions,        u"13.0",                       {},                      u"PersonalTemplates",          D::TemplatesFolder,        {},                      S::User,     Undo::ResetIfOurs,      Keeps::HerChoice},
    Row{Win,  W::Always,                           K::WordSetting,       P::WordOptions,        u"14.0",                       {},                      u"PersonalTemplates",          D::TemplatesFolder,        {},                      S::User,     Undo::ResetIfOurs,      Keeps::HerChoice},
    Row{Win,  W::Always,                           K::WordSetting,       P::WordOptions,        u"15.0",                       {},                      u"PersonalTemplates",          D::TemplatesFolder,        {},                      S::User,     Undo::ResetIfOurs,      Keeps::HerChoice},
    Row{Win,  W::Always,                           K::WordSetting,       P::WordOptions,        u"16.0",                       {},                      u"PersonalTemplates",          D::TemplatesFolder,        {},                      S::User,     Undo::ResetIfOurs,      Keeps::HerChoice},
    Row{Win,  W::Always,                           K::EntryValue,        P::InstalledPrograms,  kEntry,                        {},                      u"DisplayName",                D::Text,                   u"Glyphboard",           S::OfRun,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::EntryValue,        P::InstalledPrograms,  kEntry,                        {},                      u"DisplayIcon",                D::ProgramFile,            u"Glyphboard.exe",       S::OfRun,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::EntryValue,        P::InstalledPrograms,  kEntry,                        {},                      u"InstallLocation",            D::ProgramFolder,          {},                      S::OfRun,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::EntryValue,        P::InstalledPrograms,  kEntry,                        {},                      u"DisplayVersion",             D::Version,                {},                      S::OfRun,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::EntryValue,        P::InstalledPrograms,  kEntry,                        {},                      u"Publisher",                  D::Publisher,              {},                      S::OfRun,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::EntryValue,        P::InstalledPrograms,  kEntry,                        {},                      u"EstimatedSize",              D::ProgramFolderKilobytes, {},                      S::OfRun,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::EntryValue,        P::InstalledPrograms,  kEntry,                        {},                      u"UninstallString",            D::RemovalCommand,         {},                      S::OfRun,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::EntryValue,        P::InstalledPrograms,  kEntry,                        {},                      u"QuietUninstallString",       D::QuietRemovalCommand,    {},                      S::OfRun,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::EntryValue,        P::InstalledPrograms,  kEntry,                        {},                      u"NoModify",                   D::Number,                 u"1",                    S::OfRun,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::EntryValue,        P::InstalledPrograms,  kEntry,                        {},                      u"NoRepair",                   D::Number,                 u"1",                    S::OfRun,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::EntryValue,        P::InstalledPrograms,  kEntry,                        {},                      u"TemplatesFolder",            D::TemplatesFolder,        {},                      S::OfRun,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::EntryValue,        P::InstalledPrograms,  kEntry,                        {},                      u"FontsFolder",                D::FontsFolder,            {},                      S::OfRun,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::Always,                           K::EntryValue,        P::InstalledPrograms,  kEntry,                        {},                      u"WordPersonalTemplatesSet",   D::WordVersionsSet,        {},                      S::OfRun,    Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::ForMachine,                       K::LogonValue,        P::LogonComponents,    kComponent,                    {},                      {},                            D::Text,                   u"Glyphboard",           S::Machine,  Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::ForMachine,                       K::LogonValue,        P::LogonComponents,    kComponent,                    {},                      u"StubPath",                   D::UserPartCommand,        {},                      S::Machine,  Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::ForMachine,                       K::LogonValue,        P::LogonComponents,    kComponent,                    {},                      u"Version",                    D::CommaVersion,           {},                      S::Machine,  Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::ForMachine,                       K::LogonValue,        P::LogonComponents,    kComponent,                    {},                      u"IsInstalled",                D::Number,                 u"1",                    S::Machine,  Undo::Remove,           Keeps::Nothing},
    Row{Win,  W::ForMachine,                       K::LogonMark,         P::LogonComponents,    kComponent,                    {},                      u"Version",                    D::CommaVersion,           {},                      S::User,     Undo::Remove,           Keeps::Nothing},
};
// clang-format on

bool OnSystem(Systems systems, SystemKind system)
{
    return systems == Systems::Both || (systems == Systems::Windows) == (system == SystemKind::Windows);
}

PlanItem ItemOf(const Row& row, Scope scope)
{
    return {row.kind, row.place, row.name, row.source, row.value, row.datum,
            row.text, scope,     row.undo, row.keeps,  row.when};
}

bool Missing(const InstallationFacts& facts, std::u16string_view source)
{
    return std::find(facts.missingFromMedium.begin(), facts.missingFromMedium.end(), source)
           != facts.missingFromMedium.end();
}

} // namespace

std::span<const Row> InstallationRows()
{
    return kRows;
}

InstallationPlan PlanInstallation(const InstallationFacts& facts, std::span<const Row> rows)
{
    // An administrator's installation is the machine's unless she asked for
    // one of her own only; each user's own part is never the machine's.
    const bool forMachine = facts.elevated && !facts.currentUserOnly && !facts.userPartOnly;
    InstallationPlan plan;
    for (const Row& row : rows) {
        if (!OnSystem(row.systems, facts.system))
            continue;
        if ((Has(row.when, When::NotOnMe) && facts.windowsMe)
            || (Has(row.when, When::WithProfileFolder) && !facts.roamingFolder)
            || (Has(row.when, When::ForMachine) && !(facts.system == SystemKind::Windows && forMachine))
            || ((Has(row.when, When::OnMedium) || Has(row.when, When::Companion)) && Missing(facts, row.source)))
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

InstallationPlan PlanRemoval(SystemKind system, Scope scope, std::span<const Row> rows)
{
    InstallationPlan plan;
    for (const Row& row : rows) {
        if (!OnSystem(row.systems, system))
            continue;
        if (Has(row.when, When::ForMachine) && scope != Scope::Machine)
            continue;
        Scope itemScope = Scope::User;
        if (system == SystemKind::Windows) {
            switch (row.scope) {
            case Scoped::Machine: itemScope = Scope::Machine; break;
            case Scoped::User: break;
            case Scoped::OfRun:
            case Scoped::Fonts: itemScope = scope; break;
            }
        }
        plan.push_back(ItemOf(row, itemScope));
    }
    return plan;
}

} // namespace installer
