#pragma once

#include "Expression.h"
#include "FinderItem.h"
#include "SymbolFinder.h"

#include <string_view>
#include <vector>

namespace palette {

// What the finder lists for a query: the palette's cells (SymbolFinder), the
// teacher's own expressions and the ready ones, each matched by its name
// and keywords the same way. Results come by rank (whole name or keyword,
// every query word beginning a word, inside a word); within a rank the
// items used last come first in the order of the recent list, then the
// cells, her own expressions and the ready expressions, each in their
// order.
class Finder {
public:
    Finder();

    // Her expressions, searched from now on; `own` must outlive the finder
    // or the next call. Null for none.
    void SetOwnExpressions(const std::vector<Expression>* own) { own_ = own; }

    // The items matching `query`, best first. An empty query lists the
    // items of `recent` that still exist, in its order.
    std::vector<FinderItem> Find(std::u16string_view query, const std::vector<FinderItem>& recent) const;

    // The expression `item` names; null for a cell or a name not (or no
    // longer) known.
    const Expression* ExpressionOf(const FinderItem& item) const;

private:
    SymbolFinder symbols_;
    const std::vector<Expression>* own_ = nullptr;
};

} // namespace palette
