#pragma once

// The palette's controls by what they are and do. The handlers and the
// verbs a front end carries out name a control by its role, and by its
// index where several controls share one role (the cells, the strip cells
// and their frames, the panels' buttons and overlay pictures). The design
// names ("Command3", "Label1_17") belong to the design tables alone
// (Form1Layout.h), where every row carries its control's identity;
// ControlOfName (DesignTables.h) turns a design name into one.

#include "Panels.h"
#include "StripCells.h"

#include <compare>

namespace palette {

enum class Role {
    PanelButton,   // selects a panel; index: its Panel
    ExitButton,    // ends the program
    FocusTextBox,  // the covered text box that holds the keyboard focus
    PanelBox,      // the picture box of the base panel picture, holding the
                   // cells, the overlay pictures and the editing strip
    PanelOverlay,  // a panel's picture laid over the base panel; index: its
                   // Panel, never the base panel
    Cell,          // a palette cell; index: 0 ... kCellCount - 1
    CellFrame,     // the red frame a pointer move puts onto a cell
    StripPicture,  // the editing strip's picture
    StripCell,     // a hot spot of the strip; index: 0 ... kStripCellCount - 1
    StripFrame,    // a strip cell's red frame; index as the cell's
    CollapseIcon,  // collapses the window to its small view
    CollapsedView, // the picture box of the collapsed view
    ExpandIcon,    // in the collapsed view: expands the window again
    AboutLabel,    // "about the program": opens the about panel
    Logo,          // the logo lettering under it: opens it too
    AboutPanel,    // the about panel's picture box; a click closes it
    AboutLogo,     // pictures on the about panel; a click closes it
    AboutCredits,
};

// One control: its role, and its index among the controls of that role
// (0 for a role only one control plays).
struct ControlId {
    Role role;
    int index = 0;

    friend constexpr bool operator==(ControlId, ControlId) = default;
    friend constexpr auto operator<=>(ControlId, ControlId) = default;
};

// Whether the window has the control `control`: its index lies within its
// role's controls.
constexpr bool IsControl(ControlId control)
{
    const auto within = [&](int count) { return control.index >= 0 && control.index < count; };
    switch (control.role) {
    case Role::PanelButton: return within(kPanelCount);
    case Role::PanelOverlay: return within(kPanelCount) && kPanels[control.index].Overlay() != nullptr;
    case Role::Cell: return within(kCellCount);
    case Role::StripCell:
    case Role::StripFrame: return within(kStripCellCount);
    default: return control.index == 0;
    }
}

} // namespace palette
