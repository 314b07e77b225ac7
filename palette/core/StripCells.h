#pragma once

// The editing strip under the panel, one row per strip cell: everything
// about a cell in one place. The rows are data, palette/strip-cells.tsv,
// turned into kStripCells by palette/generate_tables.py when the build is
// configured. The window's layout, the handlers, the strip picture and its
// placeholder, and the end-to-end test's click table take the cells from
// kStripCells; the math font build and the guide read the table itself.
// The strip does not depend on the current panel.

#include "TextFont.h"
#include "Twips.h"

#include <iterator>
#include <string_view>

namespace palette {

// The strip cells are the control array Label2 (Label2_0 ... Label2_5),
// transparent hot spots over the strip picture; each has a red frame in
// the array Shape2 that a pointer move shows.
inline constexpr const char* kStripCellArray = "Label2";
inline constexpr const char* kStripFrameArray = "Shape2";

// The strip picture's top inside Picture1, in twips.
inline constexpr int kStripTop = 2100;

// What a click on a strip cell does: the font set before typing, the text
// typed, whether the character before the insertion point is deleted
// first, whether the default beep sounds before anything else, and the
// words of the cell's face, which name the edit in the word processor's
// undo list.
struct StripCell {
    std::u16string_view font;
    std::u16string_view text;
    bool deleteFirst;
    bool beepFirst;
    std::u16string_view undoTitle;
};

// One strip cell: its control and its frame, placed in Picture1 (twips),
// the field of the strip picture it covers, between two of the picture's
// vertical lines (twips from the picture's left edge), and its behaviour.
struct StripCellDesign {
    const char* cell;  // Label2_i
    const char* frame; // Shape2_i
    glyphboard::TwipRect cellRect;
    glyphboard::TwipRect frameRect;
    int fieldLeft;
    int fieldRight;
    StripCell behaviour;
};

// The rows of palette/strip-cells.tsv, in its order; cells that set the
// text font name glyphboard::kTextFontFamily.
#include "StripCellTable.inc"

inline constexpr int kStripCellCount = static_cast<int>(std::size(kStripCells));

// The cell whose frame outlines the collapse icon.
inline constexpr int kCollapseIconFrame = 3;

// ---------------------------------------------------------------------------

// Whether `name` is element `index` of the control array `array`
// ("Label2_3" of "Label2").
constexpr bool IsElement(std::string_view name, std::string_view array, int index)
{
    if (name.size() <= array.size() + 1 || name.substr(0, array.size()) != array || name[array.size()] != '_')
        return false;
    int value = 0;
    for (char digit : name.substr(array.size() + 1)) {
        if (digit < '0' || digit > '9')
            return false;
        value = value * 10 + (digit - '0');
    }
    return value == index;
}

constexpr bool StripCellsAreWellFormed()
{
    for (int i = 0; i < kStripCellCount; ++i) {
        const StripCellDesign& cell = kStripCells[i];
        if (!IsElement(cell.cell, kStripCellArray, i) || !IsElement(cell.frame, kStripFrameArray, i)
            || cell.fieldLeft >= cell.fieldRight)
            return false;
    }
    return true;
}

// Row i is Label2_i with its frame Shape2_i.
static_assert(StripCellsAreWellFormed());

} // namespace palette
