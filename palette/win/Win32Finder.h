#pragma once

#include "ExpressionEditing.h"
#include "Finder.h"
#include "FinderItem.h"
#include "SymbolCell.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace palette {

class OwnExpressions;
class RecentStore;
class Win32ExpressionDialogs;

// The finder on Win32: a small topmost window with a search field (an EDIT
// control) and the results (an owner-drawn LISTBOX with strings, so that
// screen readers read each result's name through the standard control).
// Each result shows its cell's picture cut from its panel picture, its name
// and its panel; or, for a whole expression, the expression drawn in its
// fonts, its name and what it is (one of hers or a ready one). Up and Down
// move through the results while the keys stay in the field; Enter or a
// click types the result through `type` after the keyboard has gone back to
// the window that had it; Esc closes the finder without typing. With an
// empty field it lists the recent symbols and expressions.
//
// With the teacher's own expressions, a button saves the selection of her
// document as one of them under a name she gives; a right click on the list
// renames or deletes one of hers, exports all of hers to one file or
// imports such a file (ExpressionEditing asks and tells).
class Win32Finder {
public:
    using TypeFunction = std::function<void(const FinderItem&)>;
    // Reads the selection of the document; nothing when it could not be
    // read (the reader has said why).
    using ReadFunction = std::function<std::optional<doclink::SelectionRuns>()>;

    // `recent` and `own` (either may be null) must outlive the finder.
    Win32Finder(HINSTANCE instance, const RecentStore* recent, TypeFunction type, OwnExpressions* own = nullptr,
                ReadFunction read = {});
    ~Win32Finder();
    Win32Finder(const Win32Finder&) = delete;
    Win32Finder& operator=(const Win32Finder&) = delete;

    // Remembers the window to give the keyboard back to (`typing`, or the
    // foreground window), lists the recent symbols and takes the keyboard,
    // at `at` (screen pixels, top-left).
    void Open(POINT at, HWND typing = nullptr);
    // Saves the document's selection as one of her expressions: asks for a
    // name, and whether to replace one of the same name or keep both.
    void SaveSelection();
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
    void ShowListMenu(POINT screen);
    void ExportOwn();
    void ImportOwn();
    // A dialog of the finder opens or closes: while one is open the finder
    // stays open, and it takes the keyboard back after the last.
    void DuringDialog(bool open);

    const RecentStore* recent_;
    TypeFunction type_;
    OwnExpressions* own_;
    ReadFunction read_;
    Finder finder_;
    std::unique_ptr<Win32ExpressionDialogs> dialogs_;
    std::unique_ptr<ExpressionEditing> editing_;
    int dialogsOpen_ = 0;
    std::vector<FinderItem> recentItems_;
    // The items the list shows, by row.
    std::vector<FinderItem> shown_;
    HWND window_ = nullptr;
    HWND field_ = nullptr;
    HWND results_ = nullptr;
    HWND save_ = nullptr;
    HWND previous_ = nullptr;
    HFONT font_ = nullptr;
    HBITMAP panelPictures_[kPanelCount] = {};
};

} // namespace palette
