#include "Win32CommandPlatform.h"

#include "InstalledPackage.h"
#include "QuietInstallation.h"
#include "Win32Desktop.h"
#include "Win32FileSystem.h"
#include "Win32Registration.h"
#include "Win32SystemProbe.h"
#include "Win32Wizard.h"
#include "WinText.h"

#include <commctrl.h>
#include <shellapi.h>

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

RunResult Win32CommandPlatform::InstallQuietly(const CommandRequest& request, InstallLog& log)
{
    Win32SystemProbe probe;
    Win32FileSystem files;
    return RunQuietInstallation(probe, files, log, request);
}

RunResult Win32CommandPlatform::ShowWizard()
{
    // Buttons in the system's visual style (the manifest asks for version 6
    // of the common controls).
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    Win32SystemProbe probe;
    Win32FileSystem files;
    Win32Desktop desktop;
    Win32Wizard wizard(instance_, probe, files, desktop);
    wizard.Run(show_);
    return wizard.Result();
}

RunResult Win32CommandPlatform::Uninstall(const CommandRequest& request, InstallLog& log)
{
    const UninstallReport report = RunUninstall();
    log.Step(u"uninstall", report.text);
    if (!request.quiet) {
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(report.text.c_str()), kUninstallTitle,
                    MB_OK
                        | (report.result == RunResult::Done || report.result == RunResult::DoneRestartPending
                               ? MB_ICONINFORMATION
                               : MB_ICONWARNING)
                        | MB_RTLREADING | MB_RIGHT);
    }
    return report.result;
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
