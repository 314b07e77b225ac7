#include "Finder.h"

#include "ArabicFold.h"
#include "FinderMatch.h"
#include "ReadyExpressions.h"
#include "RecentSymbols.h"
#include "SymbolCatalogue.h"

#include <algorithm>
#include <tuple>

namespace palette {
namespace {

const Expression* Named(const std::vector<Expression>& expressions, std::u16string_view name)
{
    for (const Expression& expression : expressions)
        if (expression.name == name)
            return &expression;
    return nullptr;
}

MatchRank RankOfExpression(const std::u16string& folded, const std::vector<std::u16string>& queryWords,
                           const Expression& expression)
{
    const std::u16string name = FoldForSearch(expression.name);
    std::vector<std::u16string> words = Words(name);
    const std::size_t keywordsFrom = words.size();
    for (std::u16string& keyword : Words(FoldForSearch(expression.keywords)))
        words.push_back(std::move(keyword));
    return RankOf(folded, queryWords, name, words, keywordsFrom);
}

} // namespace

Finder::Finder() = default;

const Expression* Finder::ExpressionOf(const FinderItem& item) const
{
    switch (item.kind) {
    case FinderItem::Kind::Cell: return nullptr;
    case FinderItem::Kind::ReadyExpression: return Named(ReadyExpressions(), item.name);
    case FinderItem::Kind::OwnExpression: return own_ ? Named(*own_, item.name) : nullptr;
    }
    return nullptr;
}

std::vector<FinderItem> Finder::Find(std::u16string_view query, const std::vector<FinderItem>& recent) const
{
    const std::vector<SymbolCell> recentCells = CellsOf(recent);
    const std::u16string folded = FoldForSearch(query);
    if (folded.empty()) {
        const std::vector<SymbolCell> named = symbols_.Find(query, recentCells);
        std::vector<FinderItem> result;
        for (const FinderItem& item : recent) {
            const bool exists = item.IsExpression()
                                    ? ExpressionOf(item) != nullptr
                                    : std::find(named.begin(), named.end(), item.cell) != named.end();
            if (exists && std::find(result.begin(), result.end(), item) == result.end())
                result.push_back(item);
        }
        return result;
    }

    // Rank, place in the recent list, kind (cells, hers, ready), order.
    using Key = std::tuple<int, std::size_t, int, std::size_t>;
    std::vector<std::pair<Key, FinderItem>> found;
    const auto recentPlace = [&](const FinderItem& item) {
        return static_cast<std::size_t>(std::find(recent.begin(), recent.end(), item) - recent.begin());
    };
    std::size_t order = 0;
    for (const auto& [rank, cell] : symbols_.Ranked(query, recentCells))
        found.push_back({{rank, recentPlace(cell), 0, order++}, cell});

    const std::vector<std::u16string> queryWords = Words(folded);
    const auto addExpressions = [&](const std::vector<Expression>& expressions, bool own) {
        for (std::size_t i = 0; i < expressions.size(); ++i) {
            const MatchRank rank = RankOfExpression(folded, queryWords, expressions[i]);
            if (rank == NoMatch)
                continue;
            FinderItem item = own ? FinderItem::Own(expressions[i].name) : FinderItem::Ready(expressions[i].name);
            found.push_back({{rank, recentPlace(item), own ? 1 : 2, i}, std::move(item)});
        }
    };
    if (own_)
        addExpressions(*own_, true);
    addExpressions(ReadyExpressions(), false);

    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<FinderItem> result;
    for (auto& [key, item] : found)
        result.push_back(std::move(item));
    return result;
}

} // namespace palette
