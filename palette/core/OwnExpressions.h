#pragma once

#include "Expression.h"
#include "ExpressionNames.h"
#include "FileRead.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace palette {

// The teacher's own expressions and the file they are kept in: a plain
// UTF-8 table of runs. A first line names the format; then one line per run,
// in typing order, with three columns separated by a tab: the expression's
// name, the run's font and the run's text, and a fourth, "raised", for a
// raised run only. The runs of one expression stand on consecutive lines.
// In names and texts a backslash starts an escape: "\t" a tab, "\n" a line
// feed, "\r" a paragraph break, "\\" a backslash, "\#" a "#" (written for a
// name that starts with one). Lines starting with "#" and blank lines are
// notes. A file written before runs could be raised reads as it did; a
// reader that knows no raised runs, or finds another fourth column, names
// the line as damaged and keeps the file, as it keeps any damaged file.

// What reading a file found: the expressions whose every line is sound,
// in file order, and a note for each line that is not ("line 7: ...").
// An expression with one bad line is left out whole, so that nothing half
// of it can ever be typed.
struct ExpressionFile {
    std::vector<Expression> expressions;
    std::vector<std::string> problems;
};

ExpressionFile ParseExpressions(std::string_view text);
std::string FormatExpressions(const std::vector<Expression>& expressions);

// Where her expressions are kept: a file in her settings folder. A front
// end gives one; it reads and replaces the whole text, so a reader never
// sees half a file.
class ExpressionStore {
public:
    virtual ~ExpressionStore() = default;
    // The stored text, empty when there is none yet; a failure when a file
    // is there but cannot be read (it is then never replaced), at most
    // kLargestExpressionsFile bytes read.
    virtual FileRead Read() const = 0;
    // Replaces the stored text whole; false when it could not.
    virtual bool Write(std::string_view text) = 0;
    // Keeps a copy of the stored text as it is now beside it, before a file
    // with damaged lines is replaced; the copy's name, empty on failure.
    virtual std::string KeepCopy() = 0;
    // Where the text is kept, as she may look for it: the file's path.
    virtual std::u16string Location() const = 0;
};

// Why runs cannot be kept as an expression, if they cannot.
enum class RefusedBecause { Nothing, Empty, TooLong, NoMathFont };

// At most this many UTF-16 code units in one expression.
inline constexpr std::size_t kMostExpressionUnits = doclink::kLongestSelectionRead;

// Whether `runs` may be kept as an expression: some text, at most
// kMostExpressionUnits units, and at least one character in a math font
// (anything else is plain text, which needs no palette). Its name follows
// IsGoodName.
RefusedBecause CheckRuns(const std::vector<doclink::TextRun>& runs);

// What a change of her list came to.
enum class Saved {
    Yes,
    NotWritten, // the file could not be replaced (nor the damaged one kept)
    NotRead,    // her file is there but could not be read: it is never replaced
};

// Her expressions as the palette holds them while it runs. Nothing is
// written before she changes something; a file with damaged lines is kept
// as a copy beside the new one when it is first replaced; a file that is
// there but cannot be read is never replaced.
class OwnExpressions {
public:
    explicit OwnExpressions(ExpressionStore& store);

    // Reads the file afresh.
    void Load();
    // Reads the file again when it could not be read last time.
    void RetryIfUnread();
    const std::vector<Expression>& List() const { return list_; }
    // Notes on the lines left out at the last Load.
    const std::vector<std::string>& Problems() const { return problems_; }
    // Why her file could not be read at the last Load (None: it was, or
    // there is none yet), and its size then.
    ReadFailure Unread() const { return unread_.failure; }
    std::uint64_t UnreadSize() const { return unread_.size; }
    std::u16string Location() const { return store_.Location(); }

    const Expression* Find(std::u16string_view name) const;

    // Adds `expression`, or replaces the one of that name. Unless the
    // answer is Saved::Yes, the list and the file are as they were.
    Saved Put(const Expression& expression);
    Saved Rename(std::u16string_view from, std::u16string_view to);
    Saved Remove(std::u16string_view name);
    // Adds several at once (an import), each replacing one of its name.
    Saved PutAll(const std::vector<Expression>& expressions);

    // Where the damaged file was kept by the last change, once: empty when
    // that change kept none.
    std::string TakeKeptCopy() { return std::exchange(keptCopy_, {}); }

private:
    Saved Save(std::vector<Expression> list);

    ExpressionStore& store_;
    std::vector<Expression> list_;
    std::vector<std::string> problems_;
    FileRead unread_;
    bool damaged_ = false;
    std::string keptCopy_;
};

} // namespace palette
