#pragma once

#include "FinderItem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace palette {

// The symbols and expressions typed last, by a click on a cell or through
// the finder, most recent first.
inline constexpr std::size_t kRecentCount = 14;

// The list with `used` moved (or added) to the front, at most kRecentCount
// long. A cell without a name, an unknown ready expression or an
// expression without a name is never listed, so it leaves the list as it is.
std::vector<FinderItem> WithUse(std::vector<FinderItem> recent, const FinderItem& used);

// The stored form: a first line naming the format, then one line per item,
// each ending in a line feed: a cell as "Calculus 4", an expression as
// "ready " or "own " and its name in UTF-8.
std::string FormatRecent(const std::vector<FinderItem>& recent);

// The list stored in `text`. Anything damaged (another first line, an
// unknown panel, an index out of range, a cell without a name, an unknown
// ready expression, an item listed twice, more than kRecentCount items, a
// last line cut short) gives an empty list: the next use then writes the
// file anew. The teacher's own expressions are listed by name whether or
// not she still has them; the finder leaves out those she has not.
std::vector<FinderItem> ParseRecent(std::string_view text);

// Where the list is kept: a file on Linux, a registry value on Windows. The
// front end gives the logic one; it reads the whole stored text and replaces
// it whole, so a reader never sees half a list.
class RecentStore {
public:
    virtual ~RecentStore() = default;

    // The stored text; nothing when there is none or it cannot be read.
    virtual std::optional<std::string> Read() const = 0;
    // Replaces the stored text whole; false when it could not.
    virtual bool Write(std::string_view text) = 0;
};

// The stored list; empty when nothing usable is stored.
std::vector<FinderItem> LoadRecent(const RecentStore& store);
// Records that `used` was typed, in front of the stored list.
void RememberUse(RecentStore& store, const FinderItem& used);

// The cells of a recent list, in its order.
std::vector<SymbolCell> CellsOf(const std::vector<FinderItem>& recent);

} // namespace palette
