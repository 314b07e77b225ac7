#pragma once

#include "DocumentLink.h"
#include "OwnExpressions.h"

#include <optional>
#include <string>
#include <string_view>

namespace palette {

// The questions and notes of the flows below, as a front end shows them.
// Texts come from ExpressionTexts.h, already filled in.
class ExpressionDialogs {
public:
    enum class NameInUse { Replace, KeepBoth, Cancel };

    virtual ~ExpressionDialogs() = default;
    // Asks for a name under `title` with `prompt`, the field holding
    // `initial`; nothing when she cancels.
    virtual std::optional<std::u16string> AskName(std::u16string_view title, std::u16string_view prompt,
                                                  std::u16string_view initial) = 0;
    // Asks `question` (texts::kNameInUse) with the answers texts::kReplace,
    // texts::kKeepBoth (the default) and texts::kCancel.
    virtual NameInUse AskNameInUse(std::u16string_view question) = 0;
    // A note under the title texts::kSaveSelection.
    virtual void Tell(std::u16string_view text) = 0;
};

// What she does with her own expressions, written once for every front end:
// each step asks and tells through `dialogs` and keeps the list in `own`.
// A step returns whether her list changed, so that the finder lists it
// afresh.
class ExpressionEditing {
public:
    ExpressionEditing(OwnExpressions& own, ExpressionDialogs& dialogs);

    // Saves `selection` (nothing: it could not be read, and the reader has
    // said why) under a name she gives. What cannot be kept is refused with
    // its reason before a name is asked; a name in use asks whether to
    // replace that expression or keep both; a selection with an object,
    // table or field keeps its text and says so.
    bool SaveSelection(const std::optional<doclink::SelectionRuns>& selection);
    bool Rename(std::u16string_view name);
    bool Remove(std::u16string_view name);
    // Adds the expressions of a file she chose (`text`; nothing when it
    // could not be read, `path` naming it): each name in use asks whether to
    // replace or keep both, and damaged lines are named.
    bool Import(const std::optional<std::string>& text, std::u16string_view path);
    // The text of the file that shares all of hers.
    std::string ExportText() const;
    // Says that the exported file at `path` could not be written.
    void ExportFailed(std::u16string_view path);
    // Names the damaged lines of her file, the first time only.
    void TellProblemsOnce();

private:
    std::optional<std::u16string> AskName(const char* title, const char* prompt, std::u16string_view initial);
    void Tell(const char* text);

    OwnExpressions& own_;
    ExpressionDialogs& dialogs_;
    bool problemsTold_ = false;
};

// texts::* (UTF-8) as UTF-16, with "%1" replaced by `argument`.
std::u16string Text(const char* text, std::u16string_view argument = {});

} // namespace palette
