#pragma once

#include "SystemProbe.h"

namespace installer::win {

// Explorer and the shell's shut-down dialog.
class Win32Desktop final : public Desktop {
public:
    // ShellExecuteW with the verb "Explore": the wide call, since the
    // user's own fonts folder lies in her profile, whose name the ANSI code
    // page may not hold. Returns at once and reports nothing.
    void ExploreFolder(const std::u16string& path) override;
    // The shell's shut-down dialog (shell32 export 60), with no owner window.
    void ShowShutdownDialog() override;
};

} // namespace installer::win
