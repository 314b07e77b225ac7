// The handlers of the palette window. Each sets exactly the control
// properties it is responsible for, in a fixed order, and nothing else.

#include "PaletteLogic.h"

#include "DocumentLink.h"
#include "FailureReasons.h"
#include "RecentSymbols.h"
#include "StripCells.h"

#include <optional>
#include <string>

namespace palette {
namespace {

// The overlay picture of `panel`, which has one.
constexpr ControlId OverlayOf(const PanelDesign& panel)
{
    return {Role::PanelOverlay, panel.panel};
}

} // namespace

PaletteLogic::PaletteLogic(PaletteControls& controls, doclink::DocumentLink& link, RecentStore* recent)
    : controls_(controls), link_(link), recent_(recent)
{
}

void PaletteLogic::Load()
{
    controls_.Move({Role::AboutPanel}, kAboutPanelPlace);
    controls_.MakeTopmost();
    controls_.ShowWindow();
    for (int i = 0; i < kCellCount; ++i)
        controls_.RemoveBorder({Role::Cell, i});
    controls_.SetClientSize(kExpandedClientSize);
}

void PaletteLogic::OnClick(ControlId control)
{
    if (!IsControl(control))
        return;
    switch (control.role) {
    case Role::Cell: return CellClick(control.index);
    case Role::StripCell: return StripClick(control.index);
    case Role::PanelButton: return SelectPanel(kPanels[control.index]);
    case Role::ExitButton: return controls_.CloseWindow();
    case Role::CollapseIcon: return Collapse();
    case Role::ExpandIcon: return Expand();
    case Role::AboutLabel:
    case Role::Logo: return OpenAbout();
    case Role::AboutPanel:
    case Role::AboutLogo:
    case Role::AboutCredits: return CloseAbout();
    default: return;
    }
}

void PaletteLogic::OnMouseMove(ControlId control)
{
    if (!IsControl(control))
        return;
    switch (control.role) {
    case Role::Cell: return CellMouseMove(control.index);
    case Role::StripCell: return StripMouseMove(control.index);
    case Role::PanelBox:
    case Role::StripPicture: return HideStripFrames();
    case Role::CollapseIcon: return ShowCollapseIconFrame();
    default: return;
    }
}

Panel PaletteLogic::CurrentPanel() const
{
    for (const PanelDesign& panel : kPanels)
        if (panel.Overlay() && controls_.IsVisible(OverlayOf(panel)))
            return panel.panel;
    return PanelAlgebra;
}

// Every panel button closes the about panel: the base panel's after hiding
// the overlays, which stay where they are; the others before moving their
// overlay over the base picture and showing only it.
void PaletteLogic::SelectPanel(const PanelDesign& selected)
{
    if (selected.Overlay()) {
        controls_.Hide({Role::AboutPanel});
        controls_.Move(OverlayOf(selected), kOverlayPlace);
    }
    for (const PanelDesign& panel : kPanels) {
        if (!panel.Overlay())
            continue;
        if (&panel == &selected)
            controls_.Show(OverlayOf(panel));
        else
            controls_.Hide(OverlayOf(panel));
    }
    if (!selected.Overlay())
        controls_.Hide({Role::AboutPanel});
}

// Views. The window's top-left corner stays put; only its size changes.

void PaletteLogic::Collapse()
{
    controls_.SetClientSize(kCollapsedClientSize);
    controls_.Show({Role::CollapsedView});
}

void PaletteLogic::Expand()
{
    controls_.SetClientSize(kExpandedClientSize);
    controls_.Hide({Role::CollapsedView});
}

void PaletteLogic::OpenAbout()
{
    controls_.Show({Role::AboutPanel});
}

void PaletteLogic::CloseAbout()
{
    controls_.Hide({Role::AboutPanel});
}

void PaletteLogic::HideStripFrames()
{
    for (int i = 0; i < kStripCellCount; ++i)
        controls_.Hide({Role::StripFrame, i});
}

void PaletteLogic::ShowCollapseIconFrame()
{
    controls_.Show({Role::StripFrame, kCollapseIconFrame});
}

void PaletteLogic::CellClick(int index)
{
    // The panel is read before anything is typed.
    TypeCell({CurrentPanel(), index});
}

void PaletteLogic::TypeCell(SymbolCell cell)
{
    // The strip picture is read before anything is typed.
    const CatalogueEntry& entry = SymbolCatalogue(cell.panel, cell.index);
    const bool deleteFirst = entry.deleteFirst && controls_.IsVisible({Role::StripPicture});
    if (TypeOrFail(entry.text, entry.font, deleteFirst, entry.name) && recent_)
        RememberUse(*recent_, cell);
}

// Runs on every pointer move over a cell, so it does only this: move the
// highlight frame onto the cell and set the cell's tooltip from the current
// panel, even when the name is empty or unchanged.
void PaletteLogic::CellMouseMove(int index)
{
    const ControlId cell{Role::Cell, index};
    controls_.Move({Role::CellFrame}, controls_.Position(cell));
    controls_.SetToolTip(cell, SymbolCatalogue(CurrentPanel(), index).name);
}

void PaletteLogic::StripClick(int index)
{
    const StripCell& cell = kStripCells[index].behaviour;
    if (cell.beepFirst)
        controls_.Beep();
    TypeOrFail(cell.text, cell.font, cell.deleteFirst, cell.undoTitle);
}

void PaletteLogic::StripMouseMove(int index)
{
    HideStripFrames();
    controls_.Show({Role::StripFrame, index});
}

void PaletteLogic::TypeExpression(const Expression& expression, const FinderItem& item)
{
    if (OrFail([&] { link_.TypeRuns(expression.runs, expression.name); }) && recent_)
        RememberUse(*recent_, item);
}

std::optional<doclink::SelectionRuns> PaletteLogic::ReadSelection()
{
    doclink::SelectionRuns selection;
    if (!OrFail([&] { selection = link_.ReadSelection(); }))
        return std::nullopt;
    return selection;
}

bool PaletteLogic::TypeOrFail(std::u16string_view text, std::u16string_view font, bool deleteFirst,
                              std::u16string_view undoTitle)
{
    return OrFail([&] {
        link_.TypeInFont(std::u16string(text), std::u16string(font), deleteFirst, std::u16string(undoTitle));
    });
}

template <typename Type>
bool PaletteLogic::OrFail(Type type)
{
    try {
        type();
        return true;
    } catch (const doclink::DocumentLinkError& error) {
        controls_.ShowFailureBox(FailureLine(error.reason()));
        return false;
    } catch (...) {
        // Anything else a backend lets through: the click ends with the one
        // failure box instead of taking the program down; the next click
        // starts afresh.
        controls_.ShowFailureBox({});
        return false;
    }
}

} // namespace palette
