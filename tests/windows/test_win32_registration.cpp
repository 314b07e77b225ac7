// What the installation tells the system and Word through the Windows
// layer's steps, and what its removal takes back, under wine: the engine
// over the real steps, with the places of files in scratch folders and the
// registry as Windows has it.

#include "Check.h"
#include "FileBytes.h"
#include "Installation.h"
#include "PendingMoves.h"
#include "Registry.h"
#include "RegistryPlaces.h"
#include "Removal.h"
#include "ScratchFolder.h"
#include "Win32FileSystem.h"
#include "Win32SystemProbe.h"
#include "WinText.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using installer::InstallLog;
using installer::InstallScope;
using installer::RunResult;
using installer::win::IsElevated;
using installer::win::kRestartMovePrefix;
using installer::win::kRunOnceKey;

using glyphboard::testing::ReadBytes;
using glyphboard::testing::ScratchFolder;
using glyphboard::testing::WriteBytes;
using glyphboard::win::FromWide;
using glyphboard::win::RegistryNumber;
using glyphboard::win::RegistryString;
using glyphboard::win::SetRegistryString;
using glyphboard::win::ToUtf8;

namespace {

const std::wstring kEntryKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Glyphboard";
const std::wstring kComponentKey =
    L"Software\\Microsoft\\Active Setup\\Installed Components\\{5D2E8B31-7A4C-4F19-9E06-B3C1D84A2F57}";

std::wstring WordOptions(const wchar_t* version)
{
    return std::wstring(L"Software\\Microsoft\\Office\\") + version + L"\\Word\\Options";
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

class Pages final : public installer::InstallationControls {
public:
    void Started() override { }
    void SetConsentCaption(const std::u16string&) override { }
    void SetYesVisible(bool) override { }
    void ShowSuccessPage() override { success = true; }
    void ShowSuccessPageWithNotes(const std::u16string& text) override
    {
        success = true;
        notes = text;
    }
    void ShowIncompletePage(const std::u16string&) override { }
    bool success = false;
    std::u16string notes;
};

class NoDesktop final : public installer::Desktop {
    void ExploreFolder(const std::u16string&) override { }
    void ShowShutdownDialog() override { }
};

// The installation's rows but the fonts and the program folder's access
// list: what makes the program known, over a medium of small files.
std::vector<installer::Row> RowsWithoutFonts()
{
    std::vector<installer::Row> rows;
    for (const installer::Row& row : installer::InstallationRows()) {
        if (row.kind != installer::ItemKind::Font && row.kind != installer::ItemKind::FolderAccess)
            rows.push_back(row);
    }
    return rows;
}

// An installation through the Windows layer's steps whose program folder,
// templates folder, fonts folder and start menu are scratch folders; the
// registry is the prefix's own. Its removal runs from elsewhere than the
// program folder, as from the medium.
struct ScratchInstallation {
    ScratchFolder scratch;
    std::wstring medium = scratch.Sub(L"medium");
    std::wstring install = scratch.Sub(L"Nurvel");
    std::wstring templates = scratch.Sub(L"Templates");
    std::wstring fonts = scratch.Sub(L"Fonts");
    std::wstring menu = scratch.Sub(L"Menu");
    installer::win::Win32FileSystem files;
    installer::PlatformSteps steps = installer::win::Win32Steps(files);
    installer::InstallationFacts facts;
    std::vector<installer::Row> rows = RowsWithoutFonts();
    Pages pages;

    explicit ScratchInstallation(const wchar_t* prefix) : scratch(prefix)
    {
        installer::win::Win32SystemProbe probe;
        facts = installer::ProbeFacts(probe);
        facts.mediumFolder = FromWide(medium);
        for (const wchar_t* name : {L"VovediVoda.dot", L"Glyphboard.exe", L"GlyphboardGuide.html",
                                    L"GlyphboardGuide.pdf", L"NurvelT.nrv"})
            WriteBytes(medium + L"\\" + name, ToUtf8(name));
        const auto real = steps.placeFolder;
        steps.placeFolder = [=, this](installer::Place place, installer::Scope scope,
                                      const installer::InstallationFacts& forFacts) {
            switch (place) {
            case installer::Place::ProgramFolder: return std::optional<std::u16string>(FromWide(install));
            case installer::Place::TemplatesFolder: return std::optional<std::u16string>(FromWide(templates));
            case installer::Place::FontsFolder: return std::optional<std::u16string>(FromWide(fonts));
            case installer::Place::StartMenu: return std::optional<std::u16string>(FromWide(menu));
            default: return real(place, scope, forFacts);
            }
        };
    }

    installer::InstallationOutcome Install()
    {
        InstallLog log;
        NoDesktop desktop;
        return installer::RunInstallation(pages, steps, desktop, facts, log, rows).outcome;
    }

    // The fonts the test put in the fonts folder itself, recorded in the
    // entry as the installation records its fonts.
    void RecordFonts(HKEY root) { SetRegistryString(root, kEntryKey, L"FontsFolder", fonts); }

    installer::RemovalReport Remove(InstallScope scope = InstallScope::Automatic)
    {
        InstallLog log;
        return installer::RunRemoval(steps, facts, scope, log);
    }
};

// Word as the system names it for automation, and none again afterwards.
class RegisteredWord {
public:
    explicit RegisteredWord(const wchar_t* current)
    {
        if (current)
            SetRegistryString(HKEY_CLASSES_ROOT, L"Word.Application\\CurVer", nullptr, current);
    }
    ~RegisteredWord() { RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Word.Application"); }
    RegisteredWord(const RegisteredWord&) = delete;
    RegisteredWord& operator=(const RegisteredWord&) = delete;
};

void ForgetWordOptions()
{
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Office");
}

// The Word found decides what the installation sets and what the success
// page says: Word 2007 and later list T under File > New > Personal unless
// the teacher has chosen a folder there herself, which stays; the older
// ones start from Normal.dot; no Word, no line. Normal.dotm is never
// touched, and the removal takes back only the setting it made.
void WordPersonalTemplatesFollowTheWordFound()
{
    const std::wstring teachers = L"D:\\\u0642\u0648\u0627\u0644\u0628\u064a";
    struct Row {
        const char* what;
        const wchar_t* curVer; // nullptr: no Word registered
        bool teacherChoseFolder;
        bool setToTemplates; // Word 16's setting is T afterwards
        const char* line;
    } rows[] = {
        {"Word 365, nothing chosen", L"Word.Application.16", false, true,
         "الوورد 2007 وما بعده: القالب VovediVoda.dot في القوالب الشخصية (ملف ← جديد ← شخصي)"},
        {"Word 365, the teacher's folder", L"Word.Application.16", true, false,
         "الوورد 2007 وما بعده: القالب VovediVoda.dot في مجلد القوالب، وبقي مجلد القوالب الشخصية الذي اختير في "
         "الوورد كما هو"},
        {"Word 2007, nothing chosen", L"Word.Application.12", false, true,
         "الوورد 2007 وما بعده: القالب VovediVoda.dot في القوالب الشخصية (ملف ← جديد ← شخصي)"},
        {"Word 2003", L"Word.Application.11", false, false,
         "الوورد 2003 وما قبله: القالب العام Normal.dot هو قالب البرنامج"},
        {"no Word", nullptr, false, false, ""},
    };
    for (const Row& row : rows) {
        check::CurrentCase() = std::string("WordPersonalTemplatesFollowTheWordFound: ") + row.what;
        ForgetWordOptions();
        RegisteredWord word(row.curVer);
        if (row.teacherChoseFolder)
            SetRegistryString(HKEY_CURRENT_USER, WordOptions(L"16.0"), L"PersonalTemplates", teachers);
        ScratchInstallation installation(L"glyphboard-reg-");
        const std::wstring templates = installation.templates;
        WriteBytes(templates + L"\\Normal.dotm", "the teacher's own Normal.dotm");

        CHECK(installation.Install() == installer::InstallationOutcome::Completed);
        CHECK_EQ(check::Utf8(installation.pages.notes), std::string(row.line));
        const std::optional<std::wstring> word16 =
            RegistryString(HKEY_CURRENT_USER, WordOptions(L"16.0"), L"PersonalTemplates");
        if (row.setToTemplates)
            CHECK(word16 == templates);
        else if (row.teacherChoseFolder)
            CHECK(word16 == teachers);
        if (row.curVer && std::wstring(row.curVer) != L"Word.Application.11")
            CHECK(RegistryString(HKEY_CURRENT_USER, WordOptions(L"14.0"), L"PersonalTemplates").has_value());
        else
            CHECK(!RegistryString(HKEY_CURRENT_USER, WordOptions(L"14.0"), L"PersonalTemplates"));
        CHECK_EQ(ReadBytes(templates + L"\\Normal.dotm"), std::string("the teacher's own Normal.dotm"));

        CHECK(installation.Remove().result == RunResult::Done);
        CHECK_EQ(ReadBytes(templates + L"\\Normal.dotm"), std::string("the teacher's own Normal.dotm"));
        const std::optional<std::wstring> after =
            RegistryString(HKEY_CURRENT_USER, WordOptions(L"16.0"), L"PersonalTemplates");
        CHECK(row.teacherChoseFolder ? after == teachers : !after);
        CHECK(!RegistryString(HKEY_CURRENT_USER, kEntryKey, L"InstallLocation"));
        CHECK(!RegistryString(HKEY_LOCAL_MACHINE, kEntryKey, L"InstallLocation"));
    }
    ForgetWordOptions();
}

// The size of the files in a folder, counted by the standard library
// rather than the way the installer counts it.
ULONGLONG BytesIn(const std::wstring& folder)
{
    ULONGLONG bytes = 0;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file())
            bytes += entry.file_size();
    }
    return bytes;
}

// The entry among the installed programs, in the scope this process
// installs for, describes the installation as the system's list and
// deployment tools read it, the Start-menu entries lead to the program's
// files, and the removal takes them away.
void EntryDescribesTheInstallation()
{
    ForgetWordOptions();
    RegisteredWord word(nullptr);
    ScratchInstallation installation(L"glyphboard-entry-");
    const std::wstring install = installation.install;
    WriteBytes(installation.medium + L"\\Glyphboard.exe", std::string(3000, 'p'));
    CHECK(installation.Install() == installer::InstallationOutcome::Completed);

    const HKEY root = IsElevated() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    const auto value = [&](const wchar_t* name) {
        return RegistryString(root, kEntryKey, name).value_or(L"<none>");
    };
    CHECK(value(L"DisplayName") == L"Glyphboard");
    CHECK(value(L"DisplayVersion") == L"" GLYPHBOARD_TEST_VERSION);
    CHECK(value(L"Publisher") == L"The Glyphboard developers");
    CHECK(value(L"InstallLocation") == install);
    CHECK(value(L"DisplayIcon") == install + L"\\Glyphboard.exe");
    // The removal it starts takes away the installation of its own scope.
    const std::wstring scope = IsElevated() ? L" /allusers" : L" /currentuser";
    CHECK(value(L"UninstallString") == L"\"" + install + L"\\Glyphinstall.exe\" /uninstall" + scope);
    CHECK(value(L"QuietUninstallString")
          == L"\"" + install + L"\\Glyphinstall.exe\" /uninstall" + scope + L" /quiet");
    // The program's files and the uninstaller copied beside them.
    const ULONGLONG bytes = BytesIn(install);
    CHECK(bytes > 3100);
    CHECK(RegistryNumber(root, kEntryKey, L"EstimatedSize") == std::optional<DWORD>(DWORD((bytes + 1023) / 1024)));
    CHECK(RegistryNumber(root, kEntryKey, L"NoModify") == std::optional<DWORD>(1));
    CHECK(RegistryNumber(root, kEntryKey, L"NoRepair") == std::optional<DWORD>(1));
    // The guide's entry only where the guide is installed: it is here.
    for (const wchar_t* shortcut : {L"Glyphboard.lnk", L"\u062f\u0644\u064a\u0644 Glyphboard.lnk"})
        CHECK(Exists(installation.menu + L"\\" + shortcut));

    CHECK(installation.Remove().result == RunResult::Done);
    CHECK(!RegistryString(root, kEntryKey, L"DisplayName"));
    CHECK(!Exists(installation.menu + L"\\Glyphboard.lnk"));
    CHECK(!Exists(install));
}

constexpr wchar_t kSessionManager[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";

// True when a move waiting for the system's next start names `part`, as
// its source or its destination.
bool PendingMoveMentions(const std::wstring& part)
{
    for (const installer::win::PendingMove& move : installer::win::PendingMoves()) {
        if (move.source.find(part) != std::wstring::npos || move.destination.find(part) != std::wstring::npos)
            return true;
    }
    return false;
}

std::vector<std::wstring> OurSignInCommands()
{
    std::vector<std::wstring> commands;
    HKEY runOnce = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunOnceKey, 0, KEY_QUERY_VALUE, &runOnce) != ERROR_SUCCESS)
        return commands;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256] = {};
        DWORD length = 256;
        if (RegEnumValueW(runOnce, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        commands.emplace_back(name);
    }
    RegCloseKey(runOnce);
    return commands;
}

int TemporaryCopies(const std::wstring& folder)
{
    int count = 0;
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW((folder + L"\\gbi*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    do
        ++count;
    while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
}

// A font update left for the next restart, by the system's delayed move
// (administrators) or by the user's sign-in command, must not bring the
// font back once the removal has removed it; the temporary copies go too.
// Other programs' delayed moves and sign-in commands stay, and so does a
// delayed move onto a file of the fonts folder the installation did not put
// there, with its copy.
void UninstallCancelsPendingFontUpdates()
{
    ForgetWordOptions();
    RegisteredWord word(nullptr);
    ScratchInstallation installation(L"glyphboard-pending-");
    const std::wstring fonts = installation.fonts;
    const std::wstring medium = installation.medium;
    for (const wchar_t* font : {L"Vudida.ttf", L"Dizever.ttf"}) {
        WriteBytes(fonts + L"\\" + font, "old font bytes");
        WriteBytes(medium + L"\\" + font, "new font bytes");
    }
    const std::wstring other = installation.scratch.Sub(L"other") + L"\\another program's file";
    WriteBytes(other, "not ours");
    CHECK(installation.Install() == installer::InstallationOutcome::Completed);
    const HKEY root = IsElevated() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    installation.RecordFonts(root);

    // The way this process may use, and the user's way for the other font,
    // as a standard user's earlier installation left it.
    installation.files.CopyFileAtRestart(FromWide(medium + L"\\Vudida.ttf"), FromWide(fonts + L"\\Vudida.ttf"));
    const bool elevated = IsElevated();
    std::printf("  elevated: %s\n", elevated ? "yes" : "no");
    std::wstring othersFont;
    if (elevated) {
        wchar_t temporary[MAX_PATH + 1] = {};
        GetTempFileNameW(fonts.c_str(), L"gbi", 0, temporary);
        WriteBytes(temporary, "new font bytes");
        SetRegistryString(
            HKEY_CURRENT_USER, kRunOnceKey, (std::wstring(kRestartMovePrefix) + L"Dizever.ttf").c_str(),
            L"cmd.exe /d /c move /y \"" + std::wstring(temporary) + L"\" \"" + fonts + L"\\Dizever.ttf\"");
        CHECK(MoveFileExW(other.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
        // Another program's update of its own font in the same folder.
        othersFont = fonts + L"\\Another.ttf";
        WriteBytes(othersFont, "another program's font");
        wchar_t othersCopy[MAX_PATH + 1] = {};
        GetTempFileNameW(fonts.c_str(), L"oth", 0, othersCopy);
        CHECK(MoveFileExW(othersCopy, othersFont.c_str(), MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING));
        CHECK(PendingMoveMentions(fonts + L"\\Vudida.ttf"));
    }
    SetRegistryString(HKEY_CURRENT_USER, kRunOnceKey, L"another program", L"cmd.exe /c echo");
    CHECK_EQ(TemporaryCopies(fonts), elevated ? 2 : 1);

    CHECK(installation.Remove().result == RunResult::Done);

    CHECK(!PendingMoveMentions(fonts + L"\\Vudida.ttf"));
    CHECK(!PendingMoveMentions(fonts + L"\\Dizever.ttf"));
    if (elevated) {
        CHECK(PendingMoveMentions(other));
        CHECK(PendingMoveMentions(othersFont));
    }
    const std::vector<std::wstring> commands = OurSignInCommands();
    CHECK_EQ(commands.size(), std::size_t(1));
    CHECK(!commands.empty() && commands[0] == L"another program");
    CHECK_EQ(TemporaryCopies(fonts), 0);
    CHECK_EQ(ReadBytes(fonts + L"\\Vudida.ttf"), std::string("<missing>"));
    CHECK_EQ(ReadBytes(fonts + L"\\Dizever.ttf"), std::string("<missing>"));

    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunOnceKey, L"another program");
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSessionManager, L"PendingFileRenameOperations");
}

std::optional<std::wstring> LogonComponentVersion(HKEY root)
{
    return RegistryString(root, kComponentKey, L"Version");
}

// A removal that cannot delete something says so and which, and keeps what
// lets it run again: the entry, the uninstaller it names (also when the
// removal runs from elsewhere, as from the medium) and, for the machine,
// the logon component, so that new users still get their part while the
// product's files stay. Once whatever held the file has let go, the same
// removal completes and leaves nothing. A font the system holds goes at
// the next start where the process may arrange that (3010).
void UninstallReportsWhatItCouldNotRemove()
{
    const bool elevated = IsElevated();
    const struct {
        const char* name;
        const wchar_t* held; // in the scratch folder
        RunResult result;
    } cases[] = {
        {"the palette running", L"Nurvel\\Glyphboard.exe", RunResult::Failed},
        {"a font the system holds", L"Fonts\\Vudida.ttf",
         elevated ? RunResult::DoneRestartPending : RunResult::Failed},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = c.name;
        ForgetWordOptions();
        RegisteredWord word(nullptr);
        ScratchInstallation installation(L"glyphboard-held-");
        const std::wstring install = installation.install;
        WriteBytes(installation.fonts + L"\\Vudida.ttf", "font");
        CHECK(installation.Install() == installer::InstallationOutcome::Completed);
        const HKEY root = elevated ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        installation.RecordFonts(root);
        const std::wstring held = installation.scratch.Sub(L"") + c.held;
        const std::wstring uninstaller = install + L"\\Glyphinstall.exe";
        CHECK(Exists(uninstaller));

        HANDLE holder = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        CHECK(holder != INVALID_HANDLE_VALUE);
        const installer::RemovalReport report = installation.Remove();
        CloseHandle(holder);
        CHECK(report.result == c.result);
        if (c.result == RunResult::Failed) {
            CHECK(check::Utf8(report.text).find(ToUtf8(held)) != std::string::npos);
            CHECK(RegistryString(root, kEntryKey, L"InstallLocation") == install);
            CHECK(Exists(uninstaller));
            if (elevated)
                CHECK(LogonComponentVersion(HKEY_LOCAL_MACHINE).has_value());
            // Let go, it completes.
            CHECK(installation.Remove().result == RunResult::Done);
        } else {
            CHECK(PendingMoveMentions(held));
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSessionManager, L"PendingFileRenameOperations");
        }
        CHECK(!RegistryString(root, kEntryKey, L"InstallLocation"));
        CHECK(!LogonComponentVersion(HKEY_LOCAL_MACHINE));
        CHECK(!LogonComponentVersion(HKEY_CURRENT_USER));
        // Run from elsewhere than its folder, the removal takes the folder
        // at once.
        CHECK(!Exists(install));
    }
}

// The removal takes away what the installation put there and nothing else:
// a log IT wrote into the program folder stays, and with it the folder,
// which the message names.
void UninstallLeavesWhatItDidNotInstall()
{
    ForgetWordOptions();
    RegisteredWord word(nullptr);
    ScratchInstallation installation(L"glyphboard-foreign-");
    const std::wstring install = installation.install;
    CHECK(installation.Install() == installer::InstallationOutcome::Completed);
    WriteBytes(install + L"\\deployment.log", "IT's own record");
    const installer::RemovalReport report = installation.Remove();
    CHECK(report.result == RunResult::Done);
    CHECK(check::Utf8(report.text).find(ToUtf8(install)) != std::string::npos);
    CHECK_EQ(ReadBytes(install + L"\\deployment.log"), std::string("IT's own record"));
    CHECK(!Exists(install + L"\\Glyphboard.exe"));
    CHECK(!Exists(install + L"\\Glyphinstall.exe"));
}

// The removal honours the scope it is asked for: the user's own
// installation and the machine's are each removed by their own switch, and
// without one the run's own comes first.
void UninstallHonoursTheScope()
{
    if (!IsElevated()) {
        std::printf("  not elevated: only the user's own installation can be made here\n");
        return;
    }
    ForgetWordOptions();
    RegisteredWord word(nullptr);
    ScratchInstallation machine(L"glyphboard-machine-");
    ScratchInstallation own(L"glyphboard-own-");
    own.facts.currentUserOnly = true;
    CHECK(machine.Install() == installer::InstallationOutcome::Completed);
    CHECK(own.Install() == installer::InstallationOutcome::Completed);

    CHECK(own.Remove(InstallScope::CurrentUser).result == RunResult::Done);
    CHECK(!Exists(own.install));
    CHECK(Exists(machine.install + L"\\Glyphboard.exe"));
    CHECK(RegistryString(HKEY_LOCAL_MACHINE, kEntryKey, L"InstallLocation") == machine.install);
    CHECK(own.Remove(InstallScope::CurrentUser).result == RunResult::NothingInstalled);
    CHECK(machine.Remove(InstallScope::AllUsers).result == RunResult::Done);
    CHECK(!Exists(machine.install));
}

} // namespace

int main()
{
    return check::Run({
        {"WordPersonalTemplatesFollowTheWordFound", WordPersonalTemplatesFollowTheWordFound},
        {"UninstallCancelsPendingFontUpdates", UninstallCancelsPendingFontUpdates},
        {"EntryDescribesTheInstallation", EntryDescribesTheInstallation},
        {"UninstallReportsWhatItCouldNotRemove", UninstallReportsWhatItCouldNotRemove},
        {"UninstallLeavesWhatItDidNotInstall", UninstallLeavesWhatItDidNotInstall},
        {"UninstallHonoursTheScope", UninstallHonoursTheScope},
    });
}
