#pragma once

#include "SystemProbe.h"

namespace installer::xdg {

// Opens folders in the desktop's file manager and asks the desktop session
// for its log-out or restart dialog.
class LinuxDesktop : public Desktop {
public:
    void ExploreFolder(const std::u16string& path) override;
    void ShowShutdownDialog() override;
};

} // namespace installer::xdg
