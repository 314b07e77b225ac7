#pragma once

#include "ControlId.h"
#include "Form1Layout.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace palette {

// What the palette's handlers ask of a window front end: verbs on the
// window's controls, named by their role and index (ControlId.h). A front
// end builds the controls from the design tables, where every row carries
// its control's identity, and implements these verbs and nothing else; the
// handlers read the state they need back through it, so a front end keeps no
// state of the palette's own.
// Positions and sizes are in twips; a front end converts them for its screen.
class PaletteControls {
public:
    virtual ~PaletteControls() = default;

    virtual bool IsVisible(ControlId control) const = 0;
    virtual void Show(ControlId control) = 0;
    virtual void Hide(ControlId control) = 0;

    // Left and top within the control's container.
    virtual TwipPoint Position(ControlId control) const = 0;
    virtual void Move(ControlId control, TwipPoint to) = 0;

    // A palette cell's tooltip; an empty text shows none.
    virtual void SetToolTip(ControlId control, std::u16string_view text) = 0;
    // Removes the single-line border a cell is created with.
    virtual void RemoveBorder(ControlId control) = 0;

    // The window: its client size, its place above ordinary windows, showing
    // it, and closing it, which ends the program.
    virtual void SetClientSize(TwipSize size) = 0;
    virtual void MakeTopmost() = 0;
    virtual void ShowWindow() = 0;
    virtual void CloseWindow() = 0;

    // The system's default beep.
    virtual void Beep() = 0;
    // The modal failure box; it returns when the user has closed it, with
    // any button. `reasonLine`, when not empty, is shown as a second line
    // under the prompt.
    virtual void ShowFailureBox(std::u16string_view reasonLine) = 0;
    // A menu at the pointer, over the window (which still does not take the
    // keyboard for good); the index of the entry chosen, nothing when she
    // chose none.
    virtual std::optional<std::size_t> ChooseFromMenu(const std::vector<std::u16string>& entries) = 0;
};

} // namespace palette
