// A registry value added to the installation as one row reaches everything
// the table drives: an administrator's installation for the machine writes
// it and says so in its log, the removal takes it away again, and the
// Windows Installer package built from the same rows carries it.
//
//   test_new_registry_row MAKE-MSI WIXL MSIBUILD MSIINFO PYTHON

#include "Check.h"
#include "InstallerFakes.h"
#include "PackageRows.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace installer;
using check::Utf8;
using installer::testing::FakeFileSystem;
using installer::testing::Machine;

namespace {

namespace fs = std::filesystem;

// The row an author would add: where to find help, among the entry's values.
constexpr std::u16string_view kHelp = u"https://glyphboard.example/help";
// clang-format off
constexpr Row kHelpLink{Systems::Windows, When::Always, ItemKind::EntryValue, Place::InstalledPrograms, u"Glyphboard",
                        {}, u"HelpLink", Datum::Text, kHelp, Scoped::OfRun, Undo::Remove, Keeps::Nothing};
// clang-format on

// The rows with the one added, a folder of the test's own, and the tools
// that build and read the package, from the command line.
std::vector<Row> gRows;
fs::path gScratch;
char** gTools = nullptr;

std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

// The installation and the removal on a machine, with the log they write.
void TheInstallationWritesItLogsItAndTheRemovalTakesIt()
{
    Machine machine(SystemKind::Windows);
    machine.probe.elevated = true;
    machine.rows = gRows;
    const fs::path path = gScratch / "installation.log";
    const std::u16string entry = u"HKLM\\installed-programs\\Glyphboard";
    {
        InstallLog log(std::optional<fs::path>{path});
        CHECK(machine.Install(log).outcome == InstallationOutcome::Completed);
        CHECK(machine.files.RegistryText(entry, u"HelpLink") == std::u16string(kHelp));
        CHECK(machine.Remove(log).result == RunResult::Done);
        CHECK(!machine.files.RegistryValue(entry, u"HelpLink"));
        CHECK(machine.files.registry.empty());
    }
    const std::string log = ReadAll(path);
    CHECK(log.find("set " + Utf8(entry) + "\\HelpLink = " + Utf8(kHelp) + ": ok") != std::string::npos);
    CHECK(log.find("delete " + Utf8(entry) + ": ok") != std::string::npos);
}

// The package made from the rows, from a medium that holds every file they
// name, carries the value as Windows Installer writes it into the entry.
void ThePackageCarriesIt()
{
    const fs::path medium = gScratch / "medium";
    fs::create_directories(medium);
    for (const Row& row : gRows) {
        if (!row.source.empty())
            std::ofstream(medium / Utf8(row.source)) << "x";
    }
    const fs::path rowsFile = gScratch / "package-rows.tsv";
    {
        std::ofstream out(rowsFile, std::ios::binary);
        package::WritePackageRows(out, package::PackageRows(gRows));
    }
    const fs::path msi = gScratch / "glyphboard.msi";
    const fs::path properties = gScratch / "properties.tsv";
    const std::string make = Quoted(gTools[5]) + " " + Quoted(gTools[1]) + " --rows " + Quoted(rowsFile)
                             + " --medium " + Quoted(medium) + " --source " + Quoted(gScratch / "source")
                             + " --wixl " + Quoted(gTools[2]) + " --msibuild " + Quoted(gTools[3]) + " --output "
                             + Quoted(msi);
    CHECK_EQ(std::system(make.c_str()), 0);
    const std::string read = Quoted(gTools[4]) + " export " + Quoted(msi) + " Property > " + Quoted(properties);
    CHECK_EQ(std::system(read.c_str()), 0);
    CHECK(ReadAll(properties).find("\nARPHELPLINK\t" + Utf8(kHelp) + "\r\n") != std::string::npos);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: test_new_registry_row MAKE-MSI WIXL MSIBUILD MSIINFO PYTHON\n");
        return 2;
    }
    gTools = argv;
    gRows.assign(InstallationRows().begin(), InstallationRows().end());
    gRows.push_back(kHelpLink);
    gScratch = fs::temp_directory_path() / ("new-registry-row-" + std::to_string(getpid()));
    fs::remove_all(gScratch);
    fs::create_directories(gScratch);
    const int result = check::Run({
        {"TheInstallationWritesItLogsItAndTheRemovalTakesIt", TheInstallationWritesItLogsItAndTheRemovalTakesIt},
        {"ThePackageCarriesIt", ThePackageCarriesIt},
    });
    fs::remove_all(gScratch);
    return result;
}
