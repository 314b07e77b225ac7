#pragma once

#include "ExitCodes.h"
#include "FileSystem.h"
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
class WizardLogic final : private InstallationControls {
public:
    // All must outlive the logic.
    WizardLogic(WizardControls& controls, SystemProbe& probe, FileSystem& files, Desktop& desktop);

    // Start-up, once the controls exist: topmost, the outer size, the probe
    // results in their hidden list and on the welcome view, the pages in
    // place.
    void Load();

    // A click on the button of that role; other controls' clicks are
    // ignored.
    void OnClick(WizardControl control);
    // A tick of the timer.
    void OnTick();

    // How the wizard has ended so far, for its exit code: the last
    // installation's result, or cancelled when Yes was never pressed.
    RunResult Result() const { return result_.value_or(RunResult::Cancelled); }

    static constexpr int kTickInterval = 1000; // ms
    static constexpr std::int16_t kTicksUntilYes = 5;

private:
    void Started() override;
    void SetConsentCaption(const std::u16string& caption) override;
    void SetYesVisible(bool visible) override;
    void ShowSuccessPage() override;
    void ShowSuccessPageWithNotes(const std::u16string& notes) override;
    void ShowIncompletePage(const std::u16string& report) override;

    WizardControls& controls_;
    SystemProbe& probe_;
    FileSystem& files_;
    Desktop& desktop_;
    std::int16_t tickCount_ = 0; // counting stops at the tick that reveals Yes
    InstallationFacts facts_;
    std::optional<RunResult> result_;
    std::u16string successNotes_; // the last installation's lines on the success page
};

} // namespace installer::wizard
