#pragma once

// What the product's Windows Installer package puts in place: the rows of
// the installation plan for the package's installation, written for the
// package's build (make_msi.py) to turn into its tables.

#include "InstallationPlan.h"

#include <ostream>
#include <span>

namespace installer::package {

// The package installs for the whole machine, and Windows Installer
// carries out such an installation as the system's own account, whoever
// started it: the rows are those of a per-machine installation by that
// account, the machine's part only. Each user gets her own part at her
// logon, through the logon component among the rows. Which rows apply
// (the "when" of the plan) is decided here, for those facts, once; a row
// that applies only when the medium carries its source is marked so, for
// the build to decide against the medium it packs.
InstallationPlan PackageRows(std::span<const Row> rows = InstallationRows());

// Writes the package's facts and `plan`'s rows as lines of tab-separated
// UTF-8 fields:
//
//   value    <name> <text>                                          a fact of the package
//   row      <kind> <place> <scope> <name> <source> <text> <when>   a file, font, folder or shortcut
//   registry <kind> <root> <key> <name> string|number <data>        a registry value
//
// <when> is "always", or "on-medium" for a row that applies only when the
// medium carries its source; a registry row's data is what the installer
// itself writes for such an installation. Throws on a field that would
// split its line.
void WritePackageRows(std::ostream& out, const InstallationPlan& plan);

} // namespace installer::package
