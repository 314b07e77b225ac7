#pragma once

#include "SymbolCell.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace palette {

// Finds palette cells by what a teacher types: their Arabic name or a Latin
// keyword, both compared after FoldForSearch. Only cells with a name are
// ever listed.
//
// A cell matches when every word of the query begins a word of its name or
// keywords, or failing that lies inside one. The results come in three
// ranks: the query is the whole name (or a whole keyword), then every
// query word begins a word, then a match inside a word. Within a rank the
// cells last used come first, in the order of `recent`, then the others in
// catalogue order (panel by panel, cell by cell).
class SymbolFinder {
public:
    // Folds the catalogue's names and keywords once.
    SymbolFinder();

    // The cells matching `query`, best first. An empty query (nothing left
    // after folding) lists the named cells of `recent`, in its order.
    std::vector<SymbolCell> Find(std::u16string_view query, std::span<const SymbolCell> recent) const;

    // The same, each cell with its rank: 0 for the whole name or a whole
    // keyword, 1 when every query word begins a word, 2 inside a word. Not
    // for an empty query.
    std::vector<std::pair<int, SymbolCell>> Ranked(std::u16string_view query,
                                                   std::span<const SymbolCell> recent) const;

private:
    struct Searchable {
        SymbolCell cell;
        std::u16string name;               // folded
        std::vector<std::u16string> words; // folded words of the name, then the keywords
        std::size_t keywordsFrom;          // index of the first keyword in words
    };

    std::vector<Searchable> cells_;
};

} // namespace palette
