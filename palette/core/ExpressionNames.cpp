#include "ExpressionNames.h"

#include <algorithm>

namespace palette {
namespace {

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The characters Unicode calls white space.
bool IsBlank(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xA0 || c == 0x1680
           || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
           || c == 0x3000;
}

bool IsWellFormed(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsLowSurrogate(text[i]))
            return false;
        if (IsHighSurrogate(text[i]) && (++i == text.size() || !IsLowSurrogate(text[i])))
            return false;
    }
    return true;
}

} // namespace

bool IsGoodName(std::u16string_view name)
{
    return name.size() <= kLongestExpressionName && !std::all_of(name.begin(), name.end(), IsBlank)
           && std::none_of(name.begin(), name.end(), [](char16_t c) { return c < u' ' || c == 0x7F; })
           && IsWellFormed(name);
}

std::u16string FreeName(std::u16string_view name, const std::function<bool(std::u16string_view)>& taken)
{
    if (!taken(name))
        return std::u16string(name);
    for (int number = 2;; ++number) {
        const std::string digits = std::to_string(number);
        const std::u16string suffix = u" (" + std::u16string(digits.begin(), digits.end()) + u")";
        std::u16string_view base = name.substr(0, kLongestExpressionName - suffix.size());
        if (base.size() < name.size() && !base.empty() && IsHighSurrogate(base.back()))
            base.remove_suffix(1);
        std::u16string candidate = std::u16string(base) + suffix;
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace palette
