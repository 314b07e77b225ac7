#pragma once

#include "ExpressionEditing.h"
#include "Finder.h"
#include "FinderControls.h"
#include "FinderItem.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace palette {

class OwnExpressions;
class PaletteControls;
class PaletteLogic;
class RecentStore;

// The keys the finder's field passes on instead of editing with them.
enum class FinderKey { Up, Down, Enter, Escape };

// The behaviour of the finder, written once for every front end: what it
// lists for the query, the selection and the keys, choosing a result, the
// menu on the list, her expressions saved, renamed, deleted, imported and
// exported, the notes on her file, and when the window closes. It acts on
// the window only through FinderControls and types through the palette's
// logic, as a click would.
//
// The finder takes the keyboard while it is open. Up and Down move through
// the results while the keys stay in the field; Enter, or a click on a
// result, closes the finder, hands the keyboard back to the window that had
// it and types the item; Esc closes it without typing; a click elsewhere
// closes it and leaves the keyboard there. With an empty field it lists the
// recent symbols and expressions. While one of its questions or menus is
// open the finder stays open, and it takes the keyboard back after the
// last.
class FinderLogic {
public:
    // All must outlive the logic; `recent` and `own` may be null (no recent
    // list; none of her expressions, and then no save, menu or notes).
    FinderLogic(FinderControls& controls, PaletteLogic& palette, const RecentStore* recent, OwnExpressions* own);
    ~FinderLogic();
    FinderLogic(const FinderLogic&) = delete;
    FinderLogic& operator=(const FinderLogic&) = delete;

    // Opens the finder with an empty field, or raises it when it is open;
    // then says what she must know of her file (FinderLogic reads it again
    // when it could not be read).
    void Open();

    // Events of the window.
    void OnQueryChanged(std::u16string_view query);
    void OnKey(FinderKey key);
    void OnResultClicked(std::size_t row);
    // A right click on the list, on the result `row` or on none.
    void OnListMenu(std::optional<std::size_t> row);
    // The window lost the activation, or its close box was pressed.
    void OnDeactivated();
    void OnCloseRequested();

    // Saves the document's selection as one of her expressions: the
    // finder's button, and the palette's menu.
    void SaveSelection();

    // A right click anywhere on the palette: its menu, whose entries open
    // the finder and save the selection. `palette` shows the menu.
    void OnPaletteRightClick(PaletteControls& palette);

private:
    class CountedDialogs;

    // Opens the finder, the keyboard's owner noted already.
    void Show();
    void ShowResults();
    void Choose();
    void Close(bool giveKeyboardBack);
    void Type(const FinderItem& item);
    void ExportOwn();
    void ImportOwn();
    // Runs `act` (which may open questions) with the finder kept open; then
    // the finder takes the keyboard again when it is open.
    template <typename Act>
    auto Counted(Act act);

    FinderControls& controls_;
    PaletteLogic& palette_;
    const RecentStore* recent_;
    OwnExpressions* own_;
    Finder finder_;
    std::unique_ptr<CountedDialogs> dialogs_;
    std::unique_ptr<ExpressionEditing> editing_;
    // Questions and menus of the finder open now.
    int open_ = 0;
    std::vector<FinderItem> recentItems_;
    std::u16string query_;
    std::vector<FinderRow> rows_;
    std::optional<std::size_t> selected_;
};

} // namespace palette
