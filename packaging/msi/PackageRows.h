#pragma once

// What the product's Windows Installer package puts in place: the rows of
// the installation plan for the package's installation, which the
// package's build turns into its tables.

#include "InstallationPlan.h"

namespace installer::package {

// The package installs for the whole machine, and Windows Installer
// carries out such an installation as the system's own account, whoever
// started it: the rows are those of a per-machine installation by that
// account, the machine's part only. Each user gets her own part at her
// logon, through the logon component among the rows. Every row's kind,
// place, name, source on the medium, scope and target, in the plan's
// order; which rows apply (the "when" of the plan) is decided here, for
// those facts, once.
InstallationPlan PackageRows();

} // namespace installer::package
