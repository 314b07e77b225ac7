#include "ExpressionEditing.h"

#include "ExpressionTexts.h"
#include "Utf8.h"

#include <algorithm>

namespace palette {
namespace {

const char* RefusalText(RefusedBecause reason)
{
    switch (reason) {
    case RefusedBecause::Nothing: return "";
    case RefusedBecause::Empty: return texts::kRefusedEmpty;
    case RefusedBecause::TooLong: return texts::kRefusedTooLong;
    case RefusedBecause::NoMathFont: return texts::kRefusedNoMathFont;
    }
    return "";
}

// Why a file could not be read, to follow "لأنه".
std::u16string ReasonText(ReadFailure failure, std::uint64_t size)
{
    switch (failure) {
    case ReadFailure::None: return {};
    case ReadFailure::NoPermission: return Text(texts::kNoPermission);
    case ReadFailure::InUse: return Text(texts::kInUse);
    case ReadFailure::NotAFile: return Text(texts::kNotAFile);
    case ReadFailure::Unavailable: return Text(texts::kUnavailable);
    case ReadFailure::TooLarge: return Text(texts::kTooLarge, {SizeText(size), SizeText(kLargestExpressionsFile)});
    case ReadFailure::Other: return Text(texts::kOtherFailure);
    }
    return {};
}

bool Named(const std::vector<Expression>& expressions, std::u16string_view name)
{
    return std::any_of(expressions.begin(), expressions.end(),
                       [&](const Expression& known) { return known.name == name; });
}

std::u16string Lines(const std::vector<std::string>& lines)
{
    std::u16string text;
    for (const std::string& line : lines)
        text += glyphboard::FromUtf8Replacing(line) + u'\n';
    return text;
}

// `number` in Arabic-Indic digits.
std::u16string Digits(std::uint64_t number)
{
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'\u0660' + number % 10));
        number /= 10;
    } while (number);
    return digits;
}

} // namespace

std::u16string Text(const char* text, std::initializer_list<std::u16string_view> arguments)
{
    std::u16string result = glyphboard::FromUtf8Replacing(text);
    char16_t mark = u'1';
    for (std::u16string_view argument : arguments) {
        const std::u16string placeholder{u'%', mark++};
        const std::size_t at = result.find(placeholder);
        if (at != std::u16string::npos)
            result.replace(at, placeholder.size(), argument);
    }
    return result;
}

std::u16string SizeText(std::uint64_t bytes)
{
    constexpr std::uint64_t kKilo = 1024;
    constexpr std::uint64_t kMega = 1024 * 1024;
    if (bytes < kKilo)
        return Text(texts::kBytes, {Digits(bytes)});
    if (bytes < kMega)
        return Text(texts::kKilobytes, {Digits((bytes + kKilo - 1) / kKilo)});
    // Tenths of a megabyte, rounded up, so that a size over a limit never
    // reads as the limit.
    const std::uint64_t tenths = (bytes * 10 + kMega - 1) / kMega;
    std::u16string number = Digits(tenths / 10);
    if (tenths % 10)
        number += u'\u066B' + Digits(tenths % 10); // the Arabic decimal separator
    return Text(texts::kMegabytes, {number});
}

ExpressionEditing::ExpressionEditing(OwnExpressions& own, ExpressionDialogs& dialogs) : own_(own), dialogs_(dialogs)
{
}

std::optional<std::u16string> ExpressionEditing::AskName(const char* title, const char* prompt,
                                                         std::u16string_view initial)
{
    return dialogs_.AskName(Text(title), Text(prompt), initial);
}

void ExpressionEditing::Tell(const char* text)
{
    dialogs_.Tell(Text(text));
}

bool ExpressionEditing::Readable()
{
    own_.RetryIfUnread();
    if (own_.Unread() == ReadFailure::None)
        return true;
    dialogs_.Tell(Text(texts::kSaveRefusedUnread, {own_.Location(), ReasonText(own_.Unread(), own_.UnreadSize())}));
    return false;
}

bool ExpressionEditing::Report(Saved saved)
{
    switch (saved) {
    case Saved::Yes: break;
    case Saved::NotWritten: Tell(texts::kSaveFailed); break;
    case Saved::NotRead:
        dialogs_.Tell(
            Text(texts::kSaveRefusedUnread, {own_.Location(), ReasonText(own_.Unread(), own_.UnreadSize())}));
        break;
    }
    const std::string copy = own_.TakeKeptCopy();
    if (!copy.empty())
        dialogs_.Tell(Text(texts::kDamagedKept, {glyphboard::FromUtf8Replacing(copy)}));
    return saved == Saved::Yes;
}

bool ExpressionEditing::SaveSelection(const std::optional<doclink::SelectionRuns>& selection)
{
    if (!selection)
        return false;
    // What is selected is checked before she is asked for a name.
    const RefusedBecause refused = CheckRuns(selection->runs);
    if (refused != RefusedBecause::Nothing) {
        Tell(RefusalText(refused));
        return false;
    }
    if (!Readable())
        return false;
    const std::optional<std::u16string> typed = AskName(texts::kSaveSelection, texts::kNamePrompt, {});
    if (!typed)
        return false;
    std::u16string name = *typed;
    if (!IsGoodName(name)) {
        Tell(texts::kRefusedBadName);
        return false;
    }
    if (own_.Find(name)) {
        switch (dialogs_.AskNameInUse(Text(texts::kNameInUse, {name}))) {
        case ExpressionDialogs::NameInUse::Replace: break;
        case ExpressionDialogs::NameInUse::KeepBoth:
            name = FreeName(name, [&](std::u16string_view candidate) { return own_.Find(candidate) != nullptr; });
            break;
        case ExpressionDialogs::NameInUse::Cancel: return false;
        }
    }
    if (!Report(own_.Put({name, u"", selection->runs})))
        return false;
    if (selection->onlyText)
        Tell(texts::kOnlyTextSaved);
    return true;
}

bool ExpressionEditing::Rename(std::u16string_view name)
{
    if (!own_.Find(name) || !Readable())
        return false;
    const std::optional<std::u16string> typed = AskName(texts::kRenameTitle, texts::kNewNamePrompt, name);
    if (!typed || *typed == name)
        return false;
    if (own_.Find(*typed)) {
        dialogs_.Tell(Text(texts::kRenameNameInUse, {*typed}));
        return false;
    }
    if (!IsGoodName(*typed)) {
        Tell(texts::kRefusedBadName);
        return false;
    }
    return Report(own_.Rename(name, *typed));
}

bool ExpressionEditing::Remove(std::u16string_view name)
{
    if (!own_.Find(name) || !Readable())
        return false;
    return Report(own_.Remove(name));
}

bool ExpressionEditing::Import(const FileRead& file, std::u16string_view path)
{
    if (file.failure == ReadFailure::TooLarge) {
        dialogs_.Tell(Text(texts::kImportTooLarge, {path, SizeText(file.size), SizeText(kLargestExpressionsFile)}));
        return false;
    }
    if (!file.Read()) {
        dialogs_.Tell(Text(texts::kCannotRead, {path, ReasonText(file.failure, file.size)}));
        return false;
    }
    if (!Readable())
        return false;
    const ExpressionFile read = ParseExpressions(file.text);
    std::vector<Expression> incoming;
    for (Expression expression : read.expressions) {
        if (own_.Find(expression.name) || Named(incoming, expression.name)) {
            switch (dialogs_.AskNameInUse(Text(texts::kNameInUse, {expression.name}))) {
            case ExpressionDialogs::NameInUse::Replace: break;
            // Free among hers and the file's alike, so that keeping both
            // never replaces a third.
            case ExpressionDialogs::NameInUse::KeepBoth:
                expression.name = FreeName(expression.name, [&](std::u16string_view candidate) {
                    return own_.Find(candidate) || Named(incoming, candidate);
                });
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
    if (changed && !Report(own_.PutAll(incoming)))
        return false;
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
    dialogs_.Tell(Text(texts::kCannotWrite, {path}));
}

void ExpressionEditing::TellFileState()
{
    if (own_.Unread() != ReadFailure::None) {
        if (!std::exchange(unreadTold_, true))
            dialogs_.Tell(Text(texts::kOwnUnread, {own_.Location(), ReasonText(own_.Unread(), own_.UnreadSize())}));
        return;
    }
    unreadTold_ = false;
    if (problemsTold_ || own_.Problems().empty())
        return;
    problemsTold_ = true;
    dialogs_.Tell(Text(texts::kDamagedFile) + Lines(own_.Problems()));
}

} // namespace palette
