#pragma once

#include "Finder.h"
#include "FinderItem.h"
#include "SymbolCell.h"

#include <windows.h>

#include <functional>
#include <vector>

namespace palette {

class RecentStore;

// The finder on Win32: a small topmost window with a search field (an EDIT
// control) and the results (an owner-drawn LISTBOX with strings, so that
// screen readers read each result's name through the standard control).
// Each result shows its cell's picture cut from its panel picture, its name
// and its panel; or, for a whole expression, the expression drawn in its
// fonts, its name and "تعبير جاهز". Up and Down move through the results while the keys stay
// in the field; Enter or a click types the result through `type` after the
// keyboard has gone back to the window that had it; Esc closes the finder
// without typing. With an empty field it lists the recent symbols and
// expressions.
class Win32Finder {
public:
    using TypeFunction = std::function<void(const FinderItem&)>;

    // `recent` (may be null) must outlive the finder.
    Win32Finder(HINSTANCE instance, const RecentStore* recent, TypeFunction type);
    ~Win32Finder();
    Win32Finder(const Win32Finder&) = delete;
    Win32Finder& operator=(const Win32Finder&) = delete;

    // Remembers the foreground window, lists the recent symbols and takes
    // the keyboard, at `at` (screen pixels, top-left).
    void Open(POINT at);
    HWND Handle() const { return window_; }
    // What the finder searches and how it finds what an item names.
    const Finder& Search() const { return finder_; }

    static void RegisterClasses(HINSTANCE instance);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void ShowResults();
    void Choose();
    void CloseAndGiveKeyboardBack();
    void DrawResult(const DRAWITEMSTRUCT& item) const;

    const RecentStore* recent_;
    TypeFunction type_;
    Finder finder_;
    std::vector<FinderItem> recentItems_;
    // The items the list shows, by row.
    std::vector<FinderItem> shown_;
    HWND window_ = nullptr;
    HWND field_ = nullptr;
    HWND results_ = nullptr;
    HWND previous_ = nullptr;
    HFONT font_ = nullptr;
    HBITMAP panelPictures_[kPanelCount] = {};
};

} // namespace palette
