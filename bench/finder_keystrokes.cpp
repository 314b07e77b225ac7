// The finder's time per keystroke: 1,000 queries over the catalogue, each
// one more typed character of a symbol's name or keyword, as a teacher
// types them, with a full recent list to break ties.
//
// Usage: finder_keystrokes [rounds]   (20 by default)
// Prints the median, 95th percentile and worst time of one query, and the
// mean over a round.

#include "SymbolCatalogue.h"
#include "SymbolFinder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace palette;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kQueries = 1000;

// Every prefix of every name and keyword, panel by panel, until there are
// kQueries of them.
std::vector<std::u16string> Keystrokes()
{
    std::vector<std::u16string> queries;
    while (queries.size() < kQueries) {
        for (const PanelDesign& panel : kPanels) {
            for (int index = 0; index < kCellCount && queries.size() < kQueries; ++index) {
                const CatalogueEntry& entry = SymbolCatalogue(panel.panel, index);
                for (std::u16string_view typed : {entry.name, entry.keywords})
                    for (std::size_t length = 1; length <= typed.size() && queries.size() < kQueries; ++length)
                        queries.emplace_back(typed.substr(0, length));
            }
        }
    }
    return queries;
}

double Microseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::micro>(duration).count();
}

} // namespace

int main(int argc, char* argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const std::vector<std::u16string> queries = Keystrokes();
    std::vector<SymbolCell> recent;
    for (int index = 0; index < 14; ++index)
        recent.push_back({PanelCalculus, 55 - index});

    const SymbolFinder finder;
    std::vector<double> times;
    std::size_t found = 0;
    double roundTotal = 0;
    for (int round = 0; round < rounds; ++round) {
        const Clock::time_point roundStart = Clock::now();
        for (const std::u16string& query : queries) {
            const Clock::time_point start = Clock::now();
            found += finder.Find(query, recent).size();
            times.push_back(Microseconds(Clock::now() - start));
        }
        roundTotal += Microseconds(Clock::now() - roundStart);
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) { return times[static_cast<std::size_t>(share * (times.size() - 1))]; };
    std::printf("%zu queries x %d rounds, %zu results in all\n", queries.size(), rounds, found);
    std::printf("per keystroke: median %.1f us, p95 %.1f us, worst %.1f us, mean %.1f us\n", at(0.5), at(0.95),
                times.back(), roundTotal / rounds / static_cast<double>(queries.size()));
    return 0;
}
