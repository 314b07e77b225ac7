#pragma once

// A recording stand-in for a palette window front end and a recording
// document link, for the tests of the palette's and the finder's logic:
// every verb and every call to the word processor goes to one log, so that
// their order shows.

#include "Check.h"
#include "DesignTables.h"
#include "DocumentLink.h"
#include "PaletteControls.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace palette::testing {

using Log = std::vector<std::string>;

inline std::string Utf8(std::u16string_view text)
{
    return check::Utf8(text);
}

// One log for the window's verbs and the link's insertions, so that their
// order shows.
struct Recorder {
    Log log;
};

// A window whose controls are built from the design tables: each keeps its
// visibility and place, and every verb is logged with the control's design
// name.
class RecordingControls final : public PaletteControls {
public:
    explicit RecordingControls(Recorder& recorder) : recorder_(recorder)
    {
        ForEachControlBottomFirst([this](const ControlId*, const ControlDesign& design, const std::string& name) {
            controls_[design.id] = {name, {design.rect.left, design.rect.top}, design.visible};
        });
    }

    // Shows or hides the control of that design name, as a front end would.
    void Set(std::string_view name, bool shown) { Find(*ControlOfName(name)).visible = shown; }
    bool IsVisible(std::string_view name) const { return Find(*ControlOfName(name)).visible; }

    bool IsVisible(ControlId control) const override { return Find(control).visible; }
    void Show(ControlId control) override
    {
        Find(control).visible = true;
        Record("show " + Find(control).name);
    }
    void Hide(ControlId control) override
    {
        Find(control).visible = false;
        Record("hide " + Find(control).name);
    }
    TwipPoint Position(ControlId control) const override { return Find(control).place; }
    void Move(ControlId control, TwipPoint to) override
    {
        Find(control).place = to;
        Record("move " + Find(control).name + " " + std::to_string(to.x) + "," + std::to_string(to.y));
    }
    void SetToolTip(ControlId control, std::u16string_view text) override
    {
        Record("tooltip " + Find(control).name + " \"" + Utf8(text) + "\"");
    }
    void RemoveBorder(ControlId control) override { Record("no border " + Find(control).name); }
    void SetClientSize(TwipSize size) override
    {
        Record("size " + std::to_string(size.width) + "x" + std::to_string(size.height));
    }
    void MakeTopmost() override { Record("topmost"); }
    void ShowWindow() override { Record("show window"); }
    void CloseWindow() override { Record("close window"); }
    void Beep() override { Record("beep"); }
    void ShowFailureBox(std::u16string_view reasonLine) override
    {
        Record(reasonLine.empty() ? "failure box" : "failure box: " + Utf8(reasonLine));
    }
    std::optional<std::size_t> ChooseFromMenu(const std::vector<std::u16string>& entries) override
    {
        std::string line = "menu";
        for (const std::u16string& entry : entries)
            line += " [" + Utf8(entry) + "]";
        Record(line);
        return menuAnswer;
    }

    // The entry ChooseFromMenu answers with.
    std::optional<std::size_t> menuAnswer;

private:
    struct Control {
        std::string name;
        TwipPoint place;
        bool visible;
    };

    // A verb on a control the design lacks is a fault of the handlers.
    Control& Find(ControlId control) const
    {
        const auto found = controls_.find(control);
        if (found == controls_.end())
            throw std::logic_error("no control of role " + std::to_string(static_cast<int>(control.role))
                                   + " and index " + std::to_string(control.index));
        return found->second;
    }
    void Record(std::string line) { recorder_.log.push_back(std::move(line)); }

    Recorder& recorder_;
    mutable std::map<ControlId, Control> controls_;
};

class RecordingLink final : public doclink::DocumentLink {
public:
    explicit RecordingLink(Recorder& recorder) : recorder_(recorder) { }

    void TypeInFont(const std::u16string& text, const std::u16string& font, bool deleteFirst,
                    const std::u16string& undoTitle) override
    {
        lastUndoTitle = undoTitle;
        recorder_.log.push_back("type \"" + Utf8(text) + "\" in " + Utf8(font)
                                + (deleteFirst ? " deleting first" : ""));
        if (failures > 0) {
            --failures;
            if (throwsOther)
                throw 42; // a backend fault that is not even a std::exception
            throw doclink::DocumentLinkError("the word processor is not running", reason);
        }
    }
    void TypeRuns(const std::vector<doclink::TextRun>& runs, const std::u16string& undoTitle) override
    {
        lastUndoTitle = undoTitle;
        std::string line = "type runs";
        for (const doclink::TextRun& run : runs)
            line += " \"" + Utf8(run.text) + "\" in " + Utf8(run.font);
        recorder_.log.push_back(line);
        if (failures > 0) {
            --failures;
            if (throwsOther)
                throw 42;
            throw doclink::DocumentLinkError("the word processor is not running", reason);
        }
    }

    doclink::SelectionRuns ReadSelection() override
    {
        recorder_.log.push_back("read selection");
        return selection;
    }

    doclink::SelectionRuns selection;
    int failures = 0;
    bool throwsOther = false;
    doclink::FailureReason reason = doclink::FailureReason::Unknown;
    std::u16string lastUndoTitle;

private:
    Recorder& recorder_;
};

} // namespace palette::testing
