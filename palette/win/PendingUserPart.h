#pragma once

namespace palette {

// When her part of a per-machine installation is recorded as not yet
// complete (common/win/UserPartRetry.h), starts the installed
// Glyphinstall.exe beside the palette to complete it, with no window, and
// returns at once. Does nothing otherwise.
void CompletePendingUserPart();

} // namespace palette
