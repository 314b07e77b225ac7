// Writes what the product's Windows Installer package is built from, as
// lines of tab-separated UTF-8 fields, for make_msi.py:
//
//   value  <name> <text>                                  a fact of the package
//   row    <kind> <place> <scope> <name> <source> <target> what it puts in place
//   entry  <name> string|number <data>                     a value of the entry among the installed programs
//   logon  <name> string|number <data>                     a value of the logon component
//
// The rows are PackageRows(); the values, the entry and the logon component
// are the ones the installer itself writes for such an installation.
//
//   write_package_rows OUTPUT-FILE

#include "AnnouncedValues.h"
#include "Installation.h"
#include "InstalledPackage.h"
#include "PackageRows.h"
#include "PlanNames.h"
#include "ProgramFolderAccess.h"
#include "Utf8.h"
#include "Win32FileSystem.h"
#include "Win32Registration.h"

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using installer::PlanItem;
using installer::win::RegistryValue;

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
    return Field(installer::win::AsciiText(ascii));
}

template <typename... Fields>
void Line(std::ostream& out, std::string_view tag, const Fields&... fields)
{
    out << tag;
    ((out << '\t' << Field(fields)), ...);
    out << '\n';
}

void Values(std::ostream& out, std::string_view tag, const std::vector<RegistryValue>& values)
{
    for (const RegistryValue& value : values) {
        if (value.number)
            Line(out, tag, value.name, std::string_view("number"), std::to_string(*value.number));
        else
            Line(out, tag, value.name, std::string_view("string"), value.text);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: write_package_rows OUTPUT-FILE\n";
        return 2;
    }
    try {
        const installer::InstallationPlan rows = installer::package::PackageRows();
        const std::u16string folder = installer::win::kProgramFolder;
        const installer::Announcement announcement = installer::MakeAnnouncement(rows, folder, u"", u"");
        if (announcement.shortcuts.empty())
            throw std::runtime_error("the rows hold no shortcut to the palette");
        installer::win::EntryPlaces places;
        places.folder = folder;
        places.uninstaller = folder + u"\\" + announcement.uninstaller;
        places.palette = folder + u"\\" + announcement.shortcuts.front().target;

        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        Line(out, "value", std::string_view("version"), announcement.version);
        Line(out, "value", std::string_view("upgrade-code"), installer::win::kPackageUpgradeCode);
        Line(out, "value", std::string_view("program-folder"), folder);
        Line(out, "value", std::string_view("program-folder-access"),
             installer::win::ProgramFolderSddl(installer::win::kAdministratorsOwner));
        Line(out, "value", std::string_view("uninstall-key"), installer::win::kUninstallKey);
        Line(out, "value", std::string_view("logon-components-key"), installer::win::kLogonComponentsKey);
        for (const PlanItem& row : rows) {
            Line(out, "row", installer::KindName(row.kind), installer::PlaceName(row.place),
                 std::string_view(row.scope == installer::Scope::Machine ? "machine" : "user"), row.name,
                 row.source, row.target);
        }
        Values(out, "entry", installer::win::UninstallEntryValues(announcement, places));
        Values(out, "logon", installer::win::LogonComponentValues(announcement, places.uninstaller));
        out.close();
        if (!out)
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "write_package_rows: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
