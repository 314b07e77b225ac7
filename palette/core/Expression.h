#pragma once

#include "DocumentLink.h"

#include <string>
#include <vector>

namespace palette {

// A whole expression the finder offers: its Arabic name (also the title of
// its step in the word processor's undo list), the Latin keywords the finder
// matches besides the name (lower-case words one space apart), and its runs,
// the text and font of each in typing order.
struct Expression {
    std::u16string name;
    std::u16string keywords;
    std::vector<doclink::TextRun> runs;

    bool operator==(const Expression&) const = default;
};

} // namespace palette
