#pragma once

// The symbol panels, one row each: everything that tells one panel from
// another. The rows are data, palette/panels.tsv, turned into kPanels by
// palette/generate_tables.py when the build is configured. The window's
// layout, the handlers, the picture generator, the placeholders, the
// finders and the end-to-end test under wine take the panels from kPanels;
// the catalogue reader, the build's picture list and the guide read the
// table itself.
//
// Adding a panel means a row in palette/panels.tsv (and its value in
// `Panel`, named Panel<name>), its picture in palette/pictures.tsv, its rows
// in palette/catalogue.tsv, its face table in
// tools/picturegen/Faces<Name>.cpp and its rows in fonts/glyph-table.tsv.

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace palette {

// The symbol panels, in the order of kPanels (the rows of panels.tsv).
// Which one is current is read from the window's overlay pictures
// (PaletteLogic::CurrentPanel), never stored.
enum Panel { PanelAlgebra, PanelLetters, PanelGeometry, PanelCalculus };

// The panel pictures' grid of cells: 4 rows of 14.
inline constexpr int kGridColumns = 14;
inline constexpr int kGridRows = 4;
inline constexpr int kCellCount = kGridRows * kGridColumns;

// The control whose own picture is the base panel; the other panels are
// overlay pictures laid over it.
inline constexpr const char* kBasePanelOwner = "Picture1";

// One panel. `colours` gives each cell's colour in the panel picture, rows
// top first, columns left first: W white, G green, B blue, Y yellow.
struct PanelDesign {
    Panel panel;
    const char* name;    // the panel column of palette/catalogue.tsv
    const char* button;  // the button that selects it
    const char* owner;   // the control that shows its picture
    const char* caption; // the button's caption, UTF-8
    std::array<std::string_view, kGridRows> colours;
    std::uint32_t placeholderTint; // 0xRRGGBB, shown while the picture is missing

    // The overlay picture that shows the panel over the base panel; none
    // for the base panel itself.
    constexpr const char* Overlay() const { return std::string_view(owner) == kBasePanelOwner ? nullptr : owner; }
};

// The rows of palette/panels.tsv, in its order; CurrentPanel tests the
// overlays in this order.
#include "PanelTable.inc"

inline constexpr int kPanelCount = static_cast<int>(std::size(kPanels));

// ---------------------------------------------------------------------------

constexpr bool PanelsAreWellFormed()
{
    int bases = 0;
    for (int i = 0; i < kPanelCount; ++i) {
        const PanelDesign& panel = kPanels[i];
        if (panel.panel != i)
            return false;
        bases += panel.Overlay() == nullptr;
        for (std::string_view row : panel.colours) {
            if (row.size() != kGridColumns)
                return false;
            for (char key : row)
                if (key != 'W' && key != 'G' && key != 'B' && key != 'Y')
                    return false;
        }
    }
    return bases == 1 && kPanels[0].Overlay() == nullptr;
}

// Rows in the order of `Panel`, the base panel first, every colour map
// complete.
static_assert(PanelsAreWellFormed());

// The row of `panel`: the rows stand in the order of `Panel`.
constexpr const PanelDesign& DesignOf(Panel panel)
{
    return kPanels[panel];
}

} // namespace palette
