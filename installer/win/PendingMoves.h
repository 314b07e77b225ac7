#pragma once

// The moves and deletions the system carries out at its next start.

#include <functional>
#include <string>

namespace installer::win {

// Takes out of the list of moves waiting for the next start every one for
// which `drop` returns true, given its source and its destination as plain
// paths (the destination empty for a deletion); the others stay in their
// order. True when one was taken out. Only an administrator may change
// the list; for anyone else nothing is taken out.
bool DropPendingMoves(const std::function<bool(const std::wstring& source, const std::wstring& destination)>& drop);

} // namespace installer::win
