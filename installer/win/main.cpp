// Glyphinstall on Windows: the native wizard over the Win32 probes, file
// operations and desktop actions, or, as its switches ask, the same
// installation or the removal without a window. The process's exit code
// says how the run ended ("WinMain function": the value WinMain returns).

#include "CommandLine.h"
#include "CommandRun.h"
#include "ExitCodes.h"
#include "SystemDllsOnly.h"
#include "Win32CommandPlatform.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    glyphboard::win::LoadDllsFromSystemOnly();
    installer::win::Win32CommandPlatform platform(instance, show);
    return installer::RunCommandLine(installer::ParseWindowsCommandLine(installer::win::CommandArguments()),
                                     platform, installer::WindowsExitCode);
}
