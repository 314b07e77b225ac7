#include "ExpressionEditing.h"

#include "ExpressionTexts.h"
#include "Utf8.h"

#include <algorithm>

namespace palette {
namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xA0 || c == 0x1680
           || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
           || c == 0x3000;
}

// A typed name without the blanks around it.
std::u16string Trimmed(std::u16string_view name)
{
    while (!name.empty() && IsBlank(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && IsBlank(name.back()))
        name.remove_suffix(1);
    return std::u16string(name);
}

const char* RefusalText(RefusedBecause reason)
{
    switch (reason) {
    case RefusedBecause::Nothing: return "";
    case RefusedBecause::Empty: return texts::kRefusedEmpty;
    case RefusedBecause::TooLong: return texts::kRefusedTooLong;
    case RefusedBecause::NoMathFont: return texts::kRefusedNoMathFont;
    case RefusedBecause::BadName: return texts::kRefusedBadName;
    }
    return "";
}

bool Named(const std::vector<Expression>& expressions, std::u16string_view name)
{
    return std::any_of(expressions.begin(), expressions.end(),
                       [&](const Expression& known) { return known.name == name; });
}

// `name`, or `name (2)`, `name (3)` ... : the first used neither among hers
// nor among `incoming`.
std::u16string FreeNameBeside(const OwnExpressions& own, const std::vector<Expression>& incoming,
                              std::u16string_view name)
{
    std::u16string candidate(name);
    for (int number = 2; own.Find(candidate) || Named(incoming, candidate); ++number) {
        const std::string suffix = " (" + std::to_string(number) + ")";
        candidate = std::u16string(name) + std::u16string(suffix.begin(), suffix.end());
    }
    return candidate;
}

std::u16string Lines(const std::vector<std::string>& lines)
{
    std::u16string text;
    for (const std::string& line : lines)
        text += glyphboard::FromUtf8Replacing(line) + u'\n';
    return text;
}

} // namespace

std::u16string Text(const char* text, std::u16string_view argument)
{
    std::u16string result = glyphboard::FromUtf8Replacing(text);
    const std::size_t at = result.find(u"%1");
    if (at != std::u16string::npos)
        result.replace(at, 2, argument);
    return result;
}

ExpressionEditing::ExpressionEditing(OwnExpressions& own, ExpressionDialogs& dialogs) : own_(own), dialogs_(dialogs)
{
}

std::optional<std::u16string> ExpressionEditing::AskName(const char* title, const char* prompt,
                                                         std::u16string_view initial)
{
    const std::optional<std::u16string> typed = dialogs_.AskName(Text(title), Text(prompt), initial);
    if (!typed)
        return std::nullopt;
    return Trimmed(*typed);
}

void ExpressionEditing::Tell(const char* text)
{
    dialogs_.Tell(Text(text));
}

bool ExpressionEditing::SaveSelection(const std::optional<doclink::SelectionRuns>& selection)
{
    if (!selection)
        return false;
    // What is selected is checked before she is asked for a name.
    const RefusedBecause refused = CheckExpression(u"-", selection->runs);
    if (refused != RefusedBecause::Nothing) {
        Tell(RefusalText(refused));
        return false;
    }
    const std::optional<std::u16string> typed = AskName(texts::kSaveSelection, texts::kNamePrompt, {});
    if (!typed)
        return false;
    std::u16string name = *typed;
    if (CheckExpression(name, selection->runs) == RefusedBecause::BadName) {
        Tell(texts::kRefusedBadName);
        return false;
    }
    if (own_.Find(name)) {
        switch (dialogs_.AskNameInUse(Text(texts::kNameInUse, name))) {
        case ExpressionDialogs::NameInUse::Replace: break;
        case ExpressionDialogs::NameInUse::KeepBoth: name = own_.FreeName(name); break;
        case ExpressionDialogs::NameInUse::Cancel: return false;
        }
    }
    if (!own_.Put({name, u"", selection->runs})) {
        Tell(texts::kSaveFailed);
        return false;
    }
    if (selection->onlyText)
        Tell(texts::kOnlyTextSaved);
    return true;
}

bool ExpressionEditing::Rename(std::u16string_view name)
{
    const Expression* expression = own_.Find(name);
    if (!expression)
        return false;
    const std::vector<doclink::TextRun> runs = expression->runs;
    const std::optional<std::u16string> typed = AskName(texts::kRenameTitle, texts::kNewNamePrompt, name);
    if (!typed || *typed == name)
        return false;
    if (own_.Find(*typed)) {
        dialogs_.Tell(Text(texts::kRenameNameInUse, *typed));
        return false;
    }
    if (CheckExpression(*typed, runs) == RefusedBecause::BadName) {
        Tell(texts::kRefusedBadName);
        return false;
    }
    if (!own_.Rename(name, *typed)) {
        Tell(texts::kSaveFailed);
        return false;
    }
    return true;
}

bool ExpressionEditing::Remove(std::u16string_view name)
{
    if (!own_.Find(name))
        return false;
    if (!own_.Remove(name)) {
        Tell(texts::kSaveFailed);
        return false;
    }
    return true;
}

bool ExpressionEditing::Import(const std::optional<std::string>& text, std::u16string_view path)
{
    if (!text) {
        dialogs_.Tell(Text(texts::kCannotRead, path));
        return false;
    }
    const ExpressionFile read = ParseExpressions(*text);
    std::vector<Expression> incoming;
    for (Expression expression : read.expressions) {
        if (own_.Find(expression.name) || Named(incoming, expression.name)) {
            switch (dialogs_.AskNameInUse(Text(texts::kNameInUse, expression.name))) {
            case ExpressionDialogs::NameInUse::Replace: break;
            // Free among hers and the file's alike, so that keeping both
            // never replaces a third.
            case ExpressionDialogs::NameInUse::KeepBoth:
                expression.name = FreeNameBeside(own_, incoming, expression.name);
                break;
            case ExpressionDialogs::NameInUse::Cancel: return false;
            }
        }
        // A replaced one of the same file gives way to the later.
        incoming.erase(std::remove_if(incoming.begin(), incoming.end(),
                                      [&](const Expression& known) { return known.name == expression.name; }),
                       incoming.end());
        incoming.push_back(std::move(expression));
    }
    const bool changed = !incoming.empty();
    if (changed && !own_.PutAll(incoming)) {
        Tell(texts::kSaveFailed);
        return false;
    }
    if (!read.problems.empty())
        dialogs_.Tell(Text(texts::kImportProblems) + Lines(read.problems));
    return changed;
}

std::string ExpressionEditing::ExportText() const
{
    return FormatExpressions(own_.List());
}

void ExpressionEditing::ExportFailed(std::u16string_view path)
{
    dialogs_.Tell(Text(texts::kCannotWrite, path));
}

void ExpressionEditing::TellProblemsOnce()
{
    if (problemsTold_ || own_.Problems().empty())
        return;
    problemsTold_ = true;
    dialogs_.Tell(Text(texts::kDamagedFile) + Lines(own_.Problems()));
}

} // namespace palette
