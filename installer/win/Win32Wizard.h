#pragma once

#include "FileSystem.h"
#include "SystemProbe.h"
#include "WizardControls.h"
#include "WizardLogic.h"

#include <windows.h>

#include <map>
#include <string>
#include <string_view>

namespace installer::win {

// The installer wizard frmMain as a native window: a welcome view with the
// user name and the version name, and four pages laid over it (consent,
// help, success, farewell), all built from the layout tables the Qt wizard
// uses too. Pages are child windows stacked in the table's order: showing
// one hides nothing, hiding one reveals whatever visible layer lies below.
// The window builds the controls and forwards their events to WizardLogic,
// whose verbs it carries out on the controls.
class Win32Wizard final : private wizard::WizardControls {
public:
    Win32Wizard(HINSTANCE instance, SystemProbe& probe, FileSystem& files, Desktop& desktop);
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

    // The control of that design name; a name the tables do not make is a
    // programming error and throws.
    HWND Find(std::string_view name) const;

    void Show(std::string_view control) override;
    void Hide(std::string_view control) override;
    void Move(std::string_view control, glyphboard::TwipPoint to) override;
    std::u16string Caption(std::string_view label) override;
    void SetCaption(std::string_view label, std::u16string_view caption) override;
    void AddListEntry(std::string_view list, std::u16string_view entry) override;
    std::u16string SelectListEntry(std::string_view list, int index) override;
    void ShowReport(std::string_view label, std::string_view box, std::u16string_view report) override;
    void StartTimer(std::string_view timer, int intervalMs) override;
    void MakeTopmost() override;
    void SetOuterSize(glyphboard::TwipSize size) override;
    void CloseWindow() override;

    HINSTANCE instance_;
    HWND window_ = nullptr;
    // Controls and pages by their design names.
    std::map<std::string, HWND, std::less<>> controls_;
    HFONT plainFont_ = nullptr;
    HFONT captionFont_ = nullptr;
    HFONT reportFont_ = nullptr;
    HBRUSH redBrush_ = nullptr;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    wizard::WizardLogic logic_;
};

} // namespace installer::win
