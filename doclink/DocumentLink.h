#pragma once

#include "TextFont.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace doclink {

// Why a click could not type, where the user can do something about it.
// The palette turns each reason into a line under its failure box's prompt
// (palette/core/FailureReasons.h); `Unknown` adds no line.
enum class FailureReason {
    Unknown,
    NoDocument,       // no document open (Word's start screen, no text document in the office)
    ProtectedView,    // a downloaded document shown in Protected View
    ReadOnly,         // a read-only or restricted document
    ProtectedSection, // the insertion point lies in a protected section
    ReadingMode,      // the document is shown in Reading Mode
    Busy,             // a dialog, menu or the Backstage view is open in the word processor
    NotAnswering,     // the word processor did not answer in time
};

// Raised by every failure of a document link: the word processor cannot be
// reached or started, no document is open, or a call is refused. The message
// says which, in plain words for a log or a test; the reason tells the
// palette which line to add to its failure box.
class DocumentLinkError : public std::runtime_error {
public:
    explicit DocumentLinkError(const std::string& message, FailureReason reason = FailureReason::Unknown)
        : std::runtime_error(message), reason_(reason)
    {
    }
    FailureReason reason() const { return reason_; }

private:
    FailureReason reason_;
};

// A stretch of text in one font: one piece of an expression. A raised run
// is set as the word processor's own superscript (smaller, above the line),
// as a root's index or a power is written.
struct TextRun {
    std::u16string text;
    std::u16string font;
    bool raised = false;
    bool operator==(const TextRun&) const = default;
};

// What the selection of the active document holds: its text run by run,
// each run in the right-to-left font the word processor reports for it (a
// font other than the two math fonts reads as "Traditional Arabic") and
// raised where it is superscript, a paragraph break as U+000D; neighbouring
// runs of one font and one position are one run.
// The longest selection read run by run; a longer one is answered with text
// alone, as one run in the text font, which the palette refuses: its first
// kLongestSelectionRead + 1 characters, read without reading the rest.
inline constexpr std::size_t kLongestSelectionRead = 2000;

struct SelectionRuns {
    std::vector<TextRun> runs;
    // The selection held more than text (an embedded object, a table, a
    // field): only its text was read.
    bool onlyText = false;
};

// The palette's one connection to the word processor.
class DocumentLink {
public:
    virtual ~DocumentLink() = default;

    // Types `text` at the insertion point of the active document with the
    // right-to-left font set to `font`, then sets that font back to
    // "Traditional Arabic". With `deleteFirst`, the character before the
    // insertion point is deleted before anything else. Texts are UTF-16 and
    // are sent exactly as given; an empty text is still sent. U+000D starts a
    // new paragraph. Throws DocumentLinkError; what was done before a failure
    // stays done. `undoTitle` names the insertion as one step in the word
    // processor's undo list (the symbol's name; may be empty).
    virtual void TypeInFont(const std::u16string& text, const std::u16string& font, bool deleteFirst,
                            const std::u16string& undoTitle) = 0;

    // Types `runs` one after the other at the insertion point of the active
    // document, each in its font and raised or on the line (a selection is
    // replaced), then sets the right-to-left font back to "Traditional
    // Arabic" on the line: a whole expression in one call and one step of
    // the word processor's undo list, titled `undoTitle`. All or nothing: on any failure the document is left as it
    // was before the call. Throws DocumentLinkError.
    virtual void TypeRuns(const std::vector<TextRun>& runs, const std::u16string& undoTitle) = 0;

    // Reads the selection of the active document, changing nothing; no runs
    // when nothing is selected. Throws DocumentLinkError.
    virtual SelectionRuns ReadSelection() = 0;
};

// The right-to-left font the link returns to after every insertion, named
// in fonts/text-font.tsv.
inline const std::u16string kTextFont{glyphboard::kTextFontFamily};

} // namespace doclink
