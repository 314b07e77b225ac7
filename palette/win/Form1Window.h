#pragma once

#include "PaletteControls.h"
#include "PaletteLogic.h"

#include <windows.h>
#include <oleacc.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace doclink {
class DocumentLink;
}

namespace palette {

struct ControlDesign;
class CellsAccessible;
class OwnExpressions;
class RecentStore;
class Win32Finder;

// The palette window on Win32. Buttons, the text box and the picture boxes
// are child windows; labels, images, cells and frames are drawn by their
// container, which also decides which of them a mouse event belongs to: the
// topmost visible one under the pointer that takes mouse input, else the
// container itself. Every event goes to PaletteLogic by the control's
// identity (ControlId.h); the verbs it asks for act on these controls. Design twips become
// pixels at the DPI of the window's monitor.
//
// The cells' container answers a screen reader's request for its client
// object (WM_GETOBJECT) with the cells as named children (CellsAccessible).
//
// The window never takes activation (WS_EX_NOACTIVATE, MA_NOACTIVATE), so a
// click leaves the keyboard in the document the user types into.
class Form1Window final : private PaletteControls {
public:
    // `link`, `recent` (which may be null: nothing is remembered) and `own`
    // (her expressions, which the finder lists and saves; may be null) must
    // outlive the window.
    Form1Window(HINSTANCE instance, doclink::DocumentLink& link, RecentStore* recent = nullptr,
                OwnExpressions* own = nullptr);
    ~Form1Window() override;
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;

    // Start-up: see PaletteLogic::Load.
    void Load();
    HWND Handle() const { return window_; }

    // Registers the window classes; once per program, before the first window.
    static void RegisterClasses(HINSTANCE instance);

    // Opens the finder below the palette, as the hot key Ctrl+Shift+F1 does.
    void OpenFinder();
    // The menu of a right click on the palette, at the pointer: the finder,
    // and saving the selection as one of her expressions.
    void ShowMenu();
    Win32Finder& Finder() const { return *finder_; }

private:
    struct Control;

    Control& Add(const ControlDesign& design, Control* container);
    void CreateChildWindow(Control& control);
    void PlaceChildWindow(const Control& control) const;
    void AddCellToolTips();
    void ApplyDpi(UINT dpi);
    Control& Find(ControlId control) const;
    HWND ContainerWindow(const Control* container) const;
    RECT PixelRect(const TwipRect& rect) const;
    void Invalidate(const Control& control) const;

    // Window procedures: the palette and its picture boxes share one; the
    // buttons are subclassed so that a click does not take the focus.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(HWND window, const Control* container, UINT message, WPARAM wParam, LPARAM lParam);
    void OnLeftButtonUp(HWND window, const Control* container, POINT at);
    void OnCommand(WPARAM wParam, LPARAM lParam);
    void OnDpiChanged(HWND window, UINT dpi, const RECT& suggested);
    std::optional<LRESULT> AnswerObjectRequest(HWND window, const Control* container, WPARAM wParam, LPARAM lParam);
    void OnNcDestroy(HWND window, const Control* container);
    bool CloseFailureBoxFirst();
    void Paint(HWND window, const Control* container);
    bool IsCellContainer(const Control* container) const;
    IAccessible* CellsObject(HWND container);
    const Control* HitTest(const Control* container, POINT at) const;
    std::optional<ControlId> EventTarget(const Control* container, POINT at) const;

    // PaletteControls
    bool IsVisible(ControlId control) const override;
    void Show(ControlId control) override;
    void Hide(ControlId control) override;
    TwipPoint Position(ControlId control) const override;
    void Move(ControlId control, TwipPoint to) override;
    void SetToolTip(ControlId control, std::u16string_view text) override;
    void RemoveBorder(ControlId control) override;
    void SetClientSize(TwipSize size) override;
    void MakeTopmost() override;
    void ShowWindow() override;
    void CloseWindow() override;
    void Beep() override;
    void ShowFailureBox(std::u16string_view reasonLine) override;
    std::optional<std::size_t> ChooseFromMenu(const std::vector<std::u16string>& entries) override;

    HINSTANCE instance_;
    PaletteLogic logic_;
    HWND window_ = nullptr;
    HWND toolTip_ = nullptr;
    UINT dpi_ = 96;
    HFONT buttonFont_ = nullptr;
    HFONT labelFont_ = nullptr;
    // Creation order: bottom first within each container.
    std::vector<std::unique_ptr<Control>> controls_;
    std::map<ControlId, Control*> controlsById_;
    // The control a left-button press started on; a click needs the release
    // on the same one.
    std::optional<ControlId> pressed_;
    std::unique_ptr<Win32Finder> finder_;
    // What the cells' container answers a screen reader; made on the first
    // request, disconnected when the container goes.
    CellsAccessible* cellsAccessible_ = nullptr;
    // While the failure box is open, and whether the palette was asked to
    // close meanwhile.
    bool failureBoxOpen_ = false;
    bool closeAsked_ = false;
};

} // namespace palette
