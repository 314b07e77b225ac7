#include "FinderMatch.h"

#include <algorithm>

namespace palette {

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

MatchRank RankOf(const std::u16string& folded, const std::vector<std::u16string>& queryWords,
                 const std::u16string& name, const std::vector<std::u16string>& words, std::size_t keywordsFrom)
{
    const bool wholeKeyword =
        std::find(words.begin() + static_cast<std::ptrdiff_t>(keywordsFrom), words.end(), folded) != words.end();
    if (folded == name || wholeKeyword)
        return Whole;
    MatchRank rank = WordStart;
    for (const std::u16string& queryWord : queryWords) {
        MatchRank wordRank = NoMatch;
        for (const std::u16string& word : words) {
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
    return rank;
}

} // namespace palette
