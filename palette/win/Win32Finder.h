#pragma once

#include "FinderControls.h"
#include "FinderLogic.h"
#include "Panels.h"
#include "Win32Dialogs.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

namespace palette {

class OwnExpressions;
class PaletteLogic;
class RecentStore;

// The finder on Win32: a small topmost window below the palette with a
// search field (an EDIT control) and the results (an owner-drawn LISTBOX
// with strings, so that screen readers read each result's name through the
// standard control), each with its picture, its name and what it is
// (FinderRow); with her own expressions also a button that saves the
// selection and a menu on the list. What it does is FinderLogic's; the
// window draws and answers the verbs.
class Win32Finder final : private FinderControls {
public:
    // `paletteWindow` is the window it opens below; `palette` types what
    // she chooses. `recent` and `own` may be null; all must outlive it.
    Win32Finder(HINSTANCE instance, HWND paletteWindow, PaletteLogic& palette, const RecentStore* recent,
                OwnExpressions* own);
    ~Win32Finder() override;
    Win32Finder(const Win32Finder&) = delete;
    Win32Finder& operator=(const Win32Finder&) = delete;

    FinderLogic& Logic() { return logic_; }
    HWND Handle() const { return window_; }

    static void RegisterClasses(HINSTANCE instance);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void DrawResult(const DRAWITEMSTRUCT& item) const;
    void OnListMenu(POINT screen);

    // FinderControls
    bool IsShown() const override;
    void Show() override;
    void Hide() override;
    void RememberKeyboardOwner() override;
    void GiveKeyboardBack() override;
    void TakeKeyboard() override;
    void ClearQuery() override;
    void ShowRows(const std::vector<FinderRow>& rows) override;
    void SelectRow(std::size_t row) override;
    std::optional<std::size_t> ChooseFromMenu(const std::vector<std::u16string>& entries) override;
    std::optional<std::u16string> AskFile(bool toWrite, std::u16string_view title) override;
    FileRead ReadFile(std::u16string_view path) override;
    bool WriteFile(std::u16string_view path, std::string_view text) override;
    std::optional<std::u16string> AskName(std::u16string_view title, std::u16string_view prompt,
                                          std::u16string_view initial) override;
    NameInUse AskNameInUse(std::u16string_view question) override;
    void Tell(std::u16string_view text) override;

    HWND paletteWindow_;
    HWND window_ = nullptr;
    HWND field_ = nullptr;
    HWND results_ = nullptr;
    HWND save_ = nullptr;
    // The window the user typed in when the finder opened.
    HWND previous_ = nullptr;
    HFONT font_ = nullptr;
    HBITMAP panelPictures_[kPanelCount] = {};
    // The rows the list shows.
    std::vector<FinderRow> rows_;
    // Where the menu on the list opens, in screen pixels.
    POINT menuAt_{};
    std::unique_ptr<Win32ExpressionDialogs> dialogs_;
    FinderLogic logic_;
};

} // namespace palette
