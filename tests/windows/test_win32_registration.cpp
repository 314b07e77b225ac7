// What the installation tells the system and Word, and what its uninstall
// takes back, under wine in scratch folders.

#include "Check.h"
#include "FileBytes.h"
#include "Registry.h"
#include "Installation.h"
#include "ScratchFolder.h"
#include "Win32FileSystem.h"
#include "Win32Registration.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using installer::InstallLog;
using installer::InstallScope;
using installer::RunResult;
using installer::win::IsElevated;
using installer::win::kRestartMovePrefix;
using installer::win::kRunOnceKey;
using installer::win::kUninstallKey;
using installer::win::RunUninstall;
using installer::win::Win32FileSystem;

using glyphboard::testing::ScratchFolder;
using glyphboard::win::RegistryNumber;
using glyphboard::win::RegistryString;
using glyphboard::win::SetRegistryString;

namespace {

const wchar_t* Wide(const std::u16string& text)
{
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

std::u16string Narrow16(const std::wstring& text)
{
    return std::u16string(text.begin(), text.end());
}

// Tells the system what a Windows installation's plan announces, for the
// scope this process runs in.
std::u16string Announce(Win32FileSystem& files, const std::wstring& install, const std::wstring& templates,
                        const std::wstring& fonts)
{
    installer::InstallationFacts facts;
    facts.elevated = IsElevated();
    return files.AnnounceInstallation(installer::MakeAnnouncement(
        installer::PlanInstallation(facts), Narrow16(install), Narrow16(templates), Narrow16(fonts)));
}

// The removal as the command line starts it without a scope, with no log.
installer::win::UninstallReport Uninstall(InstallScope scope = InstallScope::Automatic)
{
    InstallLog log;
    return RunUninstall(scope, log);
}

using glyphboard::testing::ReadBytes;
using glyphboard::testing::WriteBytes;

std::wstring WordOptions(const wchar_t* version)
{
    return std::wstring(L"Software\\Microsoft\\Office\\") + version + L"\\Word\\Options";
}

std::string Utf8(const std::u16string& text)
{
    const std::wstring wide(Wide(text));
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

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
// touched, and the uninstall takes back only the setting it made.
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
        std::printf("  %s\n", row.what);
        ForgetWordOptions();
        RegisteredWord word(row.curVer);
        if (row.teacherChoseFolder)
            SetRegistryString(HKEY_CURRENT_USER, WordOptions(L"16.0"), L"PersonalTemplates", teachers);
        ScratchFolder scratch(L"glyphboard-reg-");
        const std::wstring install = scratch.Sub(L"Nurvel");
        const std::wstring templates = scratch.Sub(L"Templates");
        const std::wstring fonts = scratch.Sub(L"Fonts");
        WriteBytes(templates + L"\\Normal.dotm", "the teacher's own Normal.dotm");

        Win32FileSystem files;
        const std::u16string line = Announce(files, install, templates + L"\\", fonts);
        CHECK_EQ(Utf8(line), std::string(row.line));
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

        Uninstall();
        CHECK_EQ(ReadBytes(templates + L"\\Normal.dotm"), std::string("the teacher's own Normal.dotm"));
        const std::optional<std::wstring> after =
            RegistryString(HKEY_CURRENT_USER, WordOptions(L"16.0"), L"PersonalTemplates");
        CHECK(row.teacherChoseFolder ? after == teachers : !after);
        CHECK(!RegistryString(HKEY_CURRENT_USER, kUninstallKey, L"InstallLocation"));
        CHECK(!RegistryString(HKEY_LOCAL_MACHINE, kUninstallKey, L"InstallLocation"));
    }
    ForgetWordOptions();
}

// The bytes of the files in a folder, counted from the file system.
ULONGLONG BytesIn(const std::wstring& folder)
{
    ULONGLONG bytes = 0;
    for (const wchar_t* name : {L"Glyphboard.exe", L"NurvelT.nrv", L"Glyphinstall.exe"}) {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (GetFileAttributesExW((folder + L"\\" + name).c_str(), GetFileExInfoStandard, &data))
            bytes += (ULONGLONG(data.nFileSizeHigh) << 32) + data.nFileSizeLow;
    }
    return bytes;
}

// The entry among the installed programs, in the scope this process
// installs for, describes the installation as the system's list and
// deployment tools read it, and the uninstall takes it away.
void EntryDescribesTheInstallation()
{
    ForgetWordOptions();
    RegisteredWord word(nullptr);
    ScratchFolder scratch(L"glyphboard-entry-");
    const std::wstring install = scratch.Sub(L"Nurvel");
    WriteBytes(install + L"\\Glyphboard.exe", std::string(3000, 'p'));
    WriteBytes(install + L"\\NurvelT.nrv", std::string(100, 'n'));
    Win32FileSystem files;
    Announce(files, install, scratch.Sub(L"Templates"), scratch.Sub(L"Fonts"));

    const HKEY root = IsElevated() ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    const auto value = [&](const wchar_t* name) {
        return RegistryString(root, kUninstallKey, name).value_or(L"<none>");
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
    // The palette, the companion file and the uninstaller copied beside them.
    const ULONGLONG bytes = BytesIn(install);
    CHECK(bytes > 3100);
    CHECK(RegistryNumber(root, kUninstallKey, L"EstimatedSize")
          == std::optional<DWORD>(DWORD((bytes + 1023) / 1024)));
    CHECK(RegistryNumber(root, kUninstallKey, L"NoModify") == std::optional<DWORD>(1));
    CHECK(RegistryNumber(root, kUninstallKey, L"NoRepair") == std::optional<DWORD>(1));

    Uninstall();
    CHECK(!RegistryString(root, kUninstallKey, L"DisplayName"));
}

constexpr wchar_t kSessionManager[] = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";

std::vector<std::wstring> PendingRenames()
{
    std::vector<std::wstring> names;
    DWORD size = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManager, L"PendingFileRenameOperations", RRF_RT_REG_MULTI_SZ,
                     nullptr, nullptr, &size)
        != ERROR_SUCCESS)
        return names;
    std::vector<wchar_t> list(size / sizeof(wchar_t) + 1);
    RegGetValueW(HKEY_LOCAL_MACHINE, kSessionManager, L"PendingFileRenameOperations", RRF_RT_REG_MULTI_SZ, nullptr,
                 list.data(), &size);
    for (std::size_t at = 0; at < size / sizeof(wchar_t); at += names.back().size() + 1)
        names.emplace_back(list.data() + at);
    return names;
}

bool Mentions(const std::vector<std::wstring>& names, const std::wstring& part)
{
    for (const std::wstring& name : names) {
        if (name.find(part) != std::wstring::npos)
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
// font back once the uninstall has removed it; the temporary copies go
// too, and other programs' delayed moves stay.
void UninstallCancelsPendingFontUpdates()
{
    ForgetWordOptions();
    RegisteredWord word(nullptr);
    ScratchFolder scratch(L"glyphboard-pending-");
    const std::wstring install = scratch.Sub(L"Nurvel");
    const std::wstring templates = scratch.Sub(L"Templates");
    const std::wstring fonts = scratch.Sub(L"Fonts");
    const std::wstring medium = scratch.Sub(L"medium");
    for (const wchar_t* font : {L"Vudida.ttf", L"Dizever.ttf"}) {
        WriteBytes(fonts + L"\\" + font, "old font bytes");
        WriteBytes(medium + L"\\" + font, "new font bytes");
    }
    const std::wstring other = scratch.Sub(L"other") + L"\\another program's file";
    WriteBytes(other, "not ours");

    Win32FileSystem files;
    Announce(files, install, templates, fonts);
    // The way this process may use, and the user's way for the other font,
    // as a standard user's earlier installation left it.
    files.CopyFileAtRestart(Narrow16(medium + L"\\Vudida.ttf"), Narrow16(fonts + L"\\Vudida.ttf"));
    const bool elevated = IsElevated();
    std::printf("  elevated: %s\n", elevated ? "yes" : "no");
    if (elevated) {
        wchar_t temporary[MAX_PATH + 1] = {};
        GetTempFileNameW(fonts.c_str(), L"gbi", 0, temporary);
        WriteBytes(temporary, "new font bytes");
        SetRegistryString(
            HKEY_CURRENT_USER, kRunOnceKey, (std::wstring(kRestartMovePrefix) + L"Dizever.ttf").c_str(),
            L"cmd.exe /d /c move /y \"" + std::wstring(temporary) + L"\" \"" + fonts + L"\\Dizever.ttf\"");
        CHECK(MoveFileExW(other.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
        CHECK(Mentions(PendingRenames(), fonts + L"\\Vudida.ttf"));
    }
    SetRegistryString(HKEY_CURRENT_USER, kRunOnceKey, L"another program", L"cmd.exe /c echo");
    CHECK_EQ(TemporaryCopies(fonts), elevated ? 2 : 1);

    Uninstall();

    CHECK(!Mentions(PendingRenames(), fonts));
    if (elevated)
        CHECK(Mentions(PendingRenames(), other));
    const std::vector<std::wstring> commands = OurSignInCommands();
    CHECK_EQ(commands.size(), std::size_t(1));
    CHECK(!commands.empty() && commands[0] == L"another program");
    CHECK_EQ(TemporaryCopies(fonts), 0);
    CHECK_EQ(ReadBytes(fonts + L"\\Vudida.ttf"), std::string("<missing>"));
    CHECK_EQ(ReadBytes(fonts + L"\\Dizever.ttf"), std::string("<missing>"));

    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunOnceKey, L"another program");
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSessionManager, L"PendingFileRenameOperations");
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::wstring> LogonComponentVersion(HKEY root)
{
    return RegistryString(
        root, std::wstring(installer::win::kLogonComponentsKey) + L"{5D2E8B31-7A4C-4F19-9E06-B3C1D84A2F57}",
        L"Version");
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
        ScratchFolder scratch(L"glyphboard-held-");
        const std::wstring install = scratch.Sub(L"Nurvel");
        const std::wstring fonts = scratch.Sub(L"Fonts");
        WriteBytes(install + L"\\Glyphboard.exe", "palette");
        WriteBytes(fonts + L"\\Vudida.ttf", "font");
        Win32FileSystem files;
        Announce(files, install, scratch.Sub(L"Templates"), fonts);
        const HKEY root = elevated ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
        const std::wstring held = scratch.Sub(L"") + c.held;
        const std::wstring uninstaller = install + L"\\Glyphinstall.exe";
        CHECK(Exists(uninstaller));

        HANDLE holder = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        CHECK(holder != INVALID_HANDLE_VALUE);
        const installer::win::UninstallReport report = Uninstall();
        CloseHandle(holder);
        CHECK_EQ(static_cast<int>(report.result), static_cast<int>(c.result));
        if (c.result == RunResult::Failed) {
            CHECK(Utf8(report.text).find(Utf8(Narrow16(held))) != std::string::npos);
            CHECK(RegistryString(root, kUninstallKey, L"InstallLocation") == install);
            CHECK(Exists(uninstaller));
            if (elevated)
                CHECK(LogonComponentVersion(HKEY_LOCAL_MACHINE).has_value());
            // Let go, it completes.
            CHECK_EQ(static_cast<int>(Uninstall().result), static_cast<int>(RunResult::Done));
        } else {
            CHECK(Mentions(PendingRenames(), held));
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSessionManager, L"PendingFileRenameOperations");
        }
        CHECK(!RegistryString(root, kUninstallKey, L"InstallLocation"));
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
    ScratchFolder scratch(L"glyphboard-foreign-");
    const std::wstring install = scratch.Sub(L"Nurvel");
    WriteBytes(install + L"\\Glyphboard.exe", "palette");
    Win32FileSystem files;
    Announce(files, install, scratch.Sub(L"Templates"), scratch.Sub(L"Fonts"));
    WriteBytes(install + L"\\deployment.log", "IT's own record");
    const installer::win::UninstallReport report = Uninstall();
    CHECK_EQ(static_cast<int>(report.result), static_cast<int>(RunResult::Done));
    CHECK(Utf8(report.text).find("c:\\Nurvel") != std::string::npos);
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
    ScratchFolder scratch(L"glyphboard-scope-");
    const std::wstring machine = scratch.Sub(L"machine");
    const std::wstring own = scratch.Sub(L"own");
    WriteBytes(machine + L"\\Glyphboard.exe", "palette");
    WriteBytes(own + L"\\Glyphboard.exe", "palette");
    Win32FileSystem files;
    installer::InstallationFacts facts;
    facts.elevated = true;
    files.AnnounceInstallation(
        installer::MakeAnnouncement(installer::PlanInstallation(facts), Narrow16(machine), u"", u""));
    facts.currentUserOnly = true;
    files.AnnounceInstallation(
        installer::MakeAnnouncement(installer::PlanInstallation(facts), Narrow16(own), u"", u""));

    CHECK_EQ(static_cast<int>(Uninstall(InstallScope::CurrentUser).result), static_cast<int>(RunResult::Done));
    CHECK(!Exists(own));
    CHECK(Exists(machine + L"\\Glyphboard.exe"));
    CHECK(RegistryString(HKEY_LOCAL_MACHINE, kUninstallKey, L"InstallLocation") == machine);
    CHECK_EQ(static_cast<int>(Uninstall(InstallScope::CurrentUser).result),
             static_cast<int>(RunResult::NothingInstalled));
    CHECK_EQ(static_cast<int>(Uninstall(InstallScope::AllUsers).result), static_cast<int>(RunResult::Done));
    CHECK(!Exists(machine));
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
