#pragma once

// The design of the palette window: every control with its kind, position,
// size, visibility at creation and caption, in twips (1440 per inch) as the
// window was drawn. One pixel is 15 twips; every value here is a whole
// number of pixels, which the static_asserts at the end make sure of.
//
// Each container's controls are listed topmost first, as in every design
// table (common/DesignWalk.h); a front end creates them in reverse, so that
// later siblings lie above earlier ones.
//
// Control arrays: element i of the array `Label1` is the control named
// "Label1_i", e.g. "Label1_0" ... "Label1_55", "Shape2_3".
//
// Every row carries the control's identity, its role and index
// (ControlId.h): the handlers and the front ends' verbs speak in those; the
// design names stay here, where a front end builds the controls.

#include "ControlId.h"
#include "Panels.h"
#include "StripCells.h"
#include "Twips.h"

#include <span>
#include <string_view>

namespace palette {

using glyphboard::kTwipsPerPixel;
using glyphboard::TwipPoint;
using glyphboard::TwipRect;
using glyphboard::TwipSize;

enum class ControlKind {
    Button,           // push button with a caption
    TextBox,          // single-line text box
    PictureBox,       // picture box without border
    SunkenPictureBox, // picture box with the default sunken border
    Label,            // caption label with a flat single-line border
    Image,            // picture, shown at its natural size
    BorderedImage,    // picture inside a one-pixel single border
    Cell,             // transparent hot-spot (strip cell)
    GridCell,         // palette cell: a Cell created with a flat single-line
                      // border, which start-up removes
    Frame,            // red rectangle outline, takes no mouse input
    CellGrid,         // stands for the 56 palette cells, see kCellLefts
};

struct ControlDesign {
    const char* name;
    ControlId id;
    ControlKind kind;
    TwipRect rect;
    bool visible;
    const char* caption = nullptr; // UTF-8
};

// The window's client area on screen and its sizes. The front ends size
// client areas; the expanded client is as wide as the panel (1185 + 9420) and as high as
// the bottom of the strip (15 + 2100 + 525), which leaves strip cell 3 out of
// view. The collapsed client is what an 870 x 945 outer window keeps after a
// three-pixel frame and a 19-pixel title bar: Picture2 covers all of it.
inline constexpr TwipPoint kClientOrigin{1425, 330};
inline constexpr TwipSize kStoredClientSize{10710, 9690};
inline constexpr TwipSize kExpandedClientSize{10605, 2640};
inline constexpr TwipSize kCollapsedClientSize{780, 570};

// Where start-up moves the about panel (it is drawn out of the way).
inline constexpr TwipPoint kAboutPanelPlace{1170, 0};

// Where a panel button moves its overlay picture: exactly over the base
// panel picture of Picture1. The overlays are drawn parked below it.
inline constexpr TwipPoint kOverlayPlace{0, 0};

inline constexpr const char* kWindowCaption = "الإصدار الثالث لبرنامج Glyphboard";

// The font of the caption labels (Label3): Tahoma 8.25 pt, regular.
struct FontDesign {
    const char* face;
    int centiPoints;
    bool bold;
};
inline constexpr FontDesign kLabelFont{"Tahoma", 825, false};

// The palette cells are the control array Label1 (Label1_0 ... Label1_55);
// Shape1 is the red frame that a pointer move puts onto a cell.
inline constexpr const char* kCellArray = "Label1";
inline constexpr const char* kCellFrame = "Shape1";

// The panel button of a panel, at its place in the column of buttons.
constexpr ControlDesign PanelButton(Panel panel, TwipRect rect)
{
    return {kPanels[panel].button, {Role::PanelButton, panel}, ControlKind::Button, rect, true,
            kPanels[panel].caption};
}

// A panel's overlay picture where it is drawn, parked below the base panel.
constexpr ControlDesign PanelOverlay(Panel panel, TwipRect rect)
{
    return {kPanels[panel].owner, {Role::PanelOverlay, panel}, ControlKind::Image, rect, false};
}

constexpr ControlDesign StripCellControl(int index)
{
    const StripCellDesign& cell = kStripCells[index];
    return {cell.cell, {Role::StripCell, index}, ControlKind::Cell, cell.cellRect, true};
}

constexpr ControlDesign StripFrame(int index)
{
    const StripCellDesign& cell = kStripCells[index];
    return {cell.frame, {Role::StripFrame, index}, ControlKind::Frame, cell.frameRect, true};
}

// Controls placed directly on the window, topmost first. Windowed controls
// (picture boxes, buttons, the text box) lie above the label and the image.
inline constexpr ControlDesign kForm1Controls[] = {
    {"Picture2", {Role::CollapsedView}, ControlKind::SunkenPictureBox, {-15, -30, 1050, 615}, false},
    {"Picture3", {Role::AboutPanel}, ControlKind::SunkenPictureBox, {0, 5565, 9420, 2745}, false},
    PanelButton(PanelCalculus, {0, 1110, 1155, 360}),
    PanelButton(PanelGeometry, {0, 750, 1155, 360}),
    PanelButton(PanelLetters, {0, 390, 1155, 360}),
    PanelButton(PanelAlgebra, {0, 30, 1155, 360}),
    {"Command2", {Role::ExitButton}, ControlKind::Button, {0, 1785, 1155, 360}, true, "خروج"},
    {kBasePanelOwner, {Role::PanelBox}, ControlKind::PictureBox, {1185, 15, 9450, 9120}, true},
    {"Text1", {Role::FocusTextBox}, ControlKind::TextBox, {1455, 2565, 1215, 495}, true, "Text1"},
    {"Label3", {Role::AboutLabel}, ControlKind::Label, {15, 1500, 1125, 255}, true, "   حول البرنامج   "},
    {"Menu", {Role::Logo}, ControlKind::Image, {-15, 2130, 1155, 540}, true},
};

// Inside Picture2 (the collapsed view).
inline constexpr ControlDesign kPicture2Controls[] = {
    {"Image5", {Role::ExpandIcon}, ControlKind::Image, {60, 30, 690, 525}, true},
};

// Inside Picture3 (the about panel), topmost first.
inline constexpr ControlDesign kPicture3Controls[] = {
    {"Image7", {Role::AboutLogo}, ControlKind::BorderedImage, {45, 30, 3720, 2640}, true},
    {"Image8", {Role::AboutCredits}, ControlKind::Image, {3780, 30, 5550, 2580}, true},
};

// Inside Picture1, topmost first: cells above the overlay pictures, frames
// above the strip picture, the collapse icon above the strip.
inline constexpr ControlDesign kPicture1Controls[] = {
    StripFrame(5),
    StripFrame(4),
    StripCellControl(5),
    StripCellControl(4),
    StripFrame(3),
    {"Image6", {Role::CollapseIcon}, ControlKind::Image, {0, kStripTop, 690, 525}, true},
    StripCellControl(3),
    {kCellArray, {Role::Cell}, ControlKind::CellGrid, {0, 0, 540, 420}, true}, // Label1_55 topmost ... Label1_0
    {kCellFrame, {Role::CellFrame}, ControlKind::Frame, {8745, 2865, 540, 420}, true},
    PanelOverlay(PanelGeometry, {135, 5205, 9420, 2085}),
    PanelOverlay(PanelLetters, {90, 3030, 9420, 2085}),
    StripCellControl(0),
    StripFrame(0),
    StripCellControl(2),
    StripCellControl(1),
    StripFrame(1),
    StripFrame(2),
    {"Image4", {Role::StripPicture}, ControlKind::Image, {0, kStripTop, 9420, 525}, true},
    PanelOverlay(PanelCalculus, {165, 7350, 9420, 2085}),
};

// The palette cells Label1_0 to Label1_55: cell i lies in row i / 14 and
// column i % 14 of the grid (kGridRows, kGridColumns in Panels.h). Every
// cell is 540 x 420.
inline constexpr TwipSize kCellSize{540, 420};
inline constexpr int kCellRowTops[kGridRows] = {30, 570, 1080, 1605};
inline constexpr int kCellLefts[kGridRows][kGridColumns] = {
    {75, 735, 1410, 2070, 2760, 3435, 4110, 4800, 5445, 6120, 6795, 7470, 8130, 8805},
    {75, 735, 1410, 2070, 2760, 3435, 4110, 4800, 5445, 6120, 6795, 7470, 8130, 8805},
    {60, 735, 1395, 2055, 2745, 3420, 4095, 4785, 5430, 6105, 6780, 7455, 8115, 8805},
    {60, 720, 1395, 2055, 2745, 3420, 4110, 4800, 5445, 6120, 6795, 7470, 8130, 8805},
};
// Cells 0 and 13, at the ends of the top row, sit one pixel lower.
inline constexpr int kCornerCellTop = 45;

constexpr TwipRect CellRect(int index)
{
    const int row = index / kGridColumns;
    const int column = index % kGridColumns;
    const bool corner = index == 0 || index == kGridColumns - 1;
    return {kCellLefts[row][column], corner ? kCornerCellTop : kCellRowTops[row], kCellSize.width,
            kCellSize.height};
}

// ---------------------------------------------------------------------------

constexpr bool IsWholePixels(TwipRect r)
{
    return r.left % kTwipsPerPixel == 0 && r.top % kTwipsPerPixel == 0 && r.width % kTwipsPerPixel == 0
           && r.height % kTwipsPerPixel == 0;
}

template <auto& Table>
constexpr bool AllWholePixels()
{
    for (const ControlDesign& control : Table)
        if (!IsWholePixels(control.rect))
            return false;
    return true;
}

constexpr bool GridWholePixels()
{
    for (int i = 0; i < kGridRows * kGridColumns; ++i)
        if (!IsWholePixels(CellRect(i)))
            return false;
    return true;
}

// Every strip cell and frame, and every panel button and overlay, is a row
// of the design tables.
template <auto& Table>
constexpr int CountNamed(std::string_view name)
{
    int count = 0;
    for (const ControlDesign& control : Table)
        count += name == control.name;
    return count;
}

constexpr bool ModelRowsArePlaced()
{
    for (const StripCellDesign& cell : kStripCells)
        if (CountNamed<kPicture1Controls>(cell.cell) != 1 || CountNamed<kPicture1Controls>(cell.frame) != 1)
            return false;
    for (const PanelDesign& panel : kPanels) {
        if (CountNamed<kForm1Controls>(panel.button) != 1)
            return false;
        if (panel.Overlay() && CountNamed<kPicture1Controls>(panel.Overlay()) != 1)
            return false;
    }
    return true;
}

static_assert(AllWholePixels<kForm1Controls>() && AllWholePixels<kPicture1Controls>()
              && AllWholePixels<kPicture2Controls>() && AllWholePixels<kPicture3Controls>() && GridWholePixels());
static_assert(ModelRowsArePlaced());

// Every row is a control the window has, and no two rows are the same
// control (the cell grid's row stands for all cells).
constexpr bool IdentitiesAreDistinct()
{
    const std::span<const ControlDesign> tables[] = {kForm1Controls, kPicture1Controls, kPicture2Controls,
                                                     kPicture3Controls};
    for (std::span<const ControlDesign> table : tables) {
        for (const ControlDesign& control : table) {
            if (!IsControl(control.id))
                return false;
            int same = 0;
            for (std::span<const ControlDesign> other : tables)
                for (const ControlDesign& row : other)
                    same += row.id.role == control.id.role && row.id.index == control.id.index;
            if (same != 1)
                return false;
        }
    }
    return true;
}

static_assert(IdentitiesAreDistinct());

} // namespace palette
