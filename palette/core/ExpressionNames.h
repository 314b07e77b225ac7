#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace palette {

// The names of her expressions: the one rule a name follows wherever it is
// given (saving, renaming, importing, keeping both), and the free name
// "keep both" takes. A name is kept exactly as she typed it: spaces around
// it, marks and a leading "#" are hers too.

// The longest name an expression may have, in UTF-16 code units: the
// recent list keeps names too, and a short file.
inline constexpr std::size_t kLongestExpressionName = 100;

// Whether `name` may name an expression: some character that is not a
// blank, at most kLongestExpressionName units, one line without control
// characters (tab, line feed, paragraph break ...), and well-formed UTF-16,
// so that it reads back from the file as it was written.
bool IsGoodName(std::u16string_view name);

// `name` when `taken` says it is free, else `name (2)`, `name (3)` ...:
// the first that is free, `name` shortened before its number (never inside
// a character) so that the whole stays within kLongestExpressionName.
std::u16string FreeName(std::u16string_view name, const std::function<bool(std::u16string_view)>& taken);

} // namespace palette
