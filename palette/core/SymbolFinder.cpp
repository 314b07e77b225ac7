#include "SymbolFinder.h"

#include "ArabicFold.h"
#include "FinderMatch.h"
#include "SymbolCatalogue.h"

#include <algorithm>

namespace palette {
using Rank = MatchRank;

SymbolFinder::SymbolFinder()
{
    for (const PanelDesign& panel : kPanels) {
        for (int index = 0; index < kCellCount; ++index) {
            const CatalogueEntry& entry = SymbolCatalogue(panel.panel, index);
            Searchable cell{{panel.panel, index}, FoldForSearch(entry.name), {}, 0};
            if (cell.name.empty())
                continue;
            cell.words = Words(cell.name);
            cell.keywordsFrom = cell.words.size();
            for (std::u16string& keyword : Words(FoldForSearch(entry.keywords)))
                cell.words.push_back(std::move(keyword));
            cells_.push_back(std::move(cell));
        }
    }
}

std::vector<SymbolCell> SymbolFinder::Find(std::u16string_view query, std::span<const SymbolCell> recent) const
{
    if (!FoldForSearch(query).empty()) {
        std::vector<SymbolCell> result;
        for (const auto& [rank, cell] : Ranked(query, recent))
            result.push_back(cell);
        return result;
    }
    // The recent list as it stands, without cells that have no name or
    // that it lists twice.
    std::vector<SymbolCell> result;
    for (SymbolCell cell : recent) {
        const bool named = std::any_of(cells_.begin(), cells_.end(),
                                       [&](const Searchable& searchable) { return searchable.cell == cell; });
        if (named && std::find(result.begin(), result.end(), cell) == result.end())
            result.push_back(cell);
    }
    return result;
}

std::vector<std::pair<int, SymbolCell>> SymbolFinder::Ranked(std::u16string_view query,
                                                             std::span<const SymbolCell> recent) const
{
    const std::u16string folded = FoldForSearch(query);
    const auto recentPlace = [&](SymbolCell cell) {
        return static_cast<std::size_t>(std::find(recent.begin(), recent.end(), cell) - recent.begin());
    };

    struct Found {
        Rank rank;
        std::size_t recentPlace;
        std::size_t order;
        SymbolCell cell;
    };
    std::vector<Found> found;

    const std::vector<std::u16string> queryWords = Words(folded);
    for (std::size_t order = 0; order < cells_.size(); ++order) {
        const Searchable& cell = cells_[order];
        const Rank rank = RankOf(folded, queryWords, cell.name, cell.words, cell.keywordsFrom);
        if (rank != NoMatch)
            found.push_back({rank, recentPlace(cell.cell), order, cell.cell});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.recentPlace != b.recentPlace)
            return a.recentPlace < b.recentPlace;
        return a.order < b.order;
    });
    std::vector<std::pair<int, SymbolCell>> result;
    result.reserve(found.size());
    for (const Found& match : found)
        result.push_back({static_cast<int>(match.rank), match.cell});
    return result;
}

} // namespace palette
