#pragma once

#include "SymbolCell.h"

#include <string>

namespace palette {

// One thing the finder lists and the recent list remembers: a palette cell,
// or a whole expression by its name, one the palette comes with or one of
// the teacher's own.
struct FinderItem {
    enum class Kind { Cell, ReadyExpression, OwnExpression };

    Kind kind = Kind::Cell;
    SymbolCell cell{PanelAlgebra, 0}; // for a cell
    std::u16string name;              // for an expression

    FinderItem() = default;
    FinderItem(SymbolCell cell) : cell(cell) { } // NOLINT: a cell is an item
    static FinderItem Ready(std::u16string name) { return {Kind::ReadyExpression, std::move(name)}; }
    static FinderItem Own(std::u16string name) { return {Kind::OwnExpression, std::move(name)}; }

    bool IsExpression() const { return kind != Kind::Cell; }
    bool operator==(const FinderItem&) const = default;

private:
    FinderItem(Kind kind, std::u16string name) : kind(kind), name(std::move(name)) { }
};

} // namespace palette
