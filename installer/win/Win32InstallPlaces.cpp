// Where the installation puts things on this machine, and who may change
// them afterwards: the shell's known folders, the user's own fonts folder,
// the install folder's access list, and the installers' mutex.

#include "Win32FileSystem.h"

#include "SystemFacts.h"
#include "WinText.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <shlobj.h>

#include <memory>
#include <string>

namespace installer::win {

using glyphboard::win::FromWide;
using glyphboard::win::ToUtf8;
using glyphboard::win::ToWide;

namespace {

// The path of a known folder ("SHGetKnownFolderPath function
// (shlobj_core.h)"), or nothing; the shell allocates it and CoTaskMemFree
// frees it.
std::optional<std::u16string> KnownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path);
    std::optional<std::u16string> folder;
    if (SUCCEEDED(result) && path && *path)
        folder = FromWide(path);
    CoTaskMemFree(path);
    return folder;
}

// Windows 10 1809 (build 17763) was the first to read fonts from a user's
// own folder and HKCU's Fonts key.
constexpr DWORD kFirstBuildWithUserFonts = 17763;

// The system's own version, whatever the manifest of the running program
// declares: ntdll's RtlGetVersion ("RtlGetVersion function", which
// names Ntdll.dll; the same call as "RtlGetVersion function (wdm.h)").
bool SystemReadsUserFonts()
{
    using GetVersionCall = LONG(WINAPI*)(OSVERSIONINFOW*);
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto call =
        ntdll ? reinterpret_cast<GetVersionCall>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
              : nullptr;
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!call || call(&info) != 0)
        return false;
    return info.dwMajorVersion > 10
           || (info.dwMajorVersion == 10 && info.dwBuildNumber >= kFirstBuildWithUserFonts);
}

// Makes every missing folder on the path, the path itself included.
bool MakeFolders(const std::wstring& path)
{
    for (std::size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1))
        CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
    CreateDirectoryW(path.c_str(), nullptr);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The SID of the user the process runs as, in its string form.
std::wstring UserSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::unique_ptr<BYTE[]> buffer(new BYTE[size ? size : 1]);
    std::wstring sid;
    LPWSTR text = nullptr;
    if (GetTokenInformation(token, TokenUser, buffer.get(), size, &size)
        && ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid, &text)) {
        sid = text;
        LocalFree(text);
    }
    CloseHandle(token);
    return sid;
}

[[noreturn]] void FailRestrict(const std::u16string& path, DWORD code)
{
    // Not a file held open: the folder belongs to someone else. Denied, so
    // that it is not taken for a running word processor.
    throw FileError(FailureKind::Denied,
                    "cannot set the access list of \"" + ToUtf8(path) + "\" (error " + std::to_string(code) + ")");
}

} // namespace

bool IsElevated()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    TOKEN_ELEVATION elevation = {};
    DWORD size = 0;
    const bool elevated = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size)
                          && elevation.TokenIsElevated != 0;
    CloseHandle(token);
    return elevated;
}

// The user's roaming application data, wherever her profile or a
// redirection puts it ("KNOWNFOLDERID": FOLDERID_RoamingAppData, default
// %APPDATA%).
std::optional<std::u16string> Win32FileSystem::RoamingAppDataFolder()
{
    return KnownFolder(FOLDERID_RoamingAppData);
}

std::optional<std::u16string> Win32FileSystem::PlaceFolder(Place place, Scope scope, const InstallationFacts& facts)
{
    switch (place) {
    case Place::TemplatesFolder: {
        // The roaming folder wherever the profile lies; without one, the
        // folder is built from the Windows folder, the user and the system.
        const std::optional<std::u16string> roaming = RoamingAppDataFolder();
        return TemplatesFolder(facts.windowsFolder, facts.userName, facts.versionName,
                               roaming ? std::optional<std::u16string_view>(*roaming) : std::nullopt);
    }
    case Place::FontsFolder:
        if (scope == Scope::User)
            return UserFontsFolder();
        return facts.windowsFolder + u"\\fonts";
    case Place::ProgramFolder: return std::u16string(kProgramFolder);
    case Place::StartMenu:
        return KnownFolder(scope == Scope::Machine ? FOLDERID_CommonPrograms : FOLDERID_Programs);
    // Word's options and the list of installed programs are registry
    // keys, not folders; fonts settings and an office profile Windows
    // does not need.
    case Place::FontSettingsFolder:
    case Place::OfficeProfile:
    case Place::WordOptions:
    case Place::InstalledPrograms:
    case Place::LogonComponents: break;
    }
    return std::nullopt;
}

std::u16string Win32FileSystem::PathIn(const std::u16string& folder, std::u16string_view name)
{
    return folder + u"\\" + std::u16string(name);
}

bool Win32FileSystem::MayWriteInFolder(const std::u16string& folder)
{
    // Asks the file system itself: a file of a name of its own is made
    // there and goes again when closed. (GetTempFileNameW is no help here:
    // wine's reports a name even when it could not make the file.)
    const std::wstring base = ToWide(folder) + L"\\glyphinstall-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::wstring name = base + std::to_wstring(GetTickCount() + attempt) + L".tmp";
        HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

std::optional<std::u16string> UserFontsFolder()
{
    if (!SystemReadsUserFonts())
        return std::nullopt;
    const std::optional<std::u16string> local = KnownFolder(FOLDERID_LocalAppData);
    if (!local)
        return std::nullopt;
    const std::u16string folder = *local + u"\\Microsoft\\Windows\\Fonts";
    if (!MakeFolders(ToWide(folder)))
        return std::nullopt;
    return folder;
}

void Win32FileSystem::RestrictFolder(const std::u16string& path)
{
    // A protected list (nothing inherited from the drive), passed on to the
    // folder's files and subfolders: full control (FA) for the system and
    // for administrators or the installing user, reading and running (FR,
    // FX) for everyone ("Security Descriptor String Format", "ACE Strings"),
    // set as protected so nothing is inherited from the drive
    // ("SetNamedSecurityInfoW function (aclapi.h)").
    const std::wstring owner = IsElevated() ? L"BA" : UserSid();
    if (owner.empty())
        FailRestrict(path, GetLastError());
    const std::wstring sddl = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;" + owner + L")(A;OICI;FRFX;;;WD)";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        FailRestrict(path, GetLastError());
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
    std::wstring name = ToWide(path);
    const DWORD status = SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                                               DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                               nullptr, nullptr, dacl, nullptr);
    LocalFree(descriptor);
    if (status != ERROR_SUCCESS)
        FailRestrict(path, status);
}

namespace {

// Waits while a removal of the program folder is under way: while the
// event it holds exists. Asking for the event by its name tells
// ("CreateEventW function (synchapi.h)"): an existing one answers
// ERROR_ALREADY_EXISTS, or ERROR_ACCESS_DENIED when another account made
// it; a new one is closed at once. False when the removal has not ended
// within half a minute.
bool AwaitFolderRemoval()
{
    for (int waited = 0; waited < 300; ++waited) {
        HANDLE event = CreateEventW(nullptr, TRUE, FALSE, kFolderRemovalEvent);
        const DWORD error = GetLastError();
        if (event)
            CloseHandle(event);
        if (event && error != ERROR_ALREADY_EXISTS)
            return true;
        Sleep(100);
    }
    return false;
}

} // namespace

bool Win32FileSystem::LockInstallation()
{
    // Owned by whoever waits on it first ("CreateMutexW function
    // (synchapi.h)"); a mutex whose owner ended without letting go counts
    // as free.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, kInstallationMutex);
    if (!mutex)
        return false;
    const DWORD waited = WaitForSingleObject(mutex, 0);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return false;
    }
    // An uninstaller that ended a moment ago may still be removing the
    // program folder; the lock is taken only once that is done, or the
    // folder this installation fills would go with it.
    if (!AwaitFolderRemoval()) {
        ReleaseMutex(mutex);
        CloseHandle(mutex);
        return false;
    }
    lock_ = mutex;
    return true;
}

void Win32FileSystem::UnlockInstallation()
{
    if (!lock_)
        return;
    ReleaseMutex(lock_);
    CloseHandle(lock_);
    lock_ = nullptr;
}

Win32FileSystem::~Win32FileSystem()
{
    UnlockInstallation();
}

} // namespace installer::win
