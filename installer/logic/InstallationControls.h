#pragma once

#include <string>

namespace installer {

// Where the installation shows its progress and its outcome; it reads
// nothing back. The wizard implements it over its controls; tests fake it.
class InstallationControls {
public:
    virtual ~InstallationControls() = default;

    // The installation starts; the wizard selects entry 2 of its hidden list
    // of probe results, the Windows folder, as the design's procedure does.
    virtual void Started() = 0;
    // The message on the consent page.
    virtual void SetConsentCaption(const std::u16string& caption) = 0;
    // Visibility of the Yes button.
    virtual void SetYesVisible(bool visible) = 0;
    // Shows the success page.
    virtual void ShowSuccessPage() = 0;
    // Shows the success page with lines below its success caption that
    // say how the installation went on this machine: where the fonts went,
    // a restart that completes an update, where earlier settings are kept.
    // A wizard that shows no such lines shows the page.
    virtual void ShowSuccessPageWithNotes(const std::u16string& notes)
    {
        static_cast<void>(notes);
        ShowSuccessPage();
    }
    // Shows the success page with the report, one line per part that was
    // not installed, in place of the success caption.
    virtual void ShowIncompletePage(const std::u16string& report) = 0;
};

} // namespace installer
