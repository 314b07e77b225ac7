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

RefusedBecause CheckExpression(std::u16string_view name, const std::vector<doclink::TextRun>& runs)
{
    if (name.empty() || name.size() > kLongestExpressionName
        || name.find_first_not_of(u' ') == std::u16string_view::npos
        || name.find_first_of(u"\t\r\n") != std::u16string_view::npos)
        return RefusedBecause::BadName;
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
        if (current && !currentBad && CheckExpression(current->name, current->runs) == RefusedBecause::Nothing)
            file.expressions.push_back(std::move(*current));
        else if (current && !currentBad)
            file.problems.push_back("\"" + ToUtf8(current->name) + "\": not an expression the palette can type");
        current.reset();
        currentBad = false;
    };

    std::size_t number = 0;
    bool headerSeen = false;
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
            problem = "the text is malformed (not UTF-8, or a backslash not followed by \\, t, n or r)";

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
        } else if (!name && current) {
            // A line whose name cannot be read belongs to no expression
            // for sure: the one being read is left out with it.
            currentBad = true;
        }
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
    const std::optional<std::string> text = store_.Read();
    ExpressionFile file = ParseExpressions(text.value_or(""));
    list_ = std::move(file.expressions);
    problems_ = std::move(file.problems);
    if (!text)
        problems_.push_back("the file of expressions cannot be read");
    damaged_ = !problems_.empty();
}

const Expression* OwnExpressions::Find(std::u16string_view name) const
{
    for (const Expression& expression : list_)
        if (expression.name == name)
            return &expression;
    return nullptr;
}

std::u16string OwnExpressions::FreeName(std::u16string_view name) const
{
    std::u16string candidate(name);
    for (int number = 2; Find(candidate); ++number) {
        const std::string suffix = " (" + std::to_string(number) + ")";
        candidate = std::u16string(name) + std::u16string(suffix.begin(), suffix.end());
    }
    return candidate;
}

bool OwnExpressions::Put(const Expression& expression)
{
    return PutAll({expression});
}

bool OwnExpressions::PutAll(const std::vector<Expression>& expressions)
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

bool OwnExpressions::Rename(std::u16string_view from, std::u16string_view to)
{
    if (Find(to)
        || CheckExpression(to, {{u"x", std::u16string(glyphboard::kMathFontFamilies[0])}})
               == RefusedBecause::BadName)
        return false;
    std::vector<Expression> list = list_;
    for (Expression& expression : list)
        if (expression.name == from)
            expression.name = std::u16string(to);
    return Save(std::move(list));
}

bool OwnExpressions::Remove(std::u16string_view name)
{
    std::vector<Expression> list = list_;
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Expression& known) { return known.name == name; }),
        list.end());
    return Save(std::move(list));
}

bool OwnExpressions::Save(std::vector<Expression> list)
{
    // The damaged file is kept whole beside the new one, so that the lines
    // the palette could not read are not lost with it.
    if (damaged_) {
        const std::string copy = store_.KeepCopy();
        if (copy.empty())
            return false;
        problems_.push_back("the file as it was is kept as " + copy);
        damaged_ = false;
    }
    if (!store_.Write(FormatExpressions(list)))
        return false;
    list_ = std::move(list);
    return true;
}

} // namespace palette
