#include "SymbolFinder.h"

#include "ArabicFold.h"
#include "SymbolCatalogue.h"

#include <algorithm>

namespace palette {
namespace {

enum Rank { Whole, WordStart, InsideWord, NoMatch };

std::vector<std::u16string> Words(const std::u16string& folded)
{
    std::vector<std::u16string> words;
    std::size_t start = 0;
    while (start < folded.size()) {
        std::size_t end = folded.find(u' ', start);
        if (end == std::u16string::npos)
            end = folded.size();
        words.push_back(folded.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

} // namespace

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

    if (folded.empty()) {
        // The recent list as it stands, without cells that have no name
        // or that it lists twice.
        std::vector<SymbolCell> result;
        for (SymbolCell cell : recent) {
            const bool named = std::any_of(cells_.begin(), cells_.end(),
                                           [&](const Searchable& searchable) { return searchable.cell == cell; });
            if (named && std::find(result.begin(), result.end(), cell) == result.end())
                result.push_back(cell);
        }
        return result;
    }

    const std::vector<std::u16string> queryWords = Words(folded);
    for (std::size_t order = 0; order < cells_.size(); ++order) {
        const Searchable& cell = cells_[order];
        Rank rank = Whole;
        const bool wholeKeyword =
            std::find(cell.words.begin() + static_cast<std::ptrdiff_t>(cell.keywordsFrom), cell.words.end(), folded)
            != cell.words.end();
        if (folded != cell.name && !wholeKeyword) {
            rank = WordStart;
            for (const std::u16string& queryWord : queryWords) {
                Rank wordRank = NoMatch;
                for (const std::u16string& word : cell.words) {
                    const std::size_t at = word.find(queryWord);
                    if (at == 0) {
                        wordRank = WordStart;
                        break;
                    }
                    if (at != std::u16string::npos)
                        wordRank = InsideWord;
                }
                rank = std::max(rank, wordRank);
                if (rank == NoMatch)
                    break;
            }
        }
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
    std::vector<SymbolCell> result;
    result.reserve(found.size());
    for (const Found& match : found)
        result.push_back(match.cell);
    return result;
}

} // namespace palette
