// The grid shared by the panel pictures, the cell colours and each panel's
// face table. The panels themselves, with their colour maps, are the rows
// of palette::kPanels.
#pragma once

#include <QColor>
#include <array>
#include <string_view>

#include "Face.h"
#include "Panels.h"
#include "PictureDesigns.h"

namespace picturegen {

inline constexpr int kPanelWidth = palette::kPanelPictureWidth;
inline constexpr int kPanelHeight = palette::kPanelPictureHeight;
inline constexpr int kColumns = palette::kGridColumns;
inline constexpr int kRows = palette::kGridRows;

// Grid lines, one pixel wide; the first and last of each list are the frame.
inline constexpr std::array<int, kColumns + 1> kGridX{0,   45,  90,  135, 179, 224, 269, 314,
                                                      359, 404, 448, 493, 538, 583, 627};
inline constexpr std::array<int, kRows + 1> kGridY{0, 34, 69, 104, 138};

// A cell colour with the shades of the lines drawn in it: about 24 % of its
// brightness for inner lines, about 12.5 % for the outer frame.
struct CellColour {
    char key;
    QRgb fill;
    QRgb innerLine;
    QRgb frame;
};

inline constexpr std::array<CellColour, 4> kCellColours{{
    {'W', 0xFFFFFF, 0x3C3C3C, 0x202020}, // white
    {'G', 0xCCFFCC, 0x303C30, 0x1A201A}, // green
    {'B', 0x99CCFF, 0x24303C, 0x131A20}, // blue
    {'Y', 0xFFFF99, 0x3C3C24, 0x202013}, // yellow
}};

const CellColour& CellColourFor(char key);

// Each panel's face table, in the order of palette::Panel: the faces the
// panel picture draws in its cells (Faces<Name>.cpp).
inline constexpr FaceTable (*kFaceTables[])() = {AlgebraFaces, LettersFaces, GeometryFaces, CalculusFaces};
static_assert(std::size(kFaceTables) == palette::kPanelCount, "one face table per row of palette::kPanels");

} // namespace picturegen
