#pragma once

#include "SymbolCell.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace palette {

// The symbols typed last, by a click on a cell or through the finder, most
// recent first: the one thing the palette keeps between runs.
inline constexpr std::size_t kRecentCount = 14;

// The list with `used` moved (or added) to the front, at most kRecentCount
// long. A cell without a name is never listed, so it leaves the list as
// it is.
std::vector<SymbolCell> WithUse(std::vector<SymbolCell> recent, SymbolCell used);

// The stored form: a first line naming the format, then one line per cell,
// "Calculus 4", each ending in a line feed.
std::string FormatRecent(const std::vector<SymbolCell>& recent);

// The list stored in `text`. Anything damaged (another first line, an
// unknown panel, an index out of range, a cell without a name or listed
// twice, more than kRecentCount cells, a last line cut short) gives an empty
// list: the next use then writes the file anew.
std::vector<SymbolCell> ParseRecent(std::string_view text);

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
std::vector<SymbolCell> LoadRecent(const RecentStore& store);
// Records that `used` was typed, in front of the stored list.
void RememberUse(RecentStore& store, SymbolCell used);

} // namespace palette
