#pragma once

// The moves and deletions the system carries out at its next start.

#include <functional>
#include <string>
#include <vector>

namespace installer::win {

// A move waiting for the next start, as plain paths: the destination is
// empty for a deletion.
struct PendingMove {
    std::wstring source;
    std::wstring destination;
};

// The moves waiting for the next start, in the order the system will
// carry them out.
std::vector<PendingMove> PendingMoves();

// Takes out of the list of moves waiting for the next start every one for
// which `drop` returns true, given its source and its destination as plain
// paths (the destination empty for a deletion); the others stay in their
// order. True when one was taken out. Only an administrator may change
// the list; for anyone else nothing is taken out.
bool DropPendingMoves(const std::function<bool(const std::wstring& source, const std::wstring& destination)>& drop);

} // namespace installer::win
