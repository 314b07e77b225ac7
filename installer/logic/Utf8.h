#pragma once

#include <string>
#include <string_view>

namespace installer {

// UTF-16 to UTF-8 and back; an unpaired surrogate or a malformed byte
// becomes U+FFFD, so that a text of any origin can be logged or shown.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

} // namespace installer
