#pragma once

#include "RecentSymbols.h"

namespace palette {

// The recent list in the user's settings: the value "RecentSymbols" of
// HKCU\Software\Glyphboard, the only thing the palette writes.
class RegistryRecentStore final : public RecentStore {
public:
    std::optional<std::string> Read() const override;
    // One RegSetValueExW call replaces the whole value, so a reader sees the
    // old list or the new one, never half of either.
    bool Write(std::string_view text) override;
};

} // namespace palette
