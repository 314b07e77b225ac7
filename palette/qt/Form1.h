#pragma once

#include "CloseThroughDialogs.h"
#include "PaletteControls.h"
#include "PaletteLogic.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace doclink {
class DocumentLink;
}

namespace palette {

struct ControlDesign;
class FinderWindow;
class OwnExpressions;
class RecentStore;

// The palette window on Qt. It builds the controls from the design tables of
// Form1Layout.h, each with its design name as object name (array elements as
// "Label1_7", "Shape2_3"), passes their clicks and pointer moves to
// PaletteLogic by the controls' identities and carries out the verbs the
// logic asks for.
class Form1 : public QWidget, private PaletteControls {
    Q_OBJECT
public:
    using BeepFunction = std::function<void()>;

    // `link` types into the word processor; `beep` sounds the default beep
    // (tests pass a recorder); `recent`, when given, keeps the symbols typed
    // last for the finder; `own`, when given, holds the teacher's own
    // expressions, which the finder lists and saves. All must outlive the
    // window.
    explicit Form1(doclink::DocumentLink& link, BeepFunction beep = DefaultBeep(), RecentStore* recent = nullptr,
                   OwnExpressions* own = nullptr);
    ~Form1() override;

    // Start-up: see PaletteLogic::Load.
    void Load();

    Panel CurrentPanel() const;

    // Opens the finder beside the palette (the first entry of the menu a
    // right click on the palette opens ("PaletteMenu"), and the shortcut).
    void OpenFinder();
    // Saves the document's selection as one of her expressions, as the
    // finder's button does (the menu's second entry).
    void SaveSelection();
    // The finder, a window of its own, not a control of the palette.
    FinderWindow& Finder() const { return *finder_; }

    static BeepFunction DefaultBeep();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The cells' accessible names: their names on the current panel.
    void NameCells();
    void NameCellsAfter(ControlId control);
    QWidget* Create(const ControlDesign& design, const std::string& name, QWidget* container);
    QWidget* Control(ControlId control) const;

    // PaletteControls
    bool IsVisible(ControlId control) const override;
    void Show(ControlId control) override;
    void Hide(ControlId control) override;
    TwipPoint Position(ControlId control) const override;
    void Move(ControlId control, TwipPoint to) override;
    void SetToolTip(ControlId control, std::u16string_view text) override;
    void RemoveBorder(ControlId control) override;
    void SetClientSize(TwipSize size) override;
    void MakeTopmost() override;
    void ShowWindow() override;
    void CloseWindow() override;
    void Beep() override;
    void ShowFailureBox(std::u16string_view reasonLine) override;
    std::optional<std::size_t> ChooseFromMenu(const std::vector<std::u16string>& entries) override;

    BeepFunction beep_;
    PaletteLogic logic_;
    std::unique_ptr<FinderWindow> finder_;
    // Where the last right click was, for the menu it opens.
    QPoint menuAt_;
    // Every control by its identity, filled while the window is built.
    std::map<ControlId, QWidget*> controls_;
    // Closing the palette closes an open failure box or question with it.
    CloseThroughDialogs closeThroughDialogs_{*this};
};

} // namespace palette
