#pragma once

#include "CommandLine.h"
#include "ExitCodes.h"
#include "InstallLog.h"
#include "InstallationFacts.h"
#include "InstallationPlan.h"
#include "PlatformSteps.h"

#include <string>

namespace installer {

// How a removal ended, and what to tell the user: what was removed and that
// the backups are kept, or why nothing was, or what was left.
struct RemovalReport {
    RunResult result;
    std::u16string text;
    // The folder to remove once this program has ended (the running
    // uninstaller lies in it); empty when nothing is left for then.
    std::u16string folderAfterExit;
};

// Removes the installation of the scope asked for (the machine's or the
// user's; without one the run's own first), walking the rows such an
// installation may have put in place (PlanRemoval) through the kinds table
// in its order (kRemoving). Where the installation recorded its folders
// (the entry among the installed programs), they are read back from there;
// every other place is the platform's. Each row goes as its Undo says, and
// what of the user's the installation set aside comes back. Every
// OldNormal*.dot backup stays, and so does anything the installation did
// not put there. Anything that could not be removed makes it Failed, named
// in the text, and keeps what lets the same command complete the removal
// later (the logon component, the entry, the uninstaller and its folder);
// a font the system holds that goes at the next start makes it
// DoneRestartPending. A program folder that is a link is not followed:
// nothing in it is removed. Another installation running is waited for.
// Each step goes to `log`.
RemovalReport RunRemoval(PlatformSteps& steps, const InstallationFacts& facts, InstallScope scope, InstallLog& log,
                         std::span<const Row> rows = InstallationRows());

// A line of the removal's kinds table with the items it takes, in the order
// the removal works.
using RemovalStep = KindStep<RemovingLine>;
std::vector<RemovalStep> RemovalOrder(const InstallationPlan& plan);

} // namespace installer
