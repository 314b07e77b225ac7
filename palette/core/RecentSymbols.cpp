#include "RecentSymbols.h"

#include "Panels.h"
#include "ReadyExpressions.h"
#include "SymbolCatalogue.h"
#include "Utf8.h"

#include <algorithm>
#include <charconv>

namespace palette {
namespace {

using glyphboard::FromUtf8;
using glyphboard::ToUtf8;

constexpr std::string_view kHeader = "glyphboard recent symbols 1";
constexpr std::string_view kReadyPrefix = "ready ";
constexpr std::string_view kOwnPrefix = "own ";

bool IsNamed(SymbolCell cell)
{
    const std::u16string_view name = SymbolCatalogue(cell.panel, cell.index).name;
    return name.find_first_not_of(u' ') != std::u16string_view::npos;
}

bool IsKnownReady(std::u16string_view name)
{
    for (const Expression& expression : ReadyExpressions())
        if (expression.name == name)
            return true;
    return false;
}

// Whether the list may hold `item`: a named cell within the panels, a ready
// expression the palette has, an expression of hers with a name.
bool IsListable(const FinderItem& item)
{
    switch (item.kind) {
    case FinderItem::Kind::Cell:
        return item.cell.panel >= 0 && item.cell.panel < kPanelCount && item.cell.index >= 0
               && item.cell.index < kCellCount && IsNamed(item.cell);
    case FinderItem::Kind::ReadyExpression: return IsKnownReady(item.name);
    case FinderItem::Kind::OwnExpression:
        return !item.name.empty() && item.name.find(u'\n') == std::u16string::npos;
    }
    return false;
}

std::optional<SymbolCell> ParseCell(std::string_view line)
{
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const std::string_view panelName = line.substr(0, space);
    const std::string_view digits = line.substr(space + 1);
    // The stored list names a panel as the catalogue does (kPanels' names).
    const auto panel = std::find_if(std::begin(kPanels), std::end(kPanels),
                                    [&](const PanelDesign& known) { return known.name == panelName; });
    int index = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (panel == std::end(kPanels) || digits.empty() || error != std::errc() || end != digits.data() + digits.size()
        || index < 0 || index >= kCellCount)
        return std::nullopt;
    return SymbolCell{panel->panel, index};
}

// An item from its stored line; nothing for a damaged line.
std::optional<FinderItem> ParseItem(std::string_view line)
{
    for (const auto& [prefix, ready] : {std::pair{kReadyPrefix, true}, std::pair{kOwnPrefix, false}}) {
        if (!line.starts_with(prefix))
            continue;
        std::optional<std::u16string> name = FromUtf8(line.substr(prefix.size()));
        if (!name)
            return std::nullopt;
        return ready ? FinderItem::Ready(std::move(*name)) : FinderItem::Own(std::move(*name));
    }
    const std::optional<SymbolCell> cell = ParseCell(line);
    return cell ? std::optional<FinderItem>(*cell) : std::nullopt;
}

} // namespace

std::vector<FinderItem> WithUse(std::vector<FinderItem> recent, const FinderItem& used)
{
    if (!IsListable(used))
        return recent;
    recent.erase(std::remove(recent.begin(), recent.end(), used), recent.end());
    recent.insert(recent.begin(), used);
    if (recent.size() > kRecentCount)
        recent.resize(kRecentCount);
    return recent;
}

std::string FormatRecent(const std::vector<FinderItem>& recent)
{
    std::string text(kHeader);
    text += '\n';
    for (const FinderItem& item : recent) {
        switch (item.kind) {
        case FinderItem::Kind::Cell:
            text += std::string(DesignOf(item.cell.panel).name) + ' ' + std::to_string(item.cell.index);
            break;
        case FinderItem::Kind::ReadyExpression: text += std::string(kReadyPrefix) + ToUtf8(item.name); break;
        case FinderItem::Kind::OwnExpression: text += std::string(kOwnPrefix) + ToUtf8(item.name); break;
        }
        text += '\n';
    }
    return text;
}

std::vector<FinderItem> ParseRecent(std::string_view text)
{
    std::vector<FinderItem> recent;
    bool headerSeen = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return {}; // the last line was cut short
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!headerSeen) {
            if (line != kHeader)
                return {};
            headerSeen = true;
            continue;
        }
        const std::optional<FinderItem> item = ParseItem(line);
        if (!item || !IsListable(*item) || std::find(recent.begin(), recent.end(), *item) != recent.end()
            || recent.size() == kRecentCount)
            return {};
        recent.push_back(*item);
    }
    return recent;
}

std::vector<FinderItem> LoadRecent(const RecentStore& store)
{
    const std::optional<std::string> text = store.Read();
    return text ? ParseRecent(*text) : std::vector<FinderItem>{};
}

std::vector<SymbolCell> CellsOf(const std::vector<FinderItem>& recent)
{
    std::vector<SymbolCell> cells;
    for (const FinderItem& item : recent)
        if (!item.IsExpression())
            cells.push_back(item.cell);
    return cells;
}

void RememberUse(RecentStore& store, const FinderItem& used)
{
    // A list that could not be written is only a convenience lost; the
    // symbol has been typed, so nothing is reported.
    store.Write(FormatRecent(WithUse(LoadRecent(store), used)));
}

} // namespace palette
