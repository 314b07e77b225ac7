#include "RecentSymbols.h"

#include "SymbolCatalogue.h"

#include <algorithm>
#include <charconv>

namespace palette {
namespace {

constexpr std::string_view kHeader = "glyphboard recent symbols 1";

// The panels by the names the stored list uses, the catalogue's own.
struct PanelName {
    Panel panel;
    std::string_view name;
};
constexpr PanelName kPanelNames[] = {
    {PanelAlgebra, "Algebra"},
    {PanelLetters, "Letters"},
    {PanelGeometry, "Geometry"},
    {PanelCalculus, "Calculus"},
};

bool IsNamed(SymbolCell cell)
{
    const std::u16string_view name = SymbolCatalogue(cell.panel, cell.index).name;
    return name.find_first_not_of(u' ') != std::u16string_view::npos;
}

std::optional<SymbolCell> ParseCell(std::string_view line)
{
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const std::string_view panelName = line.substr(0, space);
    const std::string_view digits = line.substr(space + 1);
    const auto panel = std::find_if(std::begin(kPanelNames), std::end(kPanelNames),
                                    [&](const PanelName& known) { return known.name == panelName; });
    int index = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (panel == std::end(kPanelNames) || digits.empty() || error != std::errc()
        || end != digits.data() + digits.size() || index < 0 || index >= kCellCount)
        return std::nullopt;
    return SymbolCell{panel->panel, index};
}

} // namespace

std::vector<SymbolCell> WithUse(std::vector<SymbolCell> recent, SymbolCell used)
{
    if (used.panel < 0 || used.panel >= kPanelCount || used.index < 0 || used.index >= kCellCount || !IsNamed(used))
        return recent;
    recent.erase(std::remove(recent.begin(), recent.end(), used), recent.end());
    recent.insert(recent.begin(), used);
    if (recent.size() > kRecentCount)
        recent.resize(kRecentCount);
    return recent;
}

std::string FormatRecent(const std::vector<SymbolCell>& recent)
{
    std::string text(kHeader);
    text += '\n';
    for (SymbolCell cell : recent) {
        for (const PanelName& known : kPanelNames)
            if (known.panel == cell.panel)
                text += known.name;
        text += ' ' + std::to_string(cell.index) + '\n';
    }
    return text;
}

std::vector<SymbolCell> ParseRecent(std::string_view text)
{
    std::vector<SymbolCell> recent;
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
        const std::optional<SymbolCell> cell = ParseCell(line);
        if (!cell || !IsNamed(*cell) || std::find(recent.begin(), recent.end(), *cell) != recent.end()
            || recent.size() == kRecentCount)
            return {};
        recent.push_back(*cell);
    }
    return recent;
}

std::vector<SymbolCell> LoadRecent(const RecentStore& store)
{
    const std::optional<std::string> text = store.Read();
    return text ? ParseRecent(*text) : std::vector<SymbolCell>{};
}

void RememberUse(RecentStore& store, SymbolCell used)
{
    // A list that could not be written is only a convenience lost; the
    // symbol has been typed, so nothing is reported.
    store.Write(FormatRecent(WithUse(LoadRecent(store), used)));
}

} // namespace palette
