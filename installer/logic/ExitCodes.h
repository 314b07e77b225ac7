#pragma once

#include "InstallationResult.h"

#include <array>
#include <string_view>

namespace installer {

// How a run of the installer ended, as its exit code reports it to whoever
// started it: a deployment tool, a script, or the list of installed
// programs.
enum class RunResult {
    Done,
    DoneRestartPending,         // a font the system held is replaced at the next start
    AnotherInstallationRunning, // nothing touched
    Cancelled,                  // the wizard was closed before anything was installed
    BadSwitch,                  // unknown or conflicting switch; nothing touched
    NotAdministrator,           // all users asked for without an administrator's rights; nothing touched
    WordProcessorHoldsTemplate, // the word processor runs; the template and fonts stay as they were
    NothingInstalled,           // a removal found no installation
    InstalledByPackage,         // the product's Windows Installer package is installed; nothing touched
    Failed,                     // any other failure; the log names the part
};

struct ExitCodeRow {
    RunResult result;
    // Windows uses the codes deployment tools know from Windows Installer
    // ("MsiExec.exe and InstMsi.exe Error Messages"; the Win32 error codes
    // where that list defers to them). Linux keeps to one byte.
    int windowsCode;
    int linuxStatus;
    std::string_view meaning; // for the log
};

// ERROR_INSTALL_SUSPEND (1604, "Installation suspended, incomplete") is
// the word processor's code: the run stopped before the template and the
// fonts and is completed by running it again once the word processor is
// closed, which is neither a fatal error (1603) nor another installation
// (1618). ERROR_UNKNOWN_PRODUCT (1605) is Windows Installer's answer to
// removing what is not installed. ERROR_PRODUCT_VERSION (1638) is its
// answer to a second installation of a product that is installed already,
// which only the installed one's removal lets through.
inline constexpr std::array kExitCodes{
    ExitCodeRow{RunResult::Done, 0, 0, "done"}, // ERROR_SUCCESS
    ExitCodeRow{RunResult::DoneRestartPending, 3010, 5,
                "done; a restart completes it"}, // ERROR_SUCCESS_REBOOT_REQUIRED
    ExitCodeRow{RunResult::AnotherInstallationRunning, 1618, 3,
                "another installation is running"},                        // ERROR_INSTALL_ALREADY_RUNNING
    ExitCodeRow{RunResult::Cancelled, 1602, 6, "cancelled in the wizard"}, // ERROR_INSTALL_USEREXIT
    ExitCodeRow{RunResult::BadSwitch, 87, 2,
                "unknown or conflicting switch; nothing changed"}, // ERROR_INVALID_PARAMETER
    ExitCodeRow{RunResult::NotAdministrator, 5, 7,
                "all users need administrator rights; nothing changed"}, // ERROR_ACCESS_DENIED
    ExitCodeRow{RunResult::WordProcessorHoldsTemplate, 1604, 4,
                "the word processor is running; close it and run the installer again"},    // ERROR_INSTALL_SUSPEND
    ExitCodeRow{RunResult::NothingInstalled, 1605, 8, "nothing to remove: not installed"}, // ERROR_UNKNOWN_PRODUCT
    ExitCodeRow{RunResult::InstalledByPackage, 1638, 9,
                "installed by its Windows Installer package; remove that first"}, // ERROR_PRODUCT_VERSION
    ExitCodeRow{RunResult::Failed, 1603, 1, "failed"},                            // ERROR_INSTALL_FAILURE
};

const ExitCodeRow& ExitCodeOf(RunResult result);
inline int WindowsExitCode(RunResult result)
{
    return ExitCodeOf(result).windowsCode;
}
inline int LinuxExitStatus(RunResult result)
{
    return ExitCodeOf(result).linuxStatus;
}

// How an installation's ending ends the run.
RunResult ResultOf(const InstallationResult& installation);

} // namespace installer
