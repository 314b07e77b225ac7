#include "WizardLogic.h"

#include "Installation.h"
#include "InstallationTexts.h"
#include "SystemFacts.h"
#include "WizardLayout.h"

namespace installer::wizard {

WizardLogic::WizardLogic(WizardControls& controls, SystemProbe& probe, PlatformSteps& steps, Desktop& desktop,
                         Options options)
    : controls_(controls), probe_(probe), steps_(steps), desktop_(desktop), options_(options)
{
    if (!options_.log)
        options_.log = &noLog_;
}

void WizardLogic::Load()
{
    controls_.MakeTopmost();
    controls_.SetOuterSize(kWindowOuterSize);

    facts_ = ProbeFacts(probe_);
    facts_.currentUserOnly = options_.currentUserOnly;
    LogFacts(*options_.log, facts_);
    for (const std::u16string* entry : {&facts_.userName, &facts_.versionName, &facts_.windowsFolder})
        controls_.AddListEntry(WizardControl::ProbeResults, *entry);
    controls_.SetCaption(WizardControl::UserName, controls_.SelectListEntry(WizardControl::ProbeResults, 0));
    controls_.SetCaption(WizardControl::VersionName, controls_.SelectListEntry(WizardControl::ProbeResults, 1));

    for (WizardControl page : {WizardControl::ConsentPage, WizardControl::HelpPage, WizardControl::SuccessPage,
                               WizardControl::FarewellPage})
        controls_.Move(page, kPagePlace);
}

void WizardLogic::OnClick(WizardControl control)
{
    switch (control) {
    case WizardControl::Next:
        controls_.Show(WizardControl::ConsentPage);
        controls_.StartTimer(WizardControl::YesTimer, kTickInterval);
        controls_.Hide(WizardControl::Yes);
        break;
    case WizardControl::Cancel: controls_.CloseWindow(); break;
    case WizardControl::Yes: Install(); break;
    // No also calls off a wait for another installation.
    case WizardControl::No:
        if (waitingForLock_)
            result_.reset();
        waitingForLock_ = false;
        controls_.Hide(WizardControl::ConsentPage);
        break;
    case WizardControl::Help: controls_.Show(WizardControl::HelpPage); break;
    case WizardControl::Back: controls_.Hide(WizardControl::HelpPage); break;
    case WizardControl::SuccessNext: controls_.Show(WizardControl::FarewellPage); break;
    case WizardControl::Close:
        desktop_.ShowShutdownDialog();
        controls_.CloseWindow();
        break;
    default: break; // no other control has a click handler
    }
}

// The installation, with every step in the log. Another installation
// holding the lock is waited for: the consent page says so, Yes stays
// hidden, and the window goes on answering; each tick tries again.
void WizardLogic::Install()
{
    const InstallationResult installation = RunInstallation(*this, steps_, desktop_, facts_, *options_.log);
    result_ = ResultOf(installation);
    waitingForLock_ = installation.outcome == InstallationOutcome::Busy;
    if (waitingForLock_) {
        controls_.SetCaption(WizardControl::ConsentMessage, kWaitingCaption);
        controls_.Hide(WizardControl::Yes);
    }
}

void WizardLogic::OnTick()
{
    // Asked first without the log, so that a long wait does not write a
    // line a second.
    if (waitingForLock_) {
        if (steps_.lock()) {
            steps_.unlock();
            Install();
        }
        return;
    }
    // The timer ticks for as long as the window exists; the count stops at
    // the tick that reveals Yes so that it can never overflow.
    if (tickCount_ >= kTicksUntilYes)
        return;
    if (++tickCount_ == kTicksUntilYes)
        controls_.Show(WizardControl::Yes);
}

// The design's procedure selects the Windows folder's entry as it starts.
void WizardLogic::Started()
{
    controls_.SelectListEntry(WizardControl::ProbeResults, 2);
}

void WizardLogic::SetConsentCaption(const std::u16string& caption)
{
    controls_.SetCaption(WizardControl::ConsentMessage, caption);
}

void WizardLogic::SetYesVisible(bool visible)
{
    if (visible)
        controls_.Show(WizardControl::Yes);
    else
        controls_.Hide(WizardControl::Yes);
}

void WizardLogic::ShowSuccessPage()
{
    controls_.Show(WizardControl::SuccessPage);
}

// The notes go under the success caption, laid out as a report.
void WizardLogic::ShowSuccessPageWithNotes(const std::u16string& notes)
{
    controls_.ShowReport(WizardControl::SuccessMessage, WizardControl::SuccessBox,
                         controls_.Caption(WizardControl::SuccessMessage) + u'\n' + notes);
    controls_.Show(WizardControl::SuccessPage);
}

void WizardLogic::ShowIncompletePage(const std::u16string& report)
{
    controls_.ShowReport(WizardControl::SuccessMessage, WizardControl::SuccessBox, report);
    controls_.Show(WizardControl::SuccessPage);
}

} // namespace installer::wizard
