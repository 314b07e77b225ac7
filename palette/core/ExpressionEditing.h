#pragma once

#include "DocumentLink.h"
#include "FileRead.h"
#include "OwnExpressions.h"

#include <initializer_list>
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
// afresh. Every step that would change her list first reads her file again
// when it could not be read, and is refused with the reason while it still
// cannot.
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
    // Adds the expressions of a file she chose (`file`, read from `path`):
    // each name in use asks whether to replace or keep both, and damaged
    // lines are named; a file that could not be read is named with why.
    bool Import(const FileRead& file, std::u16string_view path);
    // The text of the file that shares all of hers.
    std::string ExportText() const;
    // Says that the exported file at `path` could not be written.
    void ExportFailed(std::u16string_view path);
    // What she must know of her file when the finder opens, once each: that
    // it could not be read and why, or which damaged lines were left out.
    void TellFileState();

private:
    std::optional<std::u16string> AskName(const char* title, const char* prompt, std::u16string_view initial);
    void Tell(const char* text);
    // Whether her file is readable, after one more try; says why not.
    bool Readable();
    // Says what a change that was not saved came to, and where a damaged
    // file was kept; whether it was saved.
    bool Report(Saved saved);

    OwnExpressions& own_;
    ExpressionDialogs& dialogs_;
    bool problemsTold_ = false;
    bool unreadTold_ = false;
};

// texts::* (UTF-8) as UTF-16, with "%1", "%2" ... replaced by `arguments`.
std::u16string Text(const char* text, std::initializer_list<std::u16string_view> arguments = {});

// A file's size as she reads it, in bytes, kilobytes or megabytes, rounded
// up: "١٦٫١ ميغابايت".
std::u16string SizeText(std::uint64_t bytes);

} // namespace palette
