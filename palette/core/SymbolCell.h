#pragma once

#include "Panels.h"

namespace palette {

// One palette cell on one panel: what the finder lists and the recent list
// remembers.
struct SymbolCell {
    Panel panel;
    int index;

    bool operator==(const SymbolCell&) const = default;
};

} // namespace palette
