#include "Win32Removal.h"

#include "PendingMoves.h"
#include "Registry.h"
#include "TrueTypeNames.h"
#include "WholeFile.h"
#include "Win32FileSystem.h"
#include "Win32Registration.h"
#include "Win32SystemProbe.h"
#include "WinText.h"

#include <windows.h>

#include <string>
#include <vector>

namespace installer::win {

using glyphboard::win::FromWide;
using glyphboard::win::ToUtf8;
using glyphboard::win::ToWide;

namespace {

[[noreturn]] void Fail(const std::u16string& what, DWORD code)
{
    throw FileError(FailureKindOf(code), ToUtf8(what) + " (error " + std::to_string(code) + ")");
}

bool SamePath(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

std::wstring FolderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L'\\') == std::wstring::npos ? 0 : path.find_last_of(L'\\'));
}

// A temporary copy the installation made beside the font, in its folder.
void DeleteTemporaryBeside(const std::wstring& temporary, const std::wstring& font)
{
    if (!temporary.empty() && SamePath(FolderOf(temporary), FolderOf(font)))
        DeleteFileW(temporary.c_str());
}

// The text between the n-th pair of double quotes, or nothing.
std::wstring Quoted(const std::wstring& text, int n)
{
    std::size_t open = std::wstring::npos;
    std::size_t from = 0;
    for (int i = 0; i <= n; ++i) {
        open = text.find(L'"', from);
        if (open == std::wstring::npos)
            return {};
        from = text.find(L'"', open + 1);
        if (from == std::wstring::npos)
            return {};
        ++from;
    }
    return text.substr(open + 1, from - open - 2);
}

// A replacement of the font still waiting for the next start would bring
// it back: this installer's sign-in command that moves a copy onto it and
// the system's delayed move onto it are cancelled, with their temporary
// copies. Other programs' entries, and other files' moves, stay.
void CancelPendingReplacement(const std::wstring& font)
{
    HKEY runOnce = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunOnceKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &runOnce)
        == ERROR_SUCCESS) {
        std::vector<std::wstring> ours;
        const std::wstring prefix = kRestartMovePrefix;
        for (DWORD i = 0;; ++i) {
            wchar_t name[256] = {};
            DWORD nameLength = 256;
            if (RegEnumValueW(runOnce, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            if (std::wstring(name).compare(0, prefix.size(), prefix) == 0)
                ours.emplace_back(name);
        }
        for (const std::wstring& name : ours) {
            const std::wstring command =
                glyphboard::win::RegistryString(HKEY_CURRENT_USER, kRunOnceKey, name.c_str()).value_or(L"");
            if (!SamePath(Quoted(command, 1), font))
                continue;
            DeleteTemporaryBeside(Quoted(command, 0), font);
            RegDeleteValueW(runOnce, name.c_str());
        }
        RegCloseKey(runOnce);
    }
    DropPendingMoves([&](const std::wstring& source, const std::wstring& destination) {
        if (!SamePath(destination, font))
            return false;
        DeleteTemporaryBeside(source, font);
        return true;
    });
}

// A registry key or value that is not there counts as removed.
void CheckRegistry(LSTATUS status, const std::u16string& what)
{
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        Fail(what, static_cast<DWORD>(status));
}

} // namespace

void DeleteFile(const std::u16string& path)
{
    if (DeleteFileW(ToWide(path).c_str()))
        return;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        Fail(path, error);
}

bool RemoveFont(const std::u16string& fontFile, Scope scope)
{
    const std::wstring path = ToWide(fontFile);
    CancelPendingReplacement(path);
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    if (const std::optional<std::u16string> name = TrueTypeFullName(glyphboard::win::ReadWholeFile(path).bytes)) {
        HKEY fonts = nullptr;
        if (RegOpenKeyExW(scope == Scope::Machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, kFontsRegistryKey, 0,
                          KEY_SET_VALUE, &fonts)
            == ERROR_SUCCESS) {
            const LSTATUS status = RegDeleteValueW(fonts, ToWide(*name + u" (TrueType)").c_str());
            RegCloseKey(fonts);
            CheckRegistry(status, fontFile);
        }
    }
    Win32FileSystem().UnloadFont(fontFile);
    if (DeleteFileW(path.c_str()))
        return false;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return false;
    // A file the system still holds goes at the next start where the
    // process may arrange that (administrators; "MoveFileExW function
    // (winbase.h)": MOVEFILE_DELAY_UNTIL_REBOOT with no new name deletes it
    // then); otherwise it stays and the removal failed.
    if (IsElevated() && MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
        return true;
    Fail(fontFile, error);
}

void DeleteRegistryKey(const std::u16string& key)
{
    const RegistryPath path = RegistryPathOf(key);
    CheckRegistry(RegDeleteKeyW(path.root, path.key.c_str()), key);
}

void DeleteRegistryValue(const std::u16string& key, std::u16string_view name)
{
    const RegistryPath path = RegistryPathOf(key);
    CheckRegistry(RegDeleteKeyValueW(path.root, path.key.c_str(), ToWide(name).c_str()),
                  key + u"\\" + std::u16string(name));
}

bool RemoveFolder(const std::u16string& folder)
{
    if (RemoveDirectoryW(ToWide(folder).c_str()))
        return true;
    const DWORD error = GetLastError();
    if (error == ERROR_DIR_NOT_EMPTY)
        return false;
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        Fail(folder, error);
    return true;
}

// The running uninstaller's file cannot be deleted while it runs, but it
// can be renamed: it takes a name of its own, so that the hidden command
// that deletes it once this program has ended deletes nothing else (a
// later installation's uninstaller under the usual name). The command then
// removes the folder only if it is empty and no installation holds it
// open; it does not empty it ("rmdir" without /s). It waits for the file
// to be let go, checking once a second for half a minute.
void RemoveFolderAfterExit(const std::u16string& folderText)
{
    const std::wstring folder = ToWide(folderText);
    const std::wstring self = RunningProgramPath();
    std::wstring leaving = folder + L"\\Glyphinstall-" + std::to_wstring(GetCurrentProcessId()) + L".removed";
    if (!MoveFileExW(self.c_str(), leaving.c_str(), 0))
        leaving = self;
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(system)
                           + L"\\cmd.exe\" /d /c for /l %i in (1,1,30) do @(ping -n 2 "
                             L"127.0.0.1 >nul & del /f /q \""
                           + leaving + L"\" 2>nul & if not exist \"" + leaving + L"\" (rmdir \"" + folder
                           + L"\" 2>nul & exit))";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, system,
                       &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

} // namespace installer::win
