/*
 * Writes and reads the registry values, shell links and figures that register the installation on
 * Windows. Each registry call first passes the installation's path through RegistryPathOf, which
 * splits it into a root handle and a wide subkey. Every failure becomes a FileError carrying the
 * Win32 status or COM result. MakeShortcut sets up and tears down its own COM apartment around its
 * work.
 */
#include "Win32Registration.h"

#include "RegistryPlaces.h"
#include "Registry.h"
#include "WinText.h"

#include <objbase.h>
#include <shlobj.h>

namespace installer::win {

using glyphboard::win::FromWide;
using glyphboard::win::RegistryNumber;
using glyphboard::win::RegistryString;
using glyphboard::win::ToUtf8;
using glyphboard::win::ToWide;

namespace {

// Always FailureKind::Other, whatever the code; for code 5 the message is the UTF-8 text followed
// by " (error 5)".
[[noreturn]] void Fail(const std::u16string& what, DWORD code)
{
    throw FileError(FailureKind::Other, ToUtf8(what) + " (error " + std::to_string(code) + ")");
}

} // namespace

RegistryPath RegistryPathOf(const std::u16string& path)
{
    // With no backslash, substr(0, npos) keeps the whole path as the root and the key stays empty,
    // so later calls act on the root key itself.
    const std::size_t slash = path.find(u'\\');
    const std::u16string root = path.substr(0, slash);
    const std::wstring key = slash == std::u16string::npos ? L"" : ToWide(path.substr(slash + 1));
    if (root == RegistryRoot(Scope::Machine))
        return {HKEY_LOCAL_MACHINE, key};
    if (root == RegistryRoot(Scope::User))
        return {HKEY_CURRENT_USER, key};
    // Only the roots of the two scopes are accepted; any other first segment throws NotFound.
    throw FileError(FailureKind::NotFound, "no registry root in " + ToUtf8(path));
}

std::optional<std::u16string> RegistryKeyOf(Place place, Scope scope, std::u16string_view key)
{
    const std::optional<std::u16string> below = RegistryKeyIn(place, key);
    if (!below)
        return std::nullopt;
    // Joined with a single backslash so that RegistryPathOf can split the result back into root
    // and key.
    return std::u16string(RegistryRoot(scope)) + u"\\" + *below;
}

void SetRegistryValue(const std::u16string& key, std::u16string_view name, const RegistryData& data)
{
    const RegistryPath path = RegistryPathOf(key);
    const std::wstring value = ToWide(name);
    // ExpandText is stored as REG_EXPAND_SZ and any other text as REG_SZ; Number takes its own
    // path.
    const LSTATUS status = data.type == RegistryData::Type::Number
                               ? glyphboard::win::SetRegistryNumber(path.root, path.key, value.c_str(), data.number)
                               : glyphboard::win::SetRegistryString(
                                   path.root, path.key, value.c_str(), ToWide(data.text),
                                   data.type == RegistryData::Type::ExpandText ? REG_EXPAND_SZ : REG_SZ);
    if (status != ERROR_SUCCESS)
        Fail(key + u"\\" + std::u16string(name), static_cast<DWORD>(status));
}

std::optional<RegistryData> RegistryValueAt(const std::u16string& key, std::u16string_view name)
{
    const RegistryPath path = RegistryPathOf(key);
    const std::wstring value = ToWide(name);
    // A string is tried before a number, and any string read back is reported as Text, never as
    // ExpandText.
    if (const std::optional<std::wstring> text = RegistryString(path.root, path.key, value.c_str()))
        return RegistryData{RegistryData::Type::Text, FromWide(*text)};
    if (const std::optional<DWORD> number = RegistryNumber(path.root, path.key, value.c_str()))
        return RegistryData{RegistryData::Type::Number, {}, *number};
    return std::nullopt;
}

// "IShellLinkW interface (shobjidl_core.h)": the link's target, its working
// folder and, for a program, the program's own icon; saved through its
// IPersistFile.
void MakeShortcut(const std::u16string& shortcut, const std::u16string& target, const std::u16string& folder)
{
    // The result is kept so that CoUninitialize runs only when this call succeeded;
    // RPC_E_CHANGED_MODE still leaves COM usable but must not be balanced.
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* link = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void**>(&link));
    if (SUCCEEDED(result)) {
        const std::wstring program = ToWide(target);
        // The results of SetPath, SetWorkingDirectory and SetIconLocation are ignored; only
        // creation, QueryInterface and Save decide failure.
        link->SetPath(program.c_str());
        link->SetWorkingDirectory(ToWide(folder).c_str());
        // The suffix check is case-sensitive: "app.exe" gets its own icon, but "APP.EXE" does not.
        if (program.size() > 4 && program.compare(program.size() - 4, 4, L".exe") == 0)
            link->SetIconLocation(program.c_str(), 0);
        IPersistFile* persist = nullptr;
        result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist));
        if (SUCCEEDED(result)) {
            result = persist->Save(ToWide(shortcut).c_str(), TRUE);
            persist->Release();
        }
        link->Release();
    }
    if (SUCCEEDED(initialised))
        CoUninitialize();
    if (FAILED(result))
        Fail(shortcut, static_cast<DWORD>(result));
}

int InstalledWordVersion()
{
    const std::optional<std::wstring> current =
        RegistryString(HKEY_CLASSES_ROOT, L"Word.Application\\CurVer", nullptr);
    if (!current)
        return 0;
    const std::size_t dot = current->find_last_of(L'.');
    // _wtoi parses the text after the last dot, so "Word.Application.16" gives 16, and a suffix
    // without digits gives 0.
    return dot == std::wstring::npos ? 0 : _wtoi(current->c_str() + dot + 1);
}

std::uint32_t KilobytesIn(const std::u16string& folder)
{
    ULONGLONG bytes = 0;
    WIN32_FIND_DATAW found = {};
    // Only the folder's own entries are listed; subfolders are skipped, not searched.
    HANDLE search = FindFirstFileW((ToWide(folder) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    do {
        // Directory entries, including "." and "..", add nothing to the total.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            bytes += (ULONGLONG(found.nFileSizeHigh) << 32) + found.nFileSizeLow;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // Rounds up, so 1025 bytes gives 2 kilobytes and an empty folder gives 0.
    return static_cast<std::uint32_t>((bytes + 1023) / 1024);
}

} // namespace installer::win
