// Makes the installed palette known to the system (a start-menu entry, an
// entry under the installed programs, the word processor's personal
// templates) and removes all of it again.

#include "Win32Registration.h"

#include "TrueTypeNames.h"
#include "Win32FileSystem.h"
#include "WinText.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace installer::win {

using glyphboard::win::FromWide;
using glyphboard::win::ToWide;

namespace {

// The font files the installation puts into the fonts folder.
constexpr std::array<const wchar_t*, 4> kFontFiles{L"NurvelSans.ttf", L"NurvelSansB.ttf", L"Vudida.ttf",
                                                   L"Dizever.ttf"};
// The files of the install folder, the uninstaller itself last.
constexpr std::array<const wchar_t*, 7> kProgramFiles{
    L"NurvelT.nrv",          L"NurvelV.nrv",         L"Glyphboard.exe",  L"Docpush.exe",
    L"GlyphboardGuide.html", L"GlyphboardGuide.pdf", L"Glyphinstall.exe"};

// Word 2007 to 365 keep their options under these versions. Each reads its
// personal templates folder from Options\PersonalTemplates in HKCU.
constexpr std::array<const wchar_t*, 5> kWordVersions{L"12.0", L"13.0", L"14.0", L"15.0", L"16.0"};

// Lines of the success page and texts of the uninstaller.
constexpr char16_t kPersonalTemplateNote[] =
    u"الوورد 2007 وما بعده: القالب VovediVoda.dot في القوالب الشخصية (ملف ← جديد ← شخصي)";
constexpr char16_t kNormalTemplateNote[] = u"الوورد 2003 وما قبله: القالب العام Normal.dot هو قالب البرنامج";
constexpr char16_t kRemoved[] = u"أزيل برنامج Glyphboard وخطوطه وقالبه.";
constexpr char16_t kBackupsKept[] = u"بقيت نسخ القالب العام القديم (OldNormal*.dot) في مجلد القوالب.";
constexpr char16_t kNothingInstalled[] = u"برنامج Glyphboard غير مثبت.";
constexpr char16_t kNeedsAdministrator[] = u"ثُبّت البرنامج لكل المستخدمين، فإزالته تحتاج صلاحية المسؤول.";
constexpr char16_t kUninstallBusy[] = u"برنامج تثبيت آخر يعمل الآن، فضلا انتظر حتى ينتهي.";

std::optional<std::wstring> KnownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::optional<std::wstring> folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path)
        folder = path;
    CoTaskMemFree(path);
    return folder;
}

std::wstring ProgramsFolder(bool machine)
{
    return KnownFolder(machine ? FOLDERID_CommonPrograms : FOLDERID_Programs).value_or(L"");
}

void SetString(HKEY key, const wchar_t* name, const std::wstring& value, DWORD type = REG_SZ)
{
    RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

std::optional<std::wstring> GetString(HKEY root, const std::wstring& key, const wchar_t* name)
{
    wchar_t data[1024] = {};
    DWORD size = sizeof data - sizeof(wchar_t);
    if (RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, data,
                     &size)
        != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(data);
}

[[noreturn]] void Fail(const std::string& what, DWORD code)
{
    throw FileError(FailureKind::Other, what + " (error " + std::to_string(code) + ")");
}

// A shell link to the palette ("IShellLinkW interface (shobjidl_core.h)").
void MakeShortcut(const std::wstring& file, const std::wstring& target, const std::wstring& folder)
{
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void**>(&link));
    if (SUCCEEDED(result)) {
        link->SetPath(target.c_str());
        link->SetWorkingDirectory(folder.c_str());
        if (target.size() > 4 && target.compare(target.size() - 4, 4, L".exe") == 0)
            link->SetIconLocation(target.c_str(), 0);
        IPersistFile* persist = nullptr;
        result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist));
        if (SUCCEEDED(result)) {
            result = persist->Save(file.c_str(), TRUE);
            persist->Release();
        }
        link->Release();
    }
    if (SUCCEEDED(initialised))
        CoUninitialize();
    if (FAILED(result))
        Fail("cannot make the start-menu entry", static_cast<DWORD>(result));
}

// The version of Word the system starts for automation ("Word.Application"
// names its current version under CurVer, "Word.Application.16"), or 0.
int InstalledWordVersion()
{
    const std::optional<std::wstring> current = GetString(HKEY_CLASSES_ROOT, L"Word.Application\\CurVer", nullptr);
    if (!current)
        return 0;
    const std::size_t dot = current->find_last_of(L'.');
    return dot == std::wstring::npos ? 0 : _wtoi(current->c_str() + dot + 1);
}

std::wstring WordOptionsKey(const wchar_t* version)
{
    return std::wstring(L"Software\\Microsoft\\Office\\") + version + L"\\Word\\Options";
}

// Sets the personal templates folder of every Word from 2007 on where the
// user has set none; returns the versions set, separated by ";".
std::wstring SetPersonalTemplates(const std::wstring& templates)
{
    std::wstring set;
    for (const wchar_t* version : kWordVersions) {
        const std::wstring key = WordOptionsKey(version);
        if (GetString(HKEY_CURRENT_USER, key, L"PersonalTemplates"))
            continue;
        HKEY options = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &options,
                            nullptr)
            != ERROR_SUCCESS)
            continue;
        SetString(options, L"PersonalTemplates", templates, REG_EXPAND_SZ);
        RegCloseKey(options);
        set += std::wstring(set.empty() ? L"" : L";") + version;
    }
    return set;
}

std::wstring Trimmed(std::wstring folder)
{
    while (folder.size() > 3 && folder.back() == L'\\')
        folder.pop_back();
    return folder;
}

std::string ReadFileBytes(const std::wstring& path)
{
    std::string none;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return none;
    std::string bytes;
    char block[65536];
    DWORD got = 0;
    while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0)
        bytes.append(block, got);
    CloseHandle(file);
    return bytes;
}

// Deletes a file, or where the system still holds it, at the next start
// (administrators) or not at all.
void Remove(const std::wstring& path, bool elevated)
{
    if (!DeleteFileW(path.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND && elevated)
        MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
}

void RemoveFont(const std::wstring& path, HKEY root, bool elevated)
{
    const std::string bytes = ReadFileBytes(path);
    if (bytes.empty())
        return;
    if (const std::optional<std::u16string> name = TrueTypeFullName(bytes)) {
        HKEY fonts = nullptr;
        if (RegOpenKeyExW(root, kFontsRegistryKey, 0, KEY_SET_VALUE, &fonts) == ERROR_SUCCESS) {
            RegDeleteValueW(fonts, ToWide(*name + u" (TrueType)").c_str());
            RegCloseKey(fonts);
        }
    }
    Win32FileSystem().UnloadFont(FromWide(path));
    Remove(path, elevated);
}

// The running uninstaller cannot delete its own file: a hidden command
// removes the install folder a moment after it has ended.
void RemoveFolderAfterExit(const std::wstring& folder)
{
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(system)
                           + L"\\cmd.exe\" /d /c ping -n 3 127.0.0.1 >nul & rmdir /s /q \"" + folder + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, system,
                       &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

} // namespace

std::u16string Win32FileSystem::AnnounceInstallation(const std::u16string& installFolder,
                                                     const std::u16string& templatesFolder,
                                                     const std::u16string& fontsFolder)
{
    const bool machine = IsElevated();
    const std::wstring folder = Trimmed(ToWide(installFolder));
    const std::wstring palette = folder + L"\\Glyphboard.exe";

    // The uninstaller: this program, beside the palette.
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring uninstaller = folder + L"\\Glyphinstall.exe";
    if (CompareStringOrdinal(self, -1, uninstaller.c_str(), -1, TRUE) != CSTR_EQUAL)
        CopyFileReplacing(FromWide(self), FromWide(uninstaller));

    const std::wstring programs = ProgramsFolder(machine);
    if (programs.empty())
        Fail("no start-menu folder", ERROR_PATH_NOT_FOUND);
    MakeShortcut(programs + L"\\" + kShortcutName, palette, folder);
    const std::wstring guide = folder + L"\\GlyphboardGuide.html";
    if (GetFileAttributesW(guide.c_str()) != INVALID_FILE_ATTRIBUTES)
        MakeShortcut(programs + L"\\" + kGuideShortcutName, guide, folder);

    const int word = InstalledWordVersion();
    const std::wstring templates = Trimmed(ToWide(templatesFolder));
    const std::wstring wordSettings = word >= 12 ? SetPersonalTemplates(templates) : L"";

    HKEY entry = nullptr;
    const LSTATUS status = RegCreateKeyExW(machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, kUninstallKey, 0,
                                           nullptr, 0, KEY_SET_VALUE, nullptr, &entry, nullptr);
    if (status != ERROR_SUCCESS)
        Fail("cannot make the uninstall entry", static_cast<DWORD>(status));
    SetString(entry, L"DisplayName", L"Glyphboard");
    SetString(entry, L"DisplayIcon", palette);
    SetString(entry, L"InstallLocation", folder);
    SetString(entry, L"UninstallString", L"\"" + uninstaller + L"\" " + kUninstallArgument);
    const DWORD one = 1;
    RegSetValueExW(entry, L"NoModify", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
    RegSetValueExW(entry, L"NoRepair", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
    // What the uninstaller needs to find again.
    SetString(entry, L"TemplatesFolder", templates);
    SetString(entry, L"FontsFolder", Trimmed(ToWide(fontsFolder)));
    SetString(entry, L"WordPersonalTemplatesSet", wordSettings);
    RegCloseKey(entry);

    if (word >= 12)
        return kPersonalTemplateNote;
    if (word > 0)
        return kNormalTemplateNote;
    return {};
}

std::u16string RunUninstall()
{
    Win32FileSystem files;
    if (!files.LockInstallation())
        return kUninstallBusy;
    HKEY root = HKEY_CURRENT_USER;
    std::optional<std::wstring> folder = GetString(root, kUninstallKey, L"InstallLocation");
    if (!folder) {
        root = HKEY_LOCAL_MACHINE;
        folder = GetString(root, kUninstallKey, L"InstallLocation");
    }
    if (!folder)
        return kNothingInstalled;
    const bool machine = root == HKEY_LOCAL_MACHINE;
    const bool elevated = IsElevated();
    if (machine && !elevated)
        return kNeedsAdministrator;

    for (const wchar_t* shortcut : {kShortcutName, kGuideShortcutName})
        DeleteFileW((ProgramsFolder(machine) + L"\\" + shortcut).c_str());

    const std::wstring fonts = GetString(root, kUninstallKey, L"FontsFolder").value_or(L"");
    if (!fonts.empty()) {
        for (const wchar_t* font : kFontFiles)
            RemoveFont(fonts + L"\\" + font, root, elevated);
    }

    // The personal template, and a Normal.dot that is still the product's;
    // the user's backups stay.
    const std::wstring templates = GetString(root, kUninstallKey, L"TemplatesFolder").value_or(L"");
    if (!templates.empty()) {
        const std::wstring product = templates + L"\\VovediVoda.dot";
        const std::wstring normal = templates + L"\\Normal.dot";
        const std::string productBytes = ReadFileBytes(product);
        if (!productBytes.empty() && ReadFileBytes(normal) == productBytes)
            DeleteFileW(normal.c_str());
        DeleteFileW(product.c_str());
    }

    // The word processor's personal templates, where this installation set them.
    const std::wstring set = GetString(root, kUninstallKey, L"WordPersonalTemplatesSet").value_or(L"");
    for (const wchar_t* version : kWordVersions) {
        if (set.find(version) == std::wstring::npos)
            continue;
        const std::wstring key = WordOptionsKey(version);
        if (GetString(HKEY_CURRENT_USER, key, L"PersonalTemplates") == templates)
            RegDeleteKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"PersonalTemplates");
    }

    for (const wchar_t* file : kProgramFiles)
        DeleteFileW((*folder + L"\\" + file).c_str());
    RegDeleteKeyW(root, kUninstallKey);
    RemoveFolderAfterExit(*folder);
    return std::u16string(kRemoved) + u"\n" + kBackupsKept;
}

} // namespace installer::win
