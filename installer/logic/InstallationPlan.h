#pragma once

// Everything an installation puts in place, as one table of rows: every
// file, font, registry value, shortcut, setting and component, each with
// its system, its condition, its scope, how the removal takes it away and
// what of the user's it keeps. The table of kinds (ItemKinds.h) says how
// each kind is installed and taken away, and in which order; the engine
// (Installation.h, Removal.h) walks the rows through it.

#include "InstallationFacts.h"
#include "ItemKinds.h"
#include "Places.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace installer {

// On which systems a row is installed.
enum class Systems { Windows, Linux, Both };

// When an installation holds a row; a row may have several conditions.
enum class When : unsigned {
    Always = 0,
    NotOnMe = 1,           // Windows ME gets neither the text fonts nor Docpush
    WithProfileFolder = 2, // only where the system names the user's roaming folder
    ForMachine = 4,        // only an installation for the whole machine
    OnMedium = 8,          // only when the medium carries its source
    Companion = 16,        // a file of the companion program: only when the medium carries it
};
constexpr When operator|(When a, When b)
{
    return When(unsigned(a) | unsigned(b));
}
constexpr bool Has(When conditions, When condition)
{
    return (unsigned(conditions) & unsigned(condition)) != 0;
}

// Machine: for the whole machine where the system has such a place, else
// for the user; User: always the user's; OfRun: the machine's when the
// installer runs with an administrator's rights, else the user's; Fonts:
// Machine, but the user's own when an administrator asked for an
// installation of her own only, so that nothing of it is the machine's.
enum class Scoped { Machine, User, OfRun, Fonts };

// How the removal takes a row away; the kind says by what means
// (ItemKinds.h).
enum class Undo {
    Keep,             // it stays: the word processor's as much as the installation's
    Remove,           // it goes
    RemoveIfProducts, // it goes while it holds the product's bytes
    ResetIfOurs,      // it goes while it holds what the installation set there
};

// What of the user's a row keeps when it is put in place.
enum class Keeps {
    Nothing,
    Backups,        // her file of that name, as numbered backups that stay (OldNormal.dot, OldNormal2.dot ...)
    EarlierSetting, // her earlier setting, kept beside it and put back by the removal
    HerFile,        // her own file of that name, set aside and put back by the removal
    HerChoice,      // a setting she made herself, which the installation never replaces
};

// What a registry value holds. Text and Number take the row's text; the
// others are what this installation made or found.
enum class Datum {
    None,
    Text,                   // the row's text
    Number,                 // the row's text, as a number
    Version,                // the medium's version ("1.2.3")
    CommaVersion,           // the same as the logon components compare it ("1,2,3")
    Publisher,              // who makes the program
    ProgramFolder,          // the program folder's path
    ProgramFile,            // the path of the row's text in the program folder
    ProgramFolderKilobytes, // the size of the program folder's files, in kilobytes rounded up
    RemovalCommand,         // the uninstaller with the switches that remove the installation of its scope
    QuietRemovalCommand,    // the same without a message
    UserPartCommand,        // the uninstaller with the switches of each user's part
    TemplatesFolder,        // the templates folder used
    FontsFolder,            // the fonts folder used
    WordVersionsSet,        // the Word versions whose setting this installation made, separated by ";"
};

// One row of the table.
struct Row {
    Systems systems;
    When when;
    ItemKind kind;
    Place place;
    // Its name in its place: a file, a shortcut, or a registry key in the
    // place's key.
    std::u16string_view name;
    std::u16string_view source; // the file on the medium, if any
    std::u16string_view value;  // a registry value's name; empty for the key's default value
    Datum datum;                // what a registry value holds
    // A registry value's text; a shortcut's program file in the program
    // folder; the file in the same place whose bytes make a template the
    // product's.
    std::u16string_view text;
    Scoped scope;
    Undo undo;
    Keeps keeps;
};

// The installation's rows, in the order they are done within their kind.
std::span<const Row> InstallationRows();

// A row as an installation holds it, its scope decided.
struct PlanItem {
    ItemKind kind;
    Place place;
    std::u16string_view name;
    std::u16string_view source;
    std::u16string_view value;
    Datum datum;
    std::u16string_view text;
    Scope scope;
    Undo undo;
    Keeps keeps;
    When when;

    bool operator==(const PlanItem&) const = default;
};

using InstallationPlan = std::vector<PlanItem>;

// The items an installation with these facts puts in place, from `rows`.
InstallationPlan PlanInstallation(const InstallationFacts& facts, std::span<const Row> rows = InstallationRows());

// The items the removal of an installation of that scope looks for: every
// row of the system that such an installation may have put in place,
// whatever the situation it met.
InstallationPlan PlanRemoval(SystemKind system, Scope scope, std::span<const Row> rows = InstallationRows());

// A line of a kinds table (kInstalling, kRemoving) with the plan's items
// of its kind, in the plan's order.
template <typename Line>
struct KindStep {
    Line line;
    std::vector<PlanItem> items;
};

// The work on `plan` in the order of `table`: each of its lines that has
// items, with them.
template <typename Line, std::size_t Count>
std::vector<KindStep<Line>> WalkThrough(const std::array<Line, Count>& table, const InstallationPlan& plan)
{
    std::vector<KindStep<Line>> order;
    for (const Line& line : table) {
        KindStep<Line> step{line, {}};
        for (const PlanItem& item : plan) {
            if (item.kind == line.kind)
                step.items.push_back(item);
        }
        if (!step.items.empty())
            order.push_back(std::move(step));
    }
    return order;
}

// The name of the component that completes each user's part at her logon:
// fixed, so that a later installation finds and raises the same one.
inline constexpr std::u16string_view kLogonComponentName = u"{5D2E8B31-7A4C-4F19-9E06-B3C1D84A2F57}";

} // namespace installer
