#pragma once

// How the table tests print cells in a failure message: "[Calculus 4, Algebra 3]".

#include "FinderItem.h"
#include "SymbolCell.h"

#include <ostream>
#include <string>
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

// Items as "[Calculus 4, ready ..., own ...]", names in UTF-8.
inline std::ostream& operator<<(std::ostream& out, const std::vector<FinderItem>& items)
{
    static const char* const kNames[] = {"Algebra", "Letters", "Geometry", "Calculus"};
    out << '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        out << (i ? ", " : "");
        if (!items[i].IsExpression()) {
            out << kNames[items[i].cell.panel] << ' ' << items[i].cell.index;
            continue;
        }
        out << (items[i].kind == FinderItem::Kind::ReadyExpression ? "ready " : "own ");
        for (char16_t unit : items[i].name)
            out << (unit < 0x80 ? std::string(1, static_cast<char>(unit)) : "U+" + std::to_string(unit));
    }
    return out << ']';
}

} // namespace palette
