#pragma once

#include "PlatformSteps.h"
#include "SystemProbe.h"
#include "WizardControls.h"
#include "WizardLogic.h"

#include <windows.h>

#include <map>
#include <string_view>

namespace installer::win {

// The installer wizard frmMain as a native window: a welcome view with the
// user name and the version name, and four pages laid over it (consent,
// help, success, farewell), all built from the layout tables the Qt wizard
// uses too. Pages are child windows stacked in the table's order: showing
// one hides nothing, hiding one reveals whatever visible layer lies below.
// The window builds the controls and forwards their events to WizardLogic
// by the controls' roles, and carries out the logic's verbs on the controls
// of those roles.
class Win32Wizard final : private wizard::WizardControls {
public:
    Win32Wizard(HINSTANCE instance, SystemProbe& probe, PlatformSteps& steps, Desktop& desktop,
                wizard::WizardLogic::Options options = {});
    ~Win32Wizard() override;
    Win32Wizard(const Win32Wizard&) = delete;
    Win32Wizard& operator=(const Win32Wizard&) = delete;

    // Shows the window and runs the message loop until it is closed;
    // returns the program's exit code.
    int Run(int show);
    // How the wizard ended: its last installation's result, or cancelled.
    RunResult Result() const { return logic_.Result(); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    void BuildControls();
    void Click(HWND button);
    LRESULT ColourStatic(HDC dc, HWND control);

    // The control of that role; a role the tables give no control is a
    // programming error and throws.
    HWND Find(wizard::WizardControl role) const;

    void Show(wizard::WizardControl control) override;
    void Hide(wizard::WizardControl control) override;
    void Move(wizard::WizardControl control, glyphboard::TwipPoint to) override;
    std::u16string Caption(wizard::WizardControl label) override;
    void SetCaption(wizard::WizardControl label, std::u16string_view caption) override;
    void AddListEntry(wizard::WizardControl list, std::u16string_view entry) override;
    std::u16string SelectListEntry(wizard::WizardControl list, int index) override;
    void ShowReport(wizard::WizardControl label, wizard::WizardControl box, std::u16string_view report) override;
    void StartTimer(wizard::WizardControl timer, int intervalMs) override;
    void MakeTopmost() override;
    void SetOuterSize(glyphboard::TwipSize size) override;
    void CloseWindow() override;

    HINSTANCE instance_;
    HWND window_ = nullptr;
    // Controls and pages by their roles.
    std::map<wizard::WizardControl, HWND> controls_;
    HFONT plainFont_ = nullptr;
    HFONT captionFont_ = nullptr;
    HFONT reportFont_ = nullptr;
    HBRUSH redBrush_ = nullptr;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    wizard::WizardLogic logic_;
};

} // namespace installer::win
