#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace palette {

// UTF-16 text as UTF-8, for the files the palette keeps. A lone surrogate
// becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// UTF-8 text as UTF-16; nothing when `text` is not well-formed UTF-8
// (a stray byte, a cut sequence, an overlong form, a surrogate).
std::optional<std::u16string> FromUtf8(std::string_view text);

} // namespace palette
