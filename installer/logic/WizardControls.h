#pragma once

#include "Twips.h"
#include "WizardRoles.h"

#include <string>
#include <string_view>

namespace installer::wizard {

// What the wizard's handlers ask of a window front end: verbs on the
// window's controls, named by their roles. A front end builds the controls
// from the layout tables, which give each control its role, and implements
// these verbs and nothing else; the captions and the list the installation
// reads are read back through them, so a front end keeps no state of the
// wizard's own.
class WizardControls {
public:
    virtual ~WizardControls() = default;

    virtual void Show(WizardControl control) = 0;
    virtual void Hide(WizardControl control) = 0;
    // Left and top within the control's container, in twips.
    virtual void Move(WizardControl control, glyphboard::TwipPoint to) = 0;

    virtual std::u16string Caption(WizardControl label) = 0;
    virtual void SetCaption(WizardControl label, std::u16string_view caption) = 0;

    // Appends an entry to a list box.
    virtual void AddListEntry(WizardControl list, std::u16string_view entry) = 0;
    // Selects entry `index` of a list box and returns the list's text, which
    // is the selected entry's.
    virtual std::u16string SelectListEntry(WizardControl list, int index) = 0;

    // Shows a report of several lines in a label laid over the whole of the
    // box `box`, wrapped from the top in a small plain type, so that a line
    // for each part fits.
    virtual void ShowReport(WizardControl label, WizardControl box, std::u16string_view report) = 0;

    // Sets the timer's interval; it then ticks for as long as the window
    // exists.
    virtual void StartTimer(WizardControl timer, int intervalMs) = 0;

    // The window: its place above all windows that are not topmost, its
    // outer size, and closing it, which ends the program.
    virtual void MakeTopmost() = 0;
    virtual void SetOuterSize(glyphboard::TwipSize size) = 0;
    virtual void CloseWindow() = 0;
};

} // namespace installer::wizard
