// Where the installation puts things on this machine: the shell's known
// folders, the user's own fonts folder; and the installers' lock.

#include "Win32FileSystem.h"

#include "SystemFacts.h"
#include "WinText.h"

#include <windows.h>
#include <sddl.h>
#include <shlobj.h>

#include <string>

namespace installer::win {

using glyphboard::win::FromWide;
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
        return WithoutTrailingBackslash(
            TemplatesFolder(facts.windowsFolder, facts.userName, facts.versionName,
                            roaming ? std::optional<std::u16string_view>(*roaming) : std::nullopt));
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

namespace {

// The name of the installers' private namespace and of their mutex in it.
constexpr wchar_t kNamespace[] = L"Glyphinstall";
constexpr wchar_t kMutexInNamespace[] = L"Glyphinstall\\Installation";

// The installers' own namespace for the lock ("Object Namespaces";
// "CreateBoundaryDescriptorW function (winbase.h)",
// "AddSIDToBoundaryDescriptor function (winbase.h)",
// "CreatePrivateNamespaceW function (winbase.h)", "OpenPrivateNamespaceW
// function (winbase.h)"). Its boundary holds the administrators' SID for
// an installation with their rights, else the user's own: only a process
// whose token holds that SID can make or open it, so no other account's
// object of the same name can hold the lock or stand in for it. Whoever
// comes first makes the namespace, the others open it; one made between
// the two calls is opened on the next try.
HANDLE OpenInstallersNamespace(bool elevated)
{
    HANDLE boundary = CreateBoundaryDescriptorW(kNamespace, 0);
    if (!boundary)
        return nullptr;
    const std::wstring owner = elevated ? L"S-1-5-32-544" : UserSid();
    PSID sid = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    HANDLE space = nullptr;
    if (ConvertStringSidToSidW(owner.c_str(), &sid) && AddSIDToBoundaryDescriptor(&boundary, sid)
        && ConvertStringSecurityDescriptorToSecurityDescriptorW((L"D:(A;;GA;;;SY)(A;;GA;;;" + owner + L")").c_str(),
                                                                SDDL_REVISION_1, &descriptor, nullptr)) {
        SECURITY_ATTRIBUTES attributes = {sizeof attributes, descriptor, FALSE};
        for (int attempt = 0; attempt < 3 && !space; ++attempt) {
            space = CreatePrivateNamespaceW(&attributes, boundary, kNamespace);
            if (!space && GetLastError() == ERROR_ALREADY_EXISTS)
                space = OpenPrivateNamespaceW(boundary, kNamespace);
        }
    }
    LocalFree(descriptor);
    LocalFree(sid);
    DeleteBoundaryDescriptor(boundary);
    return space;
}

} // namespace

bool Win32FileSystem::LockInstallation()
{
    // A system without private namespaces (they came with Windows Vista)
    // names the mutex in the namespace of the whole machine.
    if (!namespace_)
        namespace_ = OpenInstallersNamespace(IsElevated());
    // Owned by whoever waits on it first ("CreateMutexW function
    // (synchapi.h)"); a mutex whose owner ended without letting go counts
    // as free.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, namespace_ ? kMutexInNamespace : kInstallationMutex);
    if (!mutex)
        return false;
    const DWORD waited = WaitForSingleObject(mutex, 0);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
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
    ReleaseHeldFolder();
    if (namespace_)
        ClosePrivateNamespace(namespace_, 0);
}

} // namespace installer::win
