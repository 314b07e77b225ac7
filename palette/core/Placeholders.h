#pragma once

// What a front end draws in place of a picture missing from its resources,
// so that both windows show the same: a box of the picture's exact size,
// filled with a tint and outlined in grey; inside it one box per cell for a
// panel picture, one per strip cell for the strip picture, and the two
// diagonals for any other picture.

#include "Form1Layout.h"
#include "PictureDesigns.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace palette {

inline constexpr std::uint32_t kPlaceholderOutline = 0x808080;

struct PlaceholderDesign {
    std::uint32_t tint; // 0xRRGGBB
    // Boxes within the picture, in twips; none means the diagonals.
    std::vector<TwipRect> boxes;
};

inline PlaceholderDesign PlaceholderFor(const char* owner)
{
    for (const PanelDesign& panel : kPanels) {
        if (std::strcmp(owner, panel.owner) != 0)
            continue;
        // Each panel its own tint, so that switching panels shows, and a
        // box where the real picture draws each cell's symbol.
        PlaceholderDesign design{panel.placeholderTint, {}};
        for (int i = 0; i < kCellCount; ++i)
            design.boxes.push_back(CellRect(i));
        return design;
    }
    PlaceholderDesign design{kPlainPlaceholderTint, {}};
    if (std::strcmp(owner, "Image4") == 0) {
        for (const StripCellDesign& cell : kStripCells) {
            TwipRect box = cell.cellRect;
            box.top -= kStripTop;
            design.boxes.push_back(box);
        }
    }
    return design;
}

} // namespace palette
