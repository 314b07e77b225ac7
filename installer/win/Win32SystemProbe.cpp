#include "Win32SystemProbe.h"

#include "Win32FileSystem.h"

#include "WinText.h"

#include <windows.h>

namespace installer::win {

using glyphboard::win::FromWide;

namespace {

// The folder and user-name calls write into a buffer of 255 spaces and are
// told it holds 254; whatever they leave there is handed back whole. The
// wide calls keep an Arabic user name whatever the system's code page for
// programs without Unicode is.
constexpr std::size_t kBufferLength = 255;
constexpr DWORD kBufferSizeGiven = 254;

} // namespace

static_assert(sizeof(OSVERSIONINFOW) == 276, "the wide version record is 276 bytes");

// A program without a compatibility manifest is told 6.2 from Windows 8.1 on
// ("GetVersionExW function (sysinfoapi.h)", "Targeting your application for
// Windows"); the installer's manifest lists every system up to 10 and 11, so
// the call reports the real version and build.
VersionNumbers Win32SystemProbe::QueryVersion()
{
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    VersionNumbers version;
    version.succeeded = GetVersionExW(&info) != 0;
    version.major = info.dwMajorVersion;
    version.minor = info.dwMinorVersion;
    version.platformId = info.dwPlatformId;
    version.build = info.dwBuildNumber;
    return version;
}

std::u16string Win32SystemProbe::WindowsFolderBuffer()
{
    std::wstring buffer(kBufferLength, L' ');
    GetWindowsDirectoryW(buffer.data(), kBufferSizeGiven);
    return FromWide(buffer);
}

std::u16string Win32SystemProbe::UserNameBuffer()
{
    std::wstring buffer(kBufferLength, L' ');
    DWORD size = kBufferSizeGiven;
    GetUserNameW(buffer.data(), &size);
    return FromWide(buffer);
}

std::wstring RunningProgramPath()
{
    // The wide call: the program may sit in a folder whose name the ANSI
    // code page cannot hold.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::u16string Win32SystemProbe::InstallerFolder()
{
    const std::wstring path = RunningProgramPath();
    return path.empty() ? std::u16string() : FolderOfProgram(FromWide(path));
}

std::u16string FolderOfProgram(const std::u16string& programPath)
{
    const std::size_t separator = programPath.find_last_of(u"\\/");
    if (separator == std::u16string::npos)
        return {};
    std::u16string folder = programPath.substr(0, separator);
    if (folder.size() == 2 && folder[1] == u':')
        folder += u'\\';
    return folder;
}

bool Win32SystemProbe::RunsElevated()
{
    return IsElevated();
}

// The process token's user is the LocalSystem account, S-1-5-18, as
// Intune and Configuration Manager run installers ("GetTokenInformation
// function (securitybaseapi.h)" with TokenUser, "IsWellKnownSid function
// (securitybaseapi.h)" with WinLocalSystemSid of "WELL_KNOWN_SID_TYPE
// enumeration (winnt.h)"; "LocalSystem Account": the account the service
// control manager runs services as, with a profile of its own under the
// system folder that no one logs on to).
bool Win32SystemProbe::RunsAsSystemAccount()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    // TOKEN_USER followed by the SID it points at.
    alignas(TOKEN_USER) BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE] = {};
    DWORD size = 0;
    const bool system = GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)
                        && IsWellKnownSid(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid, WinLocalSystemSid);
    CloseHandle(token);
    return system;
}

} // namespace installer::win
