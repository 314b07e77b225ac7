#pragma once

#include "CommandLine.h"
#include "ExitCodes.h"
#include "FileSystem.h"
#include "InstallLog.h"
#include "SystemProbe.h"

namespace installer {

// The installation without a window: the same procedure the wizard's Yes
// runs, with the probes' facts in place of the wizard's captions, nothing
// opened on the desktop afterwards (no fonts folder, no restart dialog),
// every file operation and its outcome in the log, and what the wizard's
// last page would say. The request says for whom: its CompleteUser action
// runs only the part each user has of her own (what a per-machine
// installation completes at her logon), its CurrentUser scope installs for
// the user running it only, whatever her rights. Returns how the run ended.
RunResult RunQuietInstallation(SystemProbe& probe, FileSystem& files, InstallLog& log,
                               const CommandRequest& request = {});

} // namespace installer
