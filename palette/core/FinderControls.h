#pragma once

#include "DocumentLink.h"
#include "ExpressionEditing.h"
#include "FileRead.h"
#include "FinderItem.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace palette {

// One result as the finder's list shows it: the picture (the cell's, cut
// from its panel picture, or the expression's `runs` drawn right to left in
// their fonts), then "name — kind"; a screen reader reads "name، kind".
struct FinderRow {
    FinderItem item;
    std::u16string name; // the cell's or the expression's name
    std::u16string kind; // the cell's panel, or what the expression is
    // An expression's runs as its picture draws them, a paragraph break as a
    // space; none for a cell.
    std::vector<doclink::TextRun> runs;

    std::u16string Label() const { return name + u" — " + kind; }
    std::u16string SpokenText() const { return name + u"، " + kind; }
    bool operator==(const FinderRow&) const = default;
};

// What the finder's behaviour (FinderLogic) asks of a window front end: a
// small window with a search field and a list of results, the modal
// questions of her expressions, and the files she chooses. A front end
// builds its controls, passes their events to FinderLogic and answers these
// verbs; it decides nothing of its own. Every question, note and menu is
// modal: the verb returns when she has answered.
class FinderControls : public ExpressionDialogs {
public:
    // The window. Show shows it below the palette (only raising it when it
    // is shown already) and gives the field the keyboard; Hide hides it and
    // leaves the keyboard where it is.
    virtual bool IsShown() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Notes the window that has the keyboard now, the one the user types in;
    // GiveKeyboardBack hands it back to that window.
    virtual void RememberKeyboardOwner() = 0;
    virtual void GiveKeyboardBack() = 0;
    // Gives the finder's field the keyboard again, after a question.
    virtual void TakeKeyboard() = 0;

    // The field and the list.
    virtual void ClearQuery() = 0;
    virtual void ShowRows(const std::vector<FinderRow>& rows) = 0;
    virtual void SelectRow(std::size_t row) = 0;

    // A menu at the pointer; an empty entry is a separator. The index of the
    // entry chosen, nothing when she chose none.
    virtual std::optional<std::size_t> ChooseFromMenu(const std::vector<std::u16string>& entries) = 0;

    // The file dialog for a file to write or to read, under `title`, offering
    // texts::kFileKind; the path she chose, nothing when she cancelled.
    virtual std::optional<std::u16string> AskFile(bool toWrite, std::u16string_view title) = 0;
    // The file at `path`, at most kLargestExpressionsFile bytes; and a file
    // replaced whole by `text`, false when it could not be.
    virtual FileRead ReadFile(std::u16string_view path) = 0;
    virtual bool WriteFile(std::u16string_view path, std::string_view text) = 0;
};

} // namespace palette
