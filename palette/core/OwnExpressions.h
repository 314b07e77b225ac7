#pragma once

#include "Expression.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace palette {

// The teacher's own expressions and the file they are kept in: a plain
// UTF-8 table of runs. A first line names the format; then one line per run,
// in typing order, with three columns separated by a tab: the expression's
// name, the run's font and the run's text, and a fourth, "raised", for a
// raised run only. The runs of one expression stand on consecutive lines.
// In names and texts a backslash starts an escape: "\t" a tab, "\n" a line
// feed, "\r" a paragraph break, "\\" a backslash. Lines starting with "#"
// and blank lines are notes. A file written before runs could be raised
// reads as it did; a palette that knows no raised runs reads a raised run's
// line as a damaged one and keeps the file, as it keeps any damaged file.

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
    // The stored text, empty when there is none yet; nothing when a file is
    // there but cannot be read (it is then never replaced).
    virtual std::optional<std::string> Read() const = 0;
    // Replaces the stored text whole; false when it could not.
    virtual bool Write(std::string_view text) = 0;
    // Keeps a copy of the stored text as it is now beside it, before a file
    // with damaged lines is replaced; the copy's name, empty on failure.
    virtual std::string KeepCopy() = 0;
};

// Why an expression cannot be saved, if it cannot.
enum class RefusedBecause { Nothing, Empty, TooLong, NoMathFont, BadName };

// At most this many UTF-16 code units in one expression.
inline constexpr std::size_t kMostExpressionUnits = doclink::kLongestSelectionRead;

// The longest name an expression may have, in UTF-16 code units: the
// recent list keeps names too, and a short file.
inline constexpr std::size_t kLongestExpressionName = 100;

// Whether `runs`, with the name `name`, may be kept: a name of at most
// kLongestExpressionName units without a tab or line break, some text, at most kMostExpressionUnits units, and at
// least one character in a math font (anything else is plain text, which
// needs no palette).
RefusedBecause CheckExpression(std::u16string_view name, const std::vector<doclink::TextRun>& runs);

// Her expressions as the palette holds them while it runs. Nothing is
// written before she changes something; a file with damaged lines is kept
// as a copy beside the new one when it is first replaced.
class OwnExpressions {
public:
    explicit OwnExpressions(ExpressionStore& store);

    // Reads the file afresh.
    void Load();
    const std::vector<Expression>& List() const { return list_; }
    // Notes on the lines left out at the last Load, and where the damaged
    // file was kept once replaced.
    const std::vector<std::string>& Problems() const { return problems_; }

    const Expression* Find(std::u16string_view name) const;
    // A name not in use: `name`, or `name` with " (2)", " (3)" ... added.
    std::u16string FreeName(std::u16string_view name) const;

    // Adds `expression`, or replaces the one of that name. False when the
    // file could not be written; the list is then as it was.
    bool Put(const Expression& expression);
    bool Rename(std::u16string_view from, std::u16string_view to);
    bool Remove(std::u16string_view name);
    // Adds several at once (an import), each replacing one of its name.
    bool PutAll(const std::vector<Expression>& expressions);

private:
    bool Save(std::vector<Expression> list);

    ExpressionStore& store_;
    std::vector<Expression> list_;
    std::vector<std::string> problems_;
    bool damaged_ = false;
};

} // namespace palette
