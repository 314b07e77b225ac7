#pragma once

// The plan's kinds, places and ways by name, for what prints a plan or
// its order: the log of a missing step, the tests and the rows the Windows
// Installer package is built from.

#include "InstallationPlan.h"

#include <string_view>

namespace installer {

std::string_view KindName(ItemKind kind);
std::string_view PlaceName(Place place);
std::string_view InstallingName(Installing how);
std::string_view RemovingName(Removing how);

} // namespace installer
