// An office the palette starts must save AutoRecovery copies of the
// teacher's unsaved work, as one started from the desktop menu does. Two
// windowed offices run side by side, each with a throw-away profile that
// saves every minute: one started with the palette's own command, and one
// with the same command and "--norestore", which switches the office's
// recovery off. A click makes each a new document and types into it; the
// first must then write a copy into its profile's backup folder, and the
// second must not have written one in that time. Run through
// with_window_manager.sh.

#include "HeadlessOffice.h"
#include "LibreOfficeDocumentLink.h"

#include <QTest>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using doclink::LibreOfficeDocumentLink;
using doclink::testing::HeadlessOffice;
using doclink::testing::HeadlessOfficeOptions;

namespace {

// AutoRecovery switched on with the office's shortest interval, one minute.
// Offices keep these two settings in different places: Debian 12's (7.4)
// reads them from Office.Common/Save/Document, where saving is off by
// default, and later ones from Office.Recovery/AutoSave; both are set. A copy
// is due one interval after the change, and a little later when the office
// waits for the teacher to stop typing; the bound leaves room for a loaded
// machine.
const std::string kSettings =
    "<item oor:path=\"/org.openoffice.Office.Common/Save/Document\">"
    "<prop oor:name=\"AutoSave\" oor:op=\"fuse\"><value>true</value></prop>"
    "<prop oor:name=\"AutoSaveTimeIntervall\" oor:op=\"fuse\"><value>1</value></prop></item>\n"
    "<item oor:path=\"/org.openoffice.Office.Recovery/AutoSave\">"
    "<prop oor:name=\"TimeIntervall\" oor:op=\"fuse\"><value>1</value></prop></item>\n";
constexpr auto kBackupBound = std::chrono::seconds(200);

// Adds `items` to the settings of the office profile at `profileDir`.
void AddSettings(const std::string& profileDir, const std::string& items)
{
    const std::filesystem::path path = std::filesystem::path(profileDir) / "user" / "registrymodifications.xcu";
    std::ifstream in(path);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string end = "</oor:items>";
    const std::size_t at = xml.rfind(end);
    if (at == std::string::npos)
        throw std::runtime_error("no settings in " + path.string());
    xml.insert(at, items);
    std::ofstream(path, std::ios::trunc) << xml;
}

// The files the office has written into the profile's backup folder.
std::vector<std::string> Backups(const std::string& profileDir)
{
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(profileDir) / "user" / "backup";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    return names;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::ostringstream out;
    for (const std::string& name : names)
        out << ' ' << name;
    return out.str();
}

} // namespace

class TestPaletteOfficeKeepsAutorecovery : public QObject {
    Q_OBJECT

    // The palette's way, and the same with recovery switched off.
    std::optional<HeadlessOffice> palettes_;
    std::optional<HeadlessOffice> norestore_;

    // A link that starts `office` with the palette's command, the profile
    // and the program path put in, and `extra` added.
    static LibreOfficeDocumentLink::Options StartOptions(const HeadlessOffice& office, const char* extra)
    {
        LibreOfficeDocumentLink::Options options = LibreOfficeDocumentLink::DefaultOptions(office.PipeName());
        options.startCommand.front() = office.StartCommand().front();
        options.startCommand.push_back("-env:UserInstallation=file://" + office.ProfileDir());
        if (extra)
            options.startCommand.push_back(extra);
        return options;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run through with_window_manager.sh");
        palettes_.emplace("autorecovery", HeadlessOfficeOptions{.windowed = true});
        norestore_.emplace("norestore", HeadlessOfficeOptions{.windowed = true});
        for (HeadlessOffice* office : {&*palettes_, &*norestore_}) {
            office->PrepareProfile();
            AddSettings(office->ProfileDir(), kSettings);
        }
    }

    void cleanupTestCase()
    {
        palettes_.reset();
        norestore_.reset();
    }

    void officeStartedByPaletteSavesRecoveryCopy()
    {
        const LibreOfficeDocumentLink::Options options = StartOptions(*palettes_, nullptr);
        const std::vector<std::string>& command = options.startCommand;
        QVERIFY(std::find(command.begin(), command.end(), "--norestore") == command.end());

        LibreOfficeDocumentLink palettes(options);
        LibreOfficeDocumentLink norestore(StartOptions(*norestore_, "--norestore"));
        try {
            palettes.TypeInFont(u"حمس ", u"Al-DizaDorvan", false, u"حمس");
            norestore.TypeInFont(u"حمس ", u"Al-DizaDorvan", false, u"حمس");
        } catch (const doclink::DocumentLinkError& error) {
            QFAIL(error.what());
        }

        const auto deadline = std::chrono::steady_clock::now() + kBackupBound;
        while (Backups(palettes_->ProfileDir()).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::seconds(1));
        QVERIFY2(!Backups(palettes_->ProfileDir()).empty(),
                 "the office started the palette's way saved no AutoRecovery copy");
        const std::vector<std::string> switchedOff = Backups(norestore_->ProfileDir());
        QVERIFY2(switchedOff.empty(), ("the office with --norestore saved" + Joined(switchedOff)).c_str());
    }
};

QTEST_MAIN(TestPaletteOfficeKeepsAutorecovery)
#include "test_palette_office_keeps_autorecovery.moc"
