#include "WizardLogic.h"

#include "Installation.h"
#include "SystemFacts.h"
#include "WizardLayout.h"

namespace installer::wizard {

WizardLogic::WizardLogic(WizardControls& controls, SystemProbe& probe, FileSystem& files, Desktop& desktop)
    : controls_(controls), probe_(probe), files_(files), desktop_(desktop)
{
}

void WizardLogic::Load()
{
    controls_.MakeTopmost();
    controls_.SetOuterSize(kWindowOuterSize);

    facts_ = ProbeFacts(probe_);
    for (const std::u16string* entry : {&facts_.userName, &facts_.versionName, &facts_.windowsFolder})
        controls_.AddListEntry("List1", *entry);
    controls_.SetCaption("Label1", controls_.SelectListEntry("List1", 0));
    controls_.SetCaption("Label2", controls_.SelectListEntry("List1", 1));

    for (const char* page : {"Picture1", "Picture3", "Picture4", "Picture5"})
        controls_.Move(page, kPagePlace);
}

void WizardLogic::OnClick(std::string_view control)
{
    if (control == "Command1") {
        controls_.Show("Picture1");
        controls_.StartTimer("Timer1", kTickInterval);
        controls_.Hide("Command3");
    } else if (control == "Command2") {
        controls_.CloseWindow();
    } else if (control == "Command3") {
        successNotes_.clear();
        result_ = ResultOf(RunInstallation(*this, files_, desktop_, facts_), successNotes_);
    } else if (control == "Command4") {
        controls_.Hide("Picture1");
    } else if (control == "Command5") {
        controls_.Show("Picture3");
    } else if (control == "Command8") {
        controls_.Hide("Picture3");
    } else if (control == "Command6") {
        controls_.Show("Picture5");
    } else if (control == "Command7") {
        desktop_.ShowShutdownDialog();
        controls_.CloseWindow();
    }
}

void WizardLogic::OnTick()
{
    // The timer ticks for as long as the window exists; the count stops at
    // the tick that reveals Yes so that it can never overflow.
    if (tickCount_ >= kTicksUntilYes)
        return;
    if (++tickCount_ == kTicksUntilYes)
        controls_.Show("Command3");
}

// The design's procedure selects the Windows folder's entry as it starts.
void WizardLogic::Started()
{
    controls_.SelectListEntry("List1", 2);
}

void WizardLogic::SetConsentCaption(const std::u16string& caption)
{
    controls_.SetCaption("Label3", caption);
}

void WizardLogic::SetYesVisible(bool visible)
{
    if (visible)
        controls_.Show("Command3");
    else
        controls_.Hide("Command3");
}

void WizardLogic::ShowSuccessPage()
{
    controls_.Show("Picture4");
}

// The notes go under the success caption, laid out as a report.
void WizardLogic::ShowSuccessPageWithNotes(const std::u16string& notes)
{
    successNotes_ = notes;
    controls_.ShowReport("Label11", "Label14", controls_.Caption("Label11") + u'\n' + notes);
    controls_.Show("Picture4");
}

void WizardLogic::ShowIncompletePage(const std::u16string& report)
{
    controls_.ShowReport("Label11", "Label14", report);
    controls_.Show("Picture4");
}

} // namespace installer::wizard
