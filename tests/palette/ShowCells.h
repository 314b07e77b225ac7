#pragma once

// How the table tests print cells in a failure message: "[Calculus 4, Algebra 3]".

#include "SymbolCell.h"

#include <ostream>
#include <vector>

namespace palette {

inline std::ostream& operator<<(std::ostream& out, const std::vector<SymbolCell>& cells)
{
    static const char* const kNames[] = {"Algebra", "Letters", "Geometry", "Calculus"};
    out << '[';
    for (std::size_t i = 0; i < cells.size(); ++i)
        out << (i ? ", " : "") << kNames[cells[i].panel] << ' ' << cells[i].index;
    return out << ']';
}

} // namespace palette
