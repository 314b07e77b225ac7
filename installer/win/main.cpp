// Glyphinstall on Windows: the native wizard over the Win32 probes, file
// operations and desktop actions.

#include "Win32Desktop.h"
#include "Win32FileSystem.h"
#include "Win32Registration.h"
#include "Win32SystemProbe.h"
#include "Win32Wizard.h"

#include <windows.h>
#include <commctrl.h>

#include <string_view>

namespace {

// "Removing Glyphboard": the title of the uninstaller's message.
constexpr wchar_t kUninstallTitle[] = L"\u0625\u0632\u0627\u0644\u0629 Glyphboard";

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show)
{
    // The same program removes the installation when the system's list of
    // installed programs starts it with the argument.
    if (commandLine
        && std::wstring_view(commandLine).find(installer::win::kUninstallArgument) != std::wstring_view::npos) {
        const std::u16string result = installer::win::RunUninstall();
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(result.c_str()), kUninstallTitle,
                    MB_OK | MB_ICONINFORMATION | MB_RTLREADING | MB_RIGHT);
        return 0;
    }

    // Buttons in the system's visual style (the manifest asks for version 6
    // of the common controls).
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    installer::win::Win32SystemProbe probe;
    installer::win::Win32FileSystem files;
    installer::win::Win32Desktop desktop;
    installer::win::Win32Wizard wizard(instance, probe, files, desktop);
    return wizard.Run(show);
}
