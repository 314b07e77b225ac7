#include "DesignTables.h"

namespace palette {

std::optional<ControlId> ControlOfName(std::string_view name)
{
    std::optional<ControlId> found;
    ForEachDesignRow([&](const char*, const ControlDesign& design, const std::string& designName) {
        if (designName == name)
            found = design.id;
    });
    return found;
}

} // namespace palette
