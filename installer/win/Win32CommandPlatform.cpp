#include "Win32CommandPlatform.h"

#include "InstalledPackage.h"
#include "InstallerSwitches.h"
#include "UserPartRetry.h"
#include "Utf8.h"
#include "Win32Desktop.h"
#include "Win32FileSystem.h"
#include "Win32LogFile.h"
#include "Win32SystemProbe.h"
#include "Win32Wizard.h"
#include "WinText.h"

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

namespace installer::win {
namespace {

// "Removing Glyphboard": the title of the uninstaller's message.
constexpr wchar_t kUninstallTitle[] = L"إزالة Glyphboard";
// "Installing Glyphboard": the title of a refused installation's message.
constexpr wchar_t kInstallTitle[] = L"تثبيت Glyphboard";

} // namespace

// The whole command line split by the system's own rules
// ("CommandLineToArgvW function (shellapi.h)"): quotes group a path with
// spaces and are taken off. The program's name comes first; the list is
// freed with one LocalFree. Given the whole command line, not the one
// WinMain receives, because the function reads its first token as a
// program name by rules of their own.
std::vector<std::u16string> CommandArguments()
{
    std::vector<std::u16string> arguments;
    int count = 0;
    LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!list)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.emplace_back(reinterpret_cast<const char16_t*>(list[i]));
    LocalFree(list);
    return arguments;
}

// The token's elevation ("TOKEN_ELEVATION structure (winnt.h)"), the test
// the installation itself makes for a per-machine installation.
bool Win32CommandPlatform::RunsAsAdministrator()
{
    return IsElevated();
}

RunResult Win32CommandPlatform::ShowWizard(const CommandRequest& request, InstallLog& log)
{
    // Buttons in the system's visual style (the manifest asks for version 6
    // of the common controls).
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    Win32Desktop desktop;
    Win32Wizard wizard(instance_, probe_, steps_, desktop, {request.scope == InstallScope::CurrentUser, &log});
    wizard.Run(show_);
    return wizard.Result();
}

void Win32CommandPlatform::ShowRemoval(const RemovalReport& report)
{
    MessageBoxW(nullptr, glyphboard::win::ToWide(report.text).c_str(), kUninstallTitle,
                MB_OK
                    | (report.result == RunResult::Done || report.result == RunResult::DoneRestartPending
                           ? MB_ICONINFORMATION
                           : MB_ICONWARNING)
                    | MB_RTLREADING | MB_RIGHT);
}

std::unique_ptr<LogFile> Win32CommandPlatform::OpenLog(const std::filesystem::path& path)
{
    return OpenLogFile(path);
}

// Her local application data ("KNOWNFOLDERID": FOLDERID_LocalAppData),
// which does not roam: each computer keeps the record of its own tries.
std::optional<std::filesystem::path> Win32CommandPlatform::UserPartLog()
{
    PWSTR local = nullptr;
    std::optional<std::filesystem::path> log;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &local)) && local) {
        const std::filesystem::path folder = std::filesystem::path(local) / L"Glyphboard";
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        log = folder / L"Glyphinstall.log";
    }
    CoTaskMemFree(local);
    return log;
}

void Win32CommandPlatform::RecordUserPart(bool completed, InstallLog& log)
{
    using glyphboard::win::kRunKey;
    using glyphboard::win::kUserPartRetryValue;
    if (completed) {
        const LSTATUS removed = RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kUserPartRetryValue);
        if (removed == ERROR_SUCCESS)
            log.Step(u"user part", u"complete; no longer tried at logon");
        return;
    }
    const std::wstring command =
        L"\"" + RunningProgramPath() + L"\" " + glyphboard::win::ToWide(glyphboard::UserPartSwitches());
    const LSTATUS set = RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, kUserPartRetryValue, REG_SZ, command.c_str(),
                                        static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    if (set == ERROR_SUCCESS)
        log.Step(u"user part", u"not complete; tried again at the next logon or palette start");
    else
        log.Step(u"user part", u"not complete, and cannot be set to be tried again (error "
                                   + glyphboard::FromUtf8Replacing(std::to_string(set)) + u")");
}

bool Win32CommandPlatform::InstalledByPackage()
{
    return PackageInstalled();
}

void Win32CommandPlatform::ShowRefusal(std::u16string_view text)
{
    MessageBoxW(nullptr, glyphboard::win::ToWide(text).c_str(), kInstallTitle,
                MB_OK | MB_ICONWARNING | MB_RTLREADING | MB_RIGHT);
}

} // namespace installer::win
