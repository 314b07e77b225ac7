#pragma once

#include "InstallLog.h"
#include "InstallationResult.h"
#include "InstallationControls.h"
#include "InstallationFacts.h"
#include "InstallationPlan.h"
#include "PlatformSteps.h"
#include "SystemProbe.h"

#include <string>
#include <vector>

namespace installer {

// Writes what the probes found, the first lines of an installation's log.
void LogFacts(InstallLog& log, const InstallationFacts& facts);

// A line of the kinds table with the plan's items it takes, in the order
// the installation works.
using InstallationStep = KindStep<InstallingLine>;
std::vector<InstallationStep> InstallationOrder(const InstallationPlan& plan);

// The names of the steps `plan` needs that `steps` lacks, each once.
std::vector<std::u16string> MissingSteps(const PlatformSteps& steps, const InstallationPlan& plan);

// The installation run by the Yes button and by a quiet run, the one engine
// that carries out the plan the facts give (PlanInstallation), walking it
// through the kinds table in its order (InstallationOrder); `rows` are the
// installation's rows. Every source file is in facts.mediumFolder; a row
// that applies only when the medium carries its source is left out, and
// said so in the log, when it does not. A plan that needs a step the
// platform lacks is refused before anything is touched (Failed). Nothing
// already done is undone on failure, and no file of the user's is lost: an
// existing backup is never replaced, a Normal.dot that is neither the
// product's template nor a backup already is kept under the next free
// numbered name (OldNormal2.dot, OldNormal3.dot ...), and her own file of
// a name the installation sets aside is put back by the removal. The
// template and the fonts are independent parts: a failure in one (other
// than a file held open) leaves the other to run, and the last page names
// what was not installed. `controls` only shows progress and outcome; each
// step, and each message shown, goes to `log`.
InstallationResult RunInstallation(InstallationControls& controls, PlatformSteps& steps, Desktop& desktop,
                                   const InstallationFacts& facts, InstallLog& log,
                                   std::span<const Row> rows = InstallationRows());

} // namespace installer
