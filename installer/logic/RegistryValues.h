#pragma once

// What a registry row holds, made from what the installation put in place:
// the installation writes it, the removal compares it with what it finds,
// and the Windows Installer package's build writes the same data.

#include "InstallationPlan.h"
#include "PlatformSteps.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace installer {

// The places and findings a registry value's data is made of.
struct ValueSources {
    std::u16string programFolder;
    // The path of a file in the program folder.
    std::function<std::u16string(std::u16string_view name)> inProgramFolder;
    std::u16string uninstallerName; // the uninstaller's name in the program folder
    std::u16string templatesFolder;
    std::u16string fontsFolder;
    std::u16string wordVersionsSet; // "12.0;16.0"
    std::uint32_t kilobytes = 0;    // of the program folder's files
};

// The data of the registry row `item`: a number for a number, an
// expandable text for a Word setting (as Word itself writes its folders),
// a text otherwise.
RegistryData ValueOf(const PlanItem& item, const ValueSources& sources);

// The text a log line shows for the data.
std::u16string ShownData(const RegistryData& data);

} // namespace installer
