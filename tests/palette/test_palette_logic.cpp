// The palette's handlers against a recording stand-in for a window front
// end: which verbs each event asks for, in which order, and what it types.

#include "Check.h"
#include "DesignTables.h"
#include "DocumentLink.h"
#include "MemoryStores.h"
#include "PaletteLogic.h"
#include "RecentSymbols.h"
#include "RecordingPalette.h"
#include "ShowCells.h"

#include <optional>
#include <string>
#include <vector>

using namespace palette;
using namespace palette::testing;

namespace {

// A palette after start-up, with an empty log.
struct Palette {
    Recorder recorder;
    RecordingControls controls{recorder};
    RecordingLink link{recorder};
    MemoryRecentStore recent;
    PaletteLogic logic{controls, link, &recent};

    Palette()
    {
        logic.Load();
        recorder.log.clear();
    }

    // Events on the control of a design name, translated as a front end
    // does; a name the design lacks is no control and has no event.
    Log Click(std::string_view name)
    {
        recorder.log.clear();
        if (const auto control = ControlOfName(name))
            logic.OnClick(*control);
        return recorder.log;
    }
    Log MouseMove(std::string_view name)
    {
        recorder.log.clear();
        if (const auto control = ControlOfName(name))
            logic.OnMouseMove(*control);
        return recorder.log;
    }
};

// Design names become the controls' identities in one place: every control
// the tables make answers to its own name, array elements by their index,
// and a name the design lacks is no control.
void DesignNamesNameTheirControls()
{
    const struct {
        const char* name;
        std::optional<ControlId> control;
    } cases[] = {
        {"Command3", ControlId{Role::PanelButton, PanelAlgebra}},
        {"Command6", ControlId{Role::PanelButton, PanelCalculus}},
        {"Command2", ControlId{Role::ExitButton}},
        {"Picture1", ControlId{Role::PanelBox}},
        {"Image2", ControlId{Role::PanelOverlay, PanelGeometry}},
        {"Label1_0", ControlId{Role::Cell, 0}},
        {"Label1_17", ControlId{Role::Cell, 17}},
        {"Label1_55", ControlId{Role::Cell, 55}},
        {"Shape1", ControlId{Role::CellFrame}},
        {"Label2_3", ControlId{Role::StripCell, 3}},
        {"Shape2_3", ControlId{Role::StripFrame, 3}},
        {"Image6", ControlId{Role::CollapseIcon}},
        {"Menu", ControlId{Role::Logo}},
        {"Label1_56", std::nullopt},
        {"Label1_-1", std::nullopt},
        {"Label1_1x", std::nullopt},
        {"Label1_", std::nullopt},
        {"Label1", std::nullopt},
        {"Label10_1", std::nullopt},
        {"Form1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = c.name;
        CHECK(ControlOfName(c.name) == c.control);
    }
    ForEachControlBottomFirst([&](const ControlId*, const ControlDesign& design, const std::string& name) {
        check::CurrentCase() = name;
        CHECK(ControlOfName(name) == design.id);
    });
}

void StartUpParksTheAboutPanelShowsTheWindowAndExpandsIt()
{
    Recorder recorder;
    RecordingControls controls(recorder);
    RecordingLink link(recorder);
    PaletteLogic logic(controls, link);
    logic.Load();

    Log expected = {"move Picture3 1170,0", "topmost", "show window"};
    for (int i = 0; i < 56; ++i)
        expected.push_back("no border Label1_" + std::to_string(i));
    expected.push_back("size 10605x2640");
    CHECK_EQ(recorder.log, expected);
    // Nothing selects a panel: the hidden overlays make it the base panel.
    CHECK_EQ(logic.CurrentPanel(), PanelAlgebra);
}

void PanelButtonsSetTheirPropertiesInOrder()
{
    const struct {
        const char* button;
        Log verbs;
        Panel panel;
    } cases[] = {
        {"Command3", {"hide Image1", "hide Image2", "hide Image3", "hide Picture3"}, PanelAlgebra},
        {"Command4",
         {"hide Picture3", "move Image1 0,0", "show Image1", "hide Image2", "hide Image3"},
         PanelLetters},
        {"Command5",
         {"hide Picture3", "move Image2 0,0", "hide Image1", "show Image2", "hide Image3"},
         PanelGeometry},
        {"Command6",
         {"hide Picture3", "move Image3 0,0", "hide Image1", "hide Image2", "show Image3"},
         PanelCalculus},
    };
    for (const auto& c : cases) {
        Palette palette;
        palette.Click("Label3"); // every panel button also closes the about panel
        CHECK_EQ(palette.Click(c.button), c.verbs);
        CHECK_EQ(palette.logic.CurrentPanel(), c.panel);
        CHECK(!palette.controls.IsVisible("Picture3"));
    }
}

void CurrentPanelIsTheFirstVisibleOverlay()
{
    const struct {
        bool image1, image2, image3;
        Panel panel;
    } cases[] = {
        {false, false, false, PanelAlgebra}, {true, false, false, PanelLetters},
        {false, true, false, PanelGeometry}, {false, false, true, PanelCalculus},
        {true, true, true, PanelLetters},    {false, true, true, PanelGeometry},
    };
    for (const auto& c : cases) {
        Palette palette;
        for (const auto& [name, shown] :
             {std::pair{"Image1", c.image1}, {"Image2", c.image2}, {"Image3", c.image3}})
            palette.controls.Set(name, shown);
        CHECK_EQ(palette.logic.CurrentPanel(), c.panel);
    }
}

void ViewsAboutPanelAndExitFollowTheirControls()
{
    const struct {
        const char* control;
        Log verbs;
    } cases[] = {
        {"Image6", {"size 780x570", "show Picture2"}},
        {"Image5", {"size 10605x2640", "hide Picture2"}},
        {"Label3", {"show Picture3"}},
        {"Menu", {"show Picture3"}},
        {"Picture3", {"hide Picture3"}},
        {"Image7", {"hide Picture3"}},
        {"Image8", {"hide Picture3"}},
        {"Command2", {"close window"}},
        // Controls without a click handler, and names that are no element.
        {"Picture1", {}},
        {"Image4", {}},
        {"Shape1", {}},
        {"Text1", {}},
        {"Label1_56", {}},
        {"Label1_-1", {}},
        {"Label1_1x", {}},
        {"Label1_", {}},
        {"Label2_6", {}},
        {"Label10_1", {}},
    };
    for (const auto& c : cases) {
        Palette palette;
        CHECK_EQ(palette.Click(c.control), c.verbs);
    }
}

// An identity no control of the window has (an index beyond its role's
// controls) gets no handler: nothing happens, as for a control without one.
void EventsOfControlsTheWindowLacksAreIgnored()
{
    const ControlId cases[] = {
        {Role::Cell, kCellCount},         {Role::Cell, -1},      {Role::StripCell, kStripCellCount},
        {Role::PanelButton, kPanelCount}, {Role::ExitButton, 1}, {Role::CollapseIcon, -1},
    };
    for (const ControlId& control : cases) {
        check::CurrentCase() = std::to_string(static_cast<int>(control.role)) + "/" + std::to_string(control.index);
        Palette palette;
        palette.logic.OnClick(control);
        palette.logic.OnMouseMove(control);
        CHECK_EQ(palette.recorder.log, Log{});
    }
}

void PointerMovesShowAndHideTheStripFrames()
{
    const Log hideAll = {"hide Shape2_0", "hide Shape2_1", "hide Shape2_2",
                         "hide Shape2_3", "hide Shape2_4", "hide Shape2_5"};
    const auto then = [](Log log, std::string line) {
        log.push_back(std::move(line));
        return log;
    };
    const struct {
        const char* control;
        Log verbs;
    } cases[] = {
        {"Picture1", hideAll},
        {"Image4", hideAll},
        {"Image6", {"show Shape2_3"}},
        {"Label2_0", then(hideAll, "show Shape2_0")},
        {"Label2_5", then(hideAll, "show Shape2_5")},
        {"Image1", {}},
        {"Command3", {}},
    };
    for (const auto& c : cases) {
        Palette palette;
        CHECK_EQ(palette.MouseMove(c.control), c.verbs);
    }
}

void CellClickTypesTheEntryOfTheCurrentPanel()
{
    const struct {
        const char* button;
        const char* cell;
        const char* typed;
    } cases[] = {
        {"Command3", "Label1_0", "type \"حمس \" in Al-DizaDorvan"},
        {"Command4", "Label1_0", "type \" ع \" in Al-ZavuraDorvan"},
        {"Command6", "Label1_0", "type \"\"\" in Al-ZavuraDorvan"},
        // Cell 14 deletes first on every panel; on the calculus panel it
        // types nothing after that.
        {"Command3", "Label1_14", "type \" يم \" in Al-DizaDorvan deleting first"},
        {"Command4", "Label1_14", "type \" عع\" in Al-ZavuraDorvan deleting first"},
        {"Command5", "Label1_14", "type \"\xD9\x90\" in Al-DizaDorvan deleting first"},
        {"Command6", "Label1_14", "type \"\" in Al-ZavuraDorvan deleting first"},
        {"Command5", "Label1_42", "type \"\" in Al-DizaDorvan"},
        {"Command5", "Label1_51", "type \"!\" in Traditional Arabic"},
        {"Command4", "Label1_13", "type \"ا\" in Al-ZavuraDorvan"},
    };
    for (const auto& c : cases) {
        Palette palette;
        palette.Click(c.button);
        CHECK_EQ(palette.Click(c.cell), Log{c.typed});
    }
}

void CellFourteenDeletesOnlyWhileTheStripShows()
{
    Palette palette;
    palette.controls.Set("Image4", false);
    CHECK_EQ(palette.Click("Label1_14"), Log{"type \" يم \" in Al-DizaDorvan"});
}

void StripClicksTypeTheirFixedEdits()
{
    const struct {
        const char* cell;
        Log verbs;
    } cases[] = {
        {"Label2_0", {"beep", "type \" \" in Traditional Arabic"}},
        {"Label2_1", {"type \"\" in Traditional Arabic deleting first"}},
        {"Label2_2", {"type \"\r\" in Traditional Arabic"}},
        {"Label2_3", {"type \"\" in Traditional Arabic"}},
        {"Label2_4", {"type \"{س،ص}\" in Al-DizaDorvan"}},
        {"Label2_5", {"type \" جد \" in Al-DizaDorvan"}},
    };
    for (const auto& c : cases) {
        Palette palette;
        palette.Click("Command6"); // the strip does not depend on the panel
        CHECK_EQ(palette.Click(c.cell), c.verbs);
    }
}

void AFailedInsertionShowsOneBoxAndTheNextClickStartsAfresh()
{
    for (const bool throwsOther : {false, true}) {
        Palette palette;
        palette.link.failures = 1;
        palette.link.throwsOther = throwsOther;
        CHECK_EQ(palette.Click("Label1_0"), (Log{"type \"حمس \" in Al-DizaDorvan", "failure box"}));
        CHECK_EQ(palette.Click("Label1_0"), Log{"type \"حمس \" in Al-DizaDorvan"});
        // The space cell has beeped before the link failed.
        palette.link.failures = 1;
        CHECK_EQ(palette.Click("Label2_0"), (Log{"beep", "type \" \" in Traditional Arabic", "failure box"}));
    }
}

// The box says under its prompt what the user can do, for the reasons the
// links give; a failure without a known reason keeps the box as it was.
void TheFailureBoxSaysWhatToDo()
{
    using doclink::FailureReason;
    const struct {
        FailureReason reason;
        const char* box;
    } cases[] = {
        {FailureReason::Unknown, "failure box"},
        {FailureReason::NoDocument, "failure box: افتح مستندًا أو أنشئ مستندًا جديدًا"},
        {FailureReason::ProtectedView, "failure box: اضغط «تمكين التحرير» أعلى المستند"},
        {FailureReason::ReadOnly, "failure box: المستند للقراءة فقط أو محمي: أوقف الحماية أو احفظ منه نسخة"},
        {FailureReason::ProtectedSection, "failure box: المؤشر في قسم محمي: انقله إلى نص يمكن تحريره"},
        {FailureReason::ReadingMode, "failure box: أغلق وضع القراءة"},
        {FailureReason::Busy, "failure box: أغلق مربع الحوار المفتوح في الوورد"},
        {FailureReason::NotAnswering, "failure box: برنامج الوورد لا يستجيب: انتظر قليلًا ثم أعد المحاولة"},
    };
    for (const auto& c : cases) {
        Palette palette;
        palette.link.failures = 1;
        palette.link.reason = c.reason;
        CHECK_EQ(palette.Click("Label2_1"), (Log{"type \"\" in Traditional Arabic deleting first", c.box}));
    }
}

void HoverFramesTheCellAndSetsItsName()
{
    const struct {
        const char* button;
        const char* cell;
        Log verbs;
    } cases[] = {
        {"Command3", "Label1_0", {"move Shape1 75,45", "tooltip Label1_0 \"أقل من أو يساوي\""}},
        {"Command4", "Label1_0", {"move Shape1 75,45", "tooltip Label1_0 \"ع بسط\""}},
        {"Command6", "Label1_0", {"move Shape1 75,45", "tooltip Label1_0 \"ط حد علوي تكامل \""}},
        {"Command5", "Label1_42", {"move Shape1 60,1605", "tooltip Label1_42 \"\""}},
        {"Command6", "Label1_55", {"move Shape1 8805,1605", "tooltip Label1_55 \"مشتقة نونية\""}},
    };
    for (const auto& c : cases) {
        Palette palette;
        palette.Click(c.button);
        CHECK_EQ(palette.MouseMove(c.cell), c.verbs);
    }
}

// Every symbol typed from a cell goes to the front of the recent list;
// a failed insertion, a strip cell and a cell without a name do not.
void TypedCellsGoToTheFrontOfTheRecentList()
{
    Palette palette;
    palette.Click("Label1_3");
    palette.Click("Command6");
    palette.Click("Label1_4");
    palette.Click("Label1_14"); // no name on the calculus panel
    palette.Click("Label2_4");
    palette.link.failures = 1;
    palette.Click("Label1_5");
    CHECK_EQ(LoadRecent(palette.recent),
             (std::vector<FinderItem>{SymbolCell{PanelCalculus, 4}, SymbolCell{PanelAlgebra, 3}}));
    palette.Click("Command3");
    palette.Click("Label1_3");
    CHECK_EQ(LoadRecent(palette.recent),
             (std::vector<FinderItem>{SymbolCell{PanelAlgebra, 3}, SymbolCell{PanelCalculus, 4}}));
}

// The finder types a cell of any panel as a click on it would while that
// panel shows: text, font, undo title, and the delete-first flag read from
// the strip picture; a failure shows the one failure box.
void TypeCellTypesAsAClickOnTheCellDoes()
{
    const struct {
        SymbolCell cell;
        bool stripShows;
        Log verbs;
        std::u16string undoTitle;
    } cases[] = {
        {{PanelCalculus, 4}, true, {"type \"ت\" in Al-ZavuraDorvan"}, u"تكامل"},
        {{PanelAlgebra, 14}, true, {"type \" يم \" in Al-DizaDorvan deleting first"}, u"إذا وفقط إذا"},
        {{PanelAlgebra, 14}, false, {"type \" يم \" in Al-DizaDorvan"}, u"إذا وفقط إذا"},
    };
    for (const auto& c : cases) {
        Palette palette;
        palette.Click("Command5"); // the panel showing does not matter
        if (!c.stripShows)
            palette.controls.Set("Image4", false);
        palette.recorder.log.clear();
        palette.logic.TypeCell(c.cell);
        CHECK_EQ(palette.recorder.log, c.verbs);
        CHECK(palette.link.lastUndoTitle == c.undoTitle);
        CHECK_EQ(LoadRecent(palette.recent), std::vector<FinderItem>{c.cell});
    }
    Palette palette;
    palette.link.failures = 1;
    palette.logic.TypeCell({PanelCalculus, 4});
    CHECK_EQ(palette.recorder.log, (Log{"type \"ت\" in Al-ZavuraDorvan", "failure box"}));
    CHECK(!palette.recent.text);
}

// A whole expression is one call with all its runs, titled with its name,
// and goes to the front of the recent list; a failure shows the one
// failure box with its reason and records nothing.
void TypeExpressionSendsItWholeInOneCall()
{
    const Expression expression{u"تجربة", u"test", {{u"س", u"Traditional Arabic"}, {u"[", u"Al-DizaDorvan"}}};
    const FinderItem item = FinderItem::Own(u"تجربة");
    Palette palette;
    palette.logic.TypeExpression(expression, item);
    CHECK_EQ(palette.recorder.log, (Log{"type runs \"س\" in Traditional Arabic \"[\" in Al-DizaDorvan"}));
    CHECK(palette.link.lastUndoTitle == u"تجربة");
    CHECK_EQ(LoadRecent(palette.recent), std::vector<FinderItem>{item});

    Palette failing;
    failing.link.failures = 1;
    failing.link.reason = doclink::FailureReason::ReadOnly;
    failing.logic.TypeExpression(expression, item);
    CHECK_EQ(failing.recorder.log.size(), std::size_t(2));
    CHECK(failing.recorder.log.back().starts_with("failure box: "));
    CHECK(!failing.recent.text);
}

} // namespace

int main()
{
    return check::Run({
        {"DesignNamesNameTheirControls", DesignNamesNameTheirControls},
        {"StartUpParksTheAboutPanelShowsTheWindowAndExpandsIt",
         StartUpParksTheAboutPanelShowsTheWindowAndExpandsIt},
        {"PanelButtonsSetTheirPropertiesInOrder", PanelButtonsSetTheirPropertiesInOrder},
        {"CurrentPanelIsTheFirstVisibleOverlay", CurrentPanelIsTheFirstVisibleOverlay},
        {"ViewsAboutPanelAndExitFollowTheirControls", ViewsAboutPanelAndExitFollowTheirControls},
        {"EventsOfControlsTheWindowLacksAreIgnored", EventsOfControlsTheWindowLacksAreIgnored},
        {"PointerMovesShowAndHideTheStripFrames", PointerMovesShowAndHideTheStripFrames},
        {"CellClickTypesTheEntryOfTheCurrentPanel", CellClickTypesTheEntryOfTheCurrentPanel},
        {"CellFourteenDeletesOnlyWhileTheStripShows", CellFourteenDeletesOnlyWhileTheStripShows},
        {"StripClicksTypeTheirFixedEdits", StripClicksTypeTheirFixedEdits},
        {"AFailedInsertionShowsOneBoxAndTheNextClickStartsAfresh",
         AFailedInsertionShowsOneBoxAndTheNextClickStartsAfresh},
        {"TheFailureBoxSaysWhatToDo", TheFailureBoxSaysWhatToDo},
        {"HoverFramesTheCellAndSetsItsName", HoverFramesTheCellAndSetsItsName},
        {"TypedCellsGoToTheFrontOfTheRecentList", TypedCellsGoToTheFrontOfTheRecentList},
        {"TypeCellTypesAsAClickOnTheCellDoes", TypeCellTypesAsAClickOnTheCellDoes},
        {"TypeExpressionSendsItWholeInOneCall", TypeExpressionSendsItWholeInOneCall},
    });
}
