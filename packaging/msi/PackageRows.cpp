#include "PackageRows.h"

#include "Feedback.h"
#include "InstalledPackage.h"
#include "PlanNames.h"
#include "ProgramFolderAccess.h"
#include "RegistryPlaces.h"
#include "RegistryValues.h"
#include "Utf8.h"
#include "Win32FileSystem.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace installer::package {
namespace {

// A field as UTF-8; a tab or a line break in it would split the line.
std::string Checked(std::string field)
{
    if (field.find_first_of("\t\r\n") != std::string::npos)
        throw std::runtime_error("a field holds a tab or a line break: " + field);
    return field;
}

std::string Field(std::u16string_view text)
{
    return Checked(glyphboard::ToUtf8(text));
}

std::string Field(std::string_view text)
{
    return Checked(std::string(text));
}

std::string Field(const wchar_t* ascii)
{
    const std::wstring_view text(ascii);
    return Field(std::u16string(text.begin(), text.end()));
}

template <typename... Fields>
void Line(std::ostream& out, std::string_view tag, const Fields&... fields)
{
    out << tag;
    ((out << '\t' << Field(fields)), ...);
    out << '\n';
}

bool IsRegistry(ItemKind kind)
{
    return kind == ItemKind::EntryValue || kind == ItemKind::LogonValue || kind == ItemKind::LogonMark
           || kind == ItemKind::WordSetting;
}

} // namespace

InstallationPlan PackageRows(std::span<const Row> rows)
{
    // The installation's changes to the system are made in its execution
    // phase, which the installer service runs with system privileges
    // ("Installation Mechanism", "ExecuteAction Action").
    InstallationFacts facts;
    facts.system = SystemKind::Windows;
    facts.elevated = true;
    facts.systemAccount = true;
    return PlanInstallation(facts, rows);
}

void WritePackageRows(std::ostream& out, const InstallationPlan& plan)
{
    const std::u16string folder = win::kProgramFolder;
    ValueSources sources;
    sources.programFolder = folder;
    sources.inProgramFolder = [&](std::u16string_view name) { return folder + u"\\" + std::u16string(name); };
    for (const PlanItem& item : plan) {
        if (item.kind == ItemKind::Uninstaller)
            sources.uninstallerName = item.name;
    }

    Line(out, "value", std::string_view("version"), std::u16string_view(glyphboard::kProgramVersion));
    Line(out, "value", std::string_view("upgrade-code"), win::kPackageUpgradeCode);
    Line(out, "value", std::string_view("program-folder"), folder);
    Line(out, "value", std::string_view("program-folder-access"),
         win::ProgramFolderSddl(win::kAdministratorsOwner));
    for (const PlanItem& item : plan) {
        if (IsRegistry(item.kind))
            continue;
        const bool optional = Has(item.when, When::OnMedium) || Has(item.when, When::Companion);
        Line(out, "row", KindName(item.kind), PlaceName(item.place),
             std::string_view(item.scope == Scope::Machine ? "machine" : "user"), item.name, item.source, item.text,
             std::string_view(optional ? "on-medium" : "always"));
    }
    for (const PlanItem& item : plan) {
        const std::optional<std::u16string> key = win::RegistryKeyIn(item.place, item.name);
        if (!IsRegistry(item.kind) || !key)
            continue;
        const RegistryData data = ValueOf(item, sources);
        Line(out, "registry", KindName(item.kind), win::RegistryRoot(item.scope), *key, item.value,
             std::string_view(data.type == RegistryData::Type::Number ? "number" : "string"), ShownData(data));
    }
}

} // namespace installer::package
