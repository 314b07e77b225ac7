#pragma once

#include "CommandLine.h"
#include "ExitCodes.h"
#include "InstallLog.h"
#include "PlatformSteps.h"
#include "SystemProbe.h"

#include <chrono>

namespace installer {

// The installation without a window: the same procedure the wizard's Yes
// runs, with the probes' facts in place of the wizard's captions, nothing
// opened on the desktop afterwards (no fonts folder, no restart dialog),
// every step and its outcome in the log, and what the wizard's last page
// would say. The request says for whom: its CompleteUser action runs only
// the part each user has of her own (what a per-machine installation
// completes at her logon), its CurrentUser scope installs for the user
// running it only, whatever her rights. Another installation running is
// waited for up to `lockWait` (AwaitInstallationLock). Returns how the run
// ended.
inline constexpr std::chrono::seconds kLockWait{30};
RunResult RunQuietInstallation(SystemProbe& probe, PlatformSteps& steps, InstallLog& log,
                               const CommandRequest& request = {}, std::chrono::milliseconds lockWait = kLockWait);

// Waits, up to `limit`, until no other installation holds the lock, and
// says in the log that it waits; true once the lock is free. The lock is
// not kept: the installation takes it itself.
bool AwaitInstallationLock(PlatformSteps& steps, InstallLog& log, std::chrono::milliseconds limit);

} // namespace installer
