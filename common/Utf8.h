#pragma once

// UTF-16 and UTF-8, for the files, logs and command lines both programs
// read and write. Texts keep every character: nothing is trimmed or
// normalised.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glyphboard {

// UTF-16 text as UTF-8. An unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// UTF-8 text as UTF-16; nothing when `text` is not well-formed UTF-8 (a
// stray byte, a cut sequence, an overlong form, a surrogate's code, a value
// past U+10FFFF). For files whose damage must be noticed, not papered over.
std::optional<std::u16string> FromUtf8(std::string_view text);

// UTF-8 text as UTF-16, each byte that is not part of a well-formed
// sequence becoming U+FFFD: for texts of any origin that are only logged or
// shown.
std::u16string FromUtf8Replacing(std::string_view text);

// The pieces, for conversions with rules of their own (names that must
// keep every byte): the character that starts at text[at] and its length
// in bytes, a length of 0 when those bytes are not well-formed; and one
// character appended in each form.
std::pair<char32_t, int> DecodeUtf8At(std::string_view text, std::size_t at);
void AppendUtf8(std::string& out, char32_t c);
void AppendUtf16(std::u16string& out, char32_t c);

} // namespace glyphboard
