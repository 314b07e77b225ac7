#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace palette {

// How well a folded query matches a folded name and its keywords, best
// first: the query is the whole name or a whole keyword, every query word
// begins a word, a query word lies inside a word; or no match at all.
enum MatchRank { Whole, WordStart, InsideWord, NoMatch };

// The words of a folded text, split at single spaces.
std::vector<std::u16string> Words(const std::u16string& folded);

// The rank of `folded` (split into `queryWords`) against an entry whose
// folded name is `name` and whose `words` are the words of its name, then
// from `keywordsFrom` on its keywords.
MatchRank RankOf(const std::u16string& folded, const std::vector<std::u16string>& queryWords,
                 const std::u16string& name, const std::vector<std::u16string>& words, std::size_t keywordsFrom);

} // namespace palette
