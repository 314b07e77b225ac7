#pragma once

#include <chrono>

namespace doclink {

// How long a click waits for the word processor before it is called off
// and the palette shows its failure box, on every platform. The call goes
// on off the window's thread; should the word processor carry it out
// later, the link takes the click back.
inline constexpr std::chrono::milliseconds kClickTimeLimit{10000};

} // namespace doclink
