#pragma once

#include "ExitCodes.h"
#include "PlatformSteps.h"
#include "InstallLog.h"
#include "InstallationControls.h"
#include "InstallationFacts.h"
#include "SystemProbe.h"
#include "WizardControls.h"

#include <cstdint>
#include <optional>

namespace installer::wizard {

// The behaviour of the installer wizard frmMain, written once for every
// front end: start-up, what a click on each button does, and the tick of
// the timer that delays Yes. It acts on the window only through
// WizardControls. It keeps the tick count and the probes' facts, which it
// shows at start-up and hands to the installation; the shown pages and the
// captions are the controls' own.
// What the command line asked of the wizard.
struct WizardOptions {
    // For the user running it only, whatever her rights.
    bool currentUserOnly = false;
    // Where every step of the installation is written; nowhere when null.
    InstallLog* log = nullptr;
};

class WizardLogic final : private InstallationControls {
public:
    using Options = WizardOptions;

    // All must outlive the logic.
    WizardLogic(WizardControls& controls, SystemProbe& probe, PlatformSteps& steps, Desktop& desktop,
                Options options = {});

    // Start-up, once the controls exist: topmost, the outer size, the probe
    // results in their hidden list and on the welcome view, the pages in
    // place.
    void Load();

    // A click on the button of that role; other controls' clicks are
    // ignored.
    void OnClick(WizardControl control);
    // A tick of the timer. While another installation holds the lock, the
    // installation asked for waits for it, and each tick tries again.
    void OnTick();

    // How the wizard has ended so far, for its exit code: the last
    // installation's result, or cancelled when Yes was never pressed.
    RunResult Result() const { return result_.value_or(RunResult::Cancelled); }

    static constexpr int kTickInterval = 1000; // ms
    static constexpr std::int16_t kTicksUntilYes = 5;

private:
    void Install();

    void Started() override;
    void SetConsentCaption(const std::u16string& caption) override;
    void SetYesVisible(bool visible) override;
    void ShowSuccessPage() override;
    void ShowSuccessPageWithNotes(const std::u16string& notes) override;
    void ShowIncompletePage(const std::u16string& report) override;

    WizardControls& controls_;
    SystemProbe& probe_;
    PlatformSteps& steps_;
    Desktop& desktop_;
    std::int16_t tickCount_ = 0; // counting stops at the tick that reveals Yes
    Options options_;
    InstallLog noLog_;
    InstallationFacts facts_;
    bool waitingForLock_ = false; // Yes was pressed while another installation held the lock
    std::optional<RunResult> result_;
};

} // namespace installer::wizard
