#pragma once

#include "ControlId.h"
#include "DesignWalk.h"
#include "Form1Layout.h"

#include <optional>
#include <string>
#include <string_view>

namespace palette {

// The design tables of each container of the window, in the order a front
// end builds them: the window's own controls first, as the picture boxes
// must exist before their children.
using ContainerDesign = glyphboard::ContainerDesign<ControlDesign>;

inline constexpr ContainerDesign kContainers[] = {
    {nullptr, kForm1Controls},
    {"Picture1", kPicture1Controls},
    {"Picture2", kPicture2Controls},
    {"Picture3", kPicture3Controls},
};

// The design name of element `index` of the control array `array`:
// "Label1_7".
inline std::string ElementName(std::string_view array, int index)
{
    return std::string(array) + '_' + std::to_string(index);
}

// Calls visit(container, design, name) for every control of the window, with
// the container's design name, bottom first within each container. The cell
// grid comes as its 56 cells, each a GridCell at its place with its index.
template <typename Visit>
void ForEachDesignRow(Visit&& visit)
{
    glyphboard::ForEachControlBottomFirst<ControlDesign>(
        kContainers, [&](const char* container, const ControlDesign& design) {
            if (design.kind != ControlKind::CellGrid) {
                visit(container, design, std::string(design.name));
                return;
            }
            for (int i = 0; i < kCellCount; ++i) {
                ControlDesign cell = design;
                cell.kind = ControlKind::GridCell;
                cell.rect = CellRect(i);
                cell.id.index = i;
                visit(container, cell, ElementName(design.name, i));
            }
        });
}

// The control of the design name `name` ("Command3", "Label1_17"); nothing
// for a name the design lacks.
std::optional<ControlId> ControlOfName(std::string_view name);

// Calls create(container, design, name) for every control of the window,
// bottom first within each container: `container` is the control that holds
// it (nullptr for the window itself), `design.id` the control itself and
// `name` its design name. The cells come Label1_0 ... Label1_55, Label1_55
// last and so topmost.
template <typename Create>
void ForEachControlBottomFirst(Create&& create)
{
    ForEachDesignRow([&](const char* container, const ControlDesign& design, const std::string& name) {
        const std::optional<ControlId> holder = container ? ControlOfName(container) : std::nullopt;
        create(holder ? &*holder : nullptr, design, name);
    });
}

} // namespace palette
