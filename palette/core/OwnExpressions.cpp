#include "OwnExpressions.h"

#include "MathFonts.h"
#include "TextFont.h"
#include "Utf8.h"

#include <algorithm>

namespace palette {
namespace {

using glyphboard::FromUtf8;
using glyphboard::ToUtf8;

constexpr std::string_view kHeader = "glyphboard expressions 1";
// The fourth column of a raised run's line.
constexpr std::string_view kRaised = "raised";

bool IsKnownFont(std::u16string_view font)
{
    return font == glyphboard::kTextFontFamily || glyphboard::IsMathFontFamily(font);
}

std::string Escaped(std::u16string_view text)
{
    std::string out;
    // A name is the first column: a "#" there would make the line a note.
    if (text.starts_with(u'#'))
        out += '\\';
    for (char c : ToUtf8(text)) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

// The field with its escapes undone; nothing for an unknown escape, a
// backslash at the end, a control character written as it is or text that
// is not UTF-8.
std::optional<std::u16string> Unescaped(std::string_view field)
{
    std::string bytes;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\r' || c == '\n')
            return std::nullopt;
        if (c != '\\') {
            bytes += c;
            continue;
        }
        if (++i == field.size())
            return std::nullopt;
        switch (field[i]) {
        case '\\': bytes += '\\'; break;
        case 't': bytes += '\t'; break;
        case 'n': bytes += '\n'; break;
        case 'r': bytes += '\r'; break;
        case '#': bytes += '#'; break;
        default: return std::nullopt;
        }
    }
    return FromUtf8(bytes);
}

std::vector<std::string_view> Split(std::string_view line, char separator)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t at = line.find(separator);
        fields.push_back(line.substr(0, at));
        if (at == std::string_view::npos)
            return fields;
        line.remove_prefix(at + 1);
    }
}

std::string Line(std::size_t number, const std::string& what)
{
    return "line " + std::to_string(number) + ": " + what;
}

} // namespace

RefusedBecause CheckRuns(const std::vector<doclink::TextRun>& runs)
{
    std::size_t units = 0;
    bool math = false;
    for (const doclink::TextRun& run : runs) {
        units += run.text.size();
        if (!run.text.empty() && glyphboard::IsMathFontFamily(run.font))
            math = true;
    }
    if (units == 0)
        return RefusedBecause::Empty;
    if (units > kMostExpressionUnits)
        return RefusedBecause::TooLong;
    if (!math)
        return RefusedBecause::NoMathFont;
    return RefusedBecause::Nothing;
}

ExpressionFile ParseExpressions(std::string_view text)
{
    ExpressionFile file;
    // The expression being read, and whether a line of it was bad.
    std::optional<Expression> current;
    bool currentBad = false;
    std::vector<std::u16string> seen;
    const auto finish = [&] {
        if (current && !currentBad && IsGoodName(current->name)
            && CheckRuns(current->runs) == RefusedBecause::Nothing)
            file.expressions.push_back(std::move(*current));
        else if (current && !currentBad)
            file.problems.push_back("\"" + ToUtf8(current->name) + "\": not an expression the palette can type");
        current.reset();
        currentBad = false;
    };

    std::size_t number = 0;
    bool headerSeen = false;
    // Whether the line before had a name that cannot be read.
    bool afterUnnamed = false;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1); // a file edited on Windows
        if (line.empty() || line.front() == '#')
            continue;
        if (!headerSeen) {
            headerSeen = true;
            if (line == kHeader)
                continue;
            file.problems.push_back(Line(number, "the file does not start with \"" + std::string(kHeader) + "\""));
        }
        const std::vector<std::string_view> fields = Split(line, '\t');
        std::optional<std::u16string> name = Unescaped(fields[0]);
        if (name && name->empty())
            name.reset();
        const bool raised = fields.size() == 4 && fields[3] == kRaised;
        const bool columnsRight = fields.size() == 3 || raised;
        const std::optional<std::u16string> font = columnsRight ? FromUtf8(fields[1]) : std::nullopt;
        const std::optional<std::u16string> runText = columnsRight ? Unescaped(fields[2]) : std::nullopt;
        std::string problem;
        if (!columnsRight)
            problem = "expected 3 columns separated by tabs, and \"" + std::string(kRaised)
                      + "\" after a raised run's, found " + std::to_string(fields.size())
                      + (fields.size() == 4 ? " ending in \"" + std::string(fields[3]) + "\"" : "");
        else if (!name)
            problem = "the name is empty or malformed";
        else if (!font || !IsKnownFont(*font))
            problem = "unknown font \"" + std::string(fields[1]) + "\"";
        else if (!runText)
            problem = "the text is malformed (not UTF-8, or a backslash not followed by \\, t, n, r or #)";

        // A line of another name starts the next expression.
        if (name && (!current || current->name != *name)) {
            finish();
            if (std::find(seen.begin(), seen.end(), *name) != seen.end()) {
                problem =
                    problem.empty() ? "the name \"" + ToUtf8(*name) + "\" is used by an expression above" : problem;
                // The lines of the repeated name are left out together.
            }
            current = Expression{*name, u"", {}};
            seen.push_back(*name);
            // A line whose name cannot be read may be the first of this
            // expression as well as the last of the one before: both are
            // left out with it.
            if (afterUnnamed && problem.empty())
                problem = "left out with the line above, whose name cannot be read";
        } else if (!name && current) {
            currentBad = true;
        }
        afterUnnamed = !name;
        if (!problem.empty()) {
            file.problems.push_back(Line(number, problem));
            currentBad = true;
            continue;
        }
        if (current)
            current->runs.push_back({*runText, *font, raised});
    }
    finish();
    return file;
}

std::string FormatExpressions(const std::vector<Expression>& expressions)
{
    std::string text(kHeader);
    text += "\n# name\tfont\ttext, one line per run in typing order; \"raised\" after a raised run\n";
    for (const Expression& expression : expressions)
        for (const doclink::TextRun& run : expression.runs)
            text += Escaped(expression.name) + '\t' + ToUtf8(run.font) + '\t' + Escaped(run.text)
                    + (run.raised ? "\t" + std::string(kRaised) : std::string()) + '\n';
    return text;
}

OwnExpressions::OwnExpressions(ExpressionStore& store) : store_(store) { }

void OwnExpressions::Load()
{
    FileRead read = store_.Read();
    ExpressionFile file = ParseExpressions(read.text);
    list_ = std::move(file.expressions);
    problems_ = std::move(file.problems);
    damaged_ = !problems_.empty();
    read.text.clear();
    unread_ = std::move(read);
}

void OwnExpressions::RetryIfUnread()
{
    if (!unread_.Read())
        Load();
}

const Expression* OwnExpressions::Find(std::u16string_view name) const
{
    for (const Expression& expression : list_)
        if (expression.name == name)
            return &expression;
    return nullptr;
}

Saved OwnExpressions::Put(const Expression& expression)
{
    return PutAll({expression});
}

Saved OwnExpressions::PutAll(const std::vector<Expression>& expressions)
{
    std::vector<Expression> list = list_;
    for (const Expression& expression : expressions) {
        const auto same = std::find_if(list.begin(), list.end(),
                                       [&](const Expression& known) { return known.name == expression.name; });
        if (same != list.end())
            *same = expression;
        else
            list.push_back(expression);
    }
    return Save(std::move(list));
}

Saved OwnExpressions::Rename(std::u16string_view from, std::u16string_view to)
{
    if (Find(to) || !IsGoodName(to))
        return Saved::NotWritten;
    std::vector<Expression> list = list_;
    for (Expression& expression : list)
        if (expression.name == from)
            expression.name = std::u16string(to);
    return Save(std::move(list));
}

Saved OwnExpressions::Remove(std::u16string_view name)
{
    std::vector<Expression> list = list_;
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Expression& known) { return known.name == name; }),
        list.end());
    return Save(std::move(list));
}

Saved OwnExpressions::Save(std::vector<Expression> list)
{
    // What she has not seen is not replaced by what she has.
    if (!unread_.Read())
        return Saved::NotRead;
    // The damaged file is kept whole beside the new one, so that the lines
    // the palette could not read are not lost with it.
    std::string copy;
    if (damaged_) {
        copy = store_.KeepCopy();
        if (copy.empty())
            return Saved::NotWritten;
        damaged_ = false;
    }
    if (!store_.Write(FormatExpressions(list))) {
        keptCopy_ = std::move(copy);
        return Saved::NotWritten;
    }
    list_ = std::move(list);
    keptCopy_ = std::move(copy);
    return Saved::Yes;
}

} // namespace palette
