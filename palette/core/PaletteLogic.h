#pragma once

#include "Expression.h"
#include "FinderItem.h"
#include "PaletteControls.h"
#include "SymbolCatalogue.h"
#include "SymbolCell.h"

#include <optional>
#include <string_view>

namespace doclink {
class DocumentLink;
}

namespace palette {

// The behaviour of the palette window, written once for every front end:
// start-up, and what a click or a pointer move on each control does. It acts
// on the window only through PaletteControls and keeps no state: the panel,
// the view, the about panel and the strip frames are the visibility and
// places of the controls, read back when needed.
class RecentStore;

class PaletteLogic {
public:
    // All must outlive the logic. With `recent`, every symbol typed from a
    // cell is recorded there, most recent first; without it nothing is.
    PaletteLogic(PaletteControls& controls, doclink::DocumentLink& link, RecentStore* recent = nullptr);

    // Start-up, once the controls exist: parks the about panel at its working
    // place, makes the window topmost, shows it, removes the cell borders and
    // sets the expanded size.
    void Load();

    // A click (press and release on the same control; a double click counts
    // once) or a pointer move on `control`. Events of controls without a
    // handler, and of controls the window lacks, are ignored.
    void OnClick(ControlId control);
    void OnMouseMove(ControlId control);

    // The current panel: the first visible overlay picture in the order of
    // kPanels, the base panel when none is.
    Panel CurrentPanel() const;

    // Types `cell` exactly as a click on it does while its panel shows: the
    // same text, font, undo title and delete-first flag (read from the strip
    // picture), the failure box on failure. The finder types through this.
    void TypeCell(SymbolCell cell);

    // Types `expression` whole at the insertion point, as one step of the
    // word processor's undo list titled with its name, and records `item`
    // (which names it) in the recent list; the failure box on failure.
    void TypeExpression(const Expression& expression, const FinderItem& item);

    // The selection of the active document, run by run, to be saved as an
    // expression; nothing, after the failure box, when it cannot be read.
    std::optional<doclink::SelectionRuns> ReadSelection();

private:
    void SelectPanel(const PanelDesign& selected);
    void Collapse();
    void Expand();
    void OpenAbout();
    void CloseAbout();
    void HideStripFrames();
    void ShowCollapseIconFrame();
    void CellClick(int index);
    void CellMouseMove(int index);
    void StripClick(int index);
    void StripMouseMove(int index);
    bool TypeOrFail(std::u16string_view text, std::u16string_view font, bool deleteFirst,
                    std::u16string_view undoTitle);
    // Runs `type` (a call on the link); the failure box when it throws.
    template <typename Type>
    bool OrFail(Type type);

    PaletteControls& controls_;
    doclink::DocumentLink& link_;
    RecentStore* recent_;
};

} // namespace palette
