#pragma once

// The plan's kinds and places by name, for what prints a plan: its tests
// and the rows the Windows Installer package is built from.

#include "InstallationPlan.h"

#include <string_view>

namespace installer {

std::string_view KindName(ItemKind kind);
std::string_view PlaceName(Place place);

} // namespace installer
