// The finder's behaviour against a recording stand-in for its window, the
// one both front ends answer: what each event asks of the window, in which
// order, and what it types through the palette's logic.

#include "Check.h"
#include "ExpressionTexts.h"
#include "FinderLogic.h"
#include "MemoryStores.h"
#include "OwnExpressions.h"
#include "PaletteLogic.h"
#include "RecordingPalette.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace palette;
using namespace palette::testing;

namespace {

const std::u16string kDiza = u"Al-DizaDorvan";
const std::u16string kArabic = u"Traditional Arabic";

// The finder's window: whether it shows, the rows it lists, and every verb
// in the one log, with the answers she gives in order.
class RecordingFinder final : public FinderControls {
public:
    explicit RecordingFinder(Recorder& recorder) : recorder_(recorder) { }

    bool IsShown() const override { return shown; }
    void Show() override
    {
        shown = true;
        Record("show");
    }
    void Hide() override
    {
        shown = false;
        Record("hide");
    }
    void RememberKeyboardOwner() override { Record("remember keyboard"); }
    void GiveKeyboardBack() override { Record("keyboard back"); }
    void TakeKeyboard() override { Record("take keyboard"); }
    void ClearQuery() override { Record("clear query"); }
    void ShowRows(const std::vector<FinderRow>& shownRows) override
    {
        rows = shownRows;
        Record("rows " + std::to_string(rows.size()));
    }
    void SelectRow(std::size_t row) override { Record("select " + std::to_string(row)); }
    std::optional<std::size_t> ChooseFromMenu(const std::vector<std::u16string>& entries) override
    {
        std::string line = "menu";
        for (const std::u16string& entry : entries)
            line += " [" + Utf8(entry) + "]";
        Record(line);
        if (duringQuestion)
            duringQuestion();
        return Next(menuAnswers);
    }
    std::optional<std::u16string> AskFile(bool toWrite, std::u16string_view title) override
    {
        Record(std::string(toWrite ? "file to write? " : "file to read? ") + Utf8(title));
        return Next(fileAnswers);
    }
    FileRead ReadFile(std::u16string_view path) override
    {
        Record("read " + Utf8(path));
        return fileRead;
    }
    bool WriteFile(std::u16string_view path, std::string_view text) override
    {
        Record("write " + Utf8(path));
        written = std::string(text);
        return writes;
    }
    std::optional<std::u16string> AskName(std::u16string_view title, std::u16string_view,
                                          std::u16string_view initial) override
    {
        Record("name? " + Utf8(title) + " [" + Utf8(initial) + "]");
        if (duringQuestion)
            duringQuestion();
        return Next(names);
    }
    NameInUse AskNameInUse(std::u16string_view question) override
    {
        Record("in use? " + Utf8(question));
        return Next(inUse).value_or(NameInUse::Cancel);
    }
    void Tell(std::u16string_view text) override { Record("told " + Utf8(text)); }

    bool shown = false;
    std::vector<FinderRow> rows;
    std::deque<std::optional<std::size_t>> menuAnswers;
    std::deque<std::optional<std::u16string>> fileAnswers;
    std::deque<std::optional<std::u16string>> names;
    std::deque<std::optional<NameInUse>> inUse;
    FileRead fileRead;
    bool writes = true;
    std::string written;
    // What happens while a question or menu is open.
    std::function<void()> duringQuestion;

private:
    template <typename T>
    static T Next(std::deque<T>& answers)
    {
        if (answers.empty())
            return T{};
        T answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Record(std::string line) { recorder_.log.push_back(std::move(line)); }

    Recorder& recorder_;
};

// A palette and its finder, her expressions in memory: `stored` is her
// file at the start, unless `own` is false (no expressions of hers at all).
struct Finder {
    Recorder recorder;
    RecordingControls palette{recorder};
    RecordingLink link{recorder};
    MemoryRecentStore recent;
    PaletteLogic paletteLogic{palette, link, &recent};
    MemoryExpressionStore store;
    OwnExpressions own{store};
    RecordingFinder window{recorder};
    std::unique_ptr<FinderLogic> logic;

    explicit Finder(std::optional<std::string> stored = {}, bool withOwn = true)
    {
        store.text = std::move(stored);
        own.Load();
        logic = std::make_unique<FinderLogic>(window, paletteLogic, &recent, withOwn ? &own : nullptr);
    }
    // The log of `act` alone.
    template <typename Act>
    Log Of(Act act)
    {
        recorder.log.clear();
        act();
        return recorder.log;
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (const FinderRow& row : window.rows)
            labels.push_back(Utf8(row.Label()));
        return labels;
    }
};

std::string Told(const char* text)
{
    return std::string("told ") + text;
}

const std::string kMine = FormatExpressions({{u"تجربة", u"", {{u"س\r", kArabic}, {u"[", kDiza}}}});

// Opening notes the window she types in, lists the recent items for an
// empty field and takes the keyboard; opening it again only raises it.
void OpeningListsTheRecentItems()
{
    Finder finder;
    RememberUse(finder.recent, SymbolCell{PanelCalculus, 4});
    RememberUse(finder.recent, FinderItem::Ready(u"اقتضاء"));
    CHECK_EQ(finder.Of([&] { finder.logic->Open(); }),
             (Log{"remember keyboard", "clear query", "rows 2", "select 0", "show"}));
    CHECK_EQ(finder.Labels(), (std::vector<std::string>{"اقتضاء — تعبير جاهز", "تكامل — تفاضل وتكامل"}));
    CHECK_EQ(finder.Of([&] { finder.logic->Open(); }), Log{"show"});
}

// Each row: a cell's name without the spaces around it and its panel's
// caption, or an expression's name and what it is, with its runs for the
// picture (a paragraph break drawn as a space); a screen reader hears the
// name, a comma and the rest.
void RowsNameTheirItemAndWhatItIs()
{
    Finder finder(kMine);
    finder.logic->Open();
    const struct {
        const char16_t* query;
        const char* label;
        const char* spoken;
        std::vector<doclink::TextRun> runs;
    } cases[] = {
        {u"تكامل", "تكامل — تفاضل وتكامل", "تكامل، تفاضل وتكامل", {}},
        {u"ط حد علوي", "ط حد علوي تكامل — تفاضل وتكامل", "ط حد علوي تكامل، تفاضل وتكامل", {}},
        {u"اقتضاء",
         "اقتضاء — تعبير جاهز",
         "اقتضاء، تعبير جاهز",
         {{u"س = ٢ ", kArabic}, {u"\u0626\u0020", kDiza}, {u" ٢س = ٤", kArabic}}},
        {u"تجربة", "تجربة — تعبير من تعبيراتي", "تجربة، تعبير من تعبيراتي", {{u"س ", kArabic}, {u"[", kDiza}}},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("RowsNameTheirItemAndWhatItIs: ") + Utf8(c.query);
        finder.logic->OnQueryChanged(c.query);
        CHECK(!finder.window.rows.empty());
        if (finder.window.rows.empty())
            continue;
        const FinderRow& row = finder.window.rows[0];
        CHECK_EQ(Utf8(row.Label()), std::string(c.label));
        CHECK_EQ(Utf8(row.SpokenText()), std::string(c.spoken));
        CHECK(row.runs == c.runs);
    }
}

// Up and Down move the selection within the results, the keys staying in
// the field; nothing happens past either end or without results.
void UpAndDownMoveWithinTheResults()
{
    const struct {
        const char16_t* query;
        std::vector<FinderKey> keys;
        Log verbs;
    } cases[] = {
        {u"نهاية", {FinderKey::Down, FinderKey::Down, FinderKey::Up}, {"select 1", "select 2", "select 1"}},
        {u"نهاية", {FinderKey::Up}, {}},
        {u"اتحاد", {FinderKey::Down}, {}},
        {u"ززز", {FinderKey::Down, FinderKey::Up}, {}},
    };
    for (const auto& c : cases) {
        Finder finder;
        finder.logic->Open();
        finder.logic->OnQueryChanged(c.query);
        CHECK_EQ(finder.Of([&] {
            for (FinderKey key : c.keys)
                finder.logic->OnKey(key);
        }),
                 c.verbs);
    }
}

// Enter or a click closes the finder, gives the keyboard back, then types
// the item as a click on its cell does; Enter on no result does nothing.
void ChoosingTypesAfterTheKeyboardIsBack()
{
    Finder finder;
    finder.logic->Open();
    finder.logic->OnQueryChanged(u"إذا وفقط");
    CHECK_EQ(finder.Of([&] { finder.logic->OnKey(FinderKey::Enter); }),
             (Log{"hide", "keyboard back", "type \" يم \" in Al-DizaDorvan deleting first"}));
    CHECK((LoadRecent(finder.recent) == std::vector<FinderItem>{SymbolCell{PanelAlgebra, 14}}));

    finder.logic->Open();
    finder.logic->OnQueryChanged(u"اقتضاء");
    CHECK_EQ(finder.Of([&] { finder.logic->OnResultClicked(0); }),
             (Log{"hide", "keyboard back",
                  "type runs \"س = ٢ \" in Traditional Arabic \"ئ \" in Al-DizaDorvan \" ٢س = ٤\" "
                  "in Traditional Arabic"}));

    finder.logic->Open();
    finder.logic->OnQueryChanged(u"ززز");
    CHECK_EQ(finder.Of([&] { finder.logic->OnKey(FinderKey::Enter); }), Log{});
    CHECK(finder.window.shown);
}

// Esc and the close box close it and give the keyboard back; a click
// elsewhere closes it and leaves the keyboard there; none types anything.
void ClosingGivesTheKeyboardBackOnlyWhenAsked()
{
    const struct {
        const char* what;
        void (*act)(FinderLogic&);
        Log verbs;
    } cases[] = {
        {"Esc", [](FinderLogic& logic) { logic.OnKey(FinderKey::Escape); }, {"hide", "keyboard back"}},
        {"the close box", [](FinderLogic& logic) { logic.OnCloseRequested(); }, {"hide", "keyboard back"}},
        {"a click elsewhere", [](FinderLogic& logic) { logic.OnDeactivated(); }, {"hide"}},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("ClosingGivesTheKeyboardBackOnlyWhenAsked: ") + c.what;
        Finder finder;
        finder.logic->Open();
        finder.logic->OnQueryChanged(u"تكامل");
        CHECK_EQ(finder.Of([&] { c.act(*finder.logic); }), c.verbs);
    }
}

// While a question of the finder is open, losing the activation to it
// does not close the finder; it takes the keyboard back after the last.
void AQuestionKeepsTheFinderOpen()
{
    Finder finder(kMine);
    finder.logic->Open();
    finder.logic->OnQueryChanged(u"تجربة");
    finder.window.menuAnswers = {0};
    finder.window.names = {std::nullopt};
    // The window loses the activation to each question as it opens.
    finder.window.duringQuestion = [&] { finder.logic->OnDeactivated(); };
    CHECK_EQ(finder.Of([&] { finder.logic->OnListMenu(0); }),
             (Log{"menu [إعادة تسمية…] [حذف] [] [تصدير تعبيراتي إلى ملف…] [استيراد تعبيرات من ملف…]",
                  "name? إعادة تسمية [تجربة]", "take keyboard"}));
    CHECK(finder.window.shown);
}

// The menu on the list offers to rename and delete one of hers only, and
// exporting and importing always; without her expressions there is none.
void TheListMenuOffersWhatFitsTheResult()
{
    const std::string all = "[تصدير تعبيراتي إلى ملف…] [استيراد تعبيرات من ملف…]";
    const struct {
        const char* what;
        const char16_t* query;
        std::optional<std::size_t> row;
        std::string menu;
    } cases[] = {
        {"one of hers", u"تجربة", 0, "menu [إعادة تسمية…] [حذف] [] " + all},
        {"a ready one", u"اقتضاء", 0, "menu " + all},
        {"a cell", u"تكامل", 0, "menu " + all},
        {"no result", u"تكامل", std::nullopt, "menu " + all},
        {"past the results", u"تجربة", 5, "menu " + all},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("TheListMenuOffersWhatFitsTheResult: ") + c.what;
        Finder finder(kMine);
        finder.logic->Open();
        finder.logic->OnQueryChanged(c.query);
        CHECK_EQ(finder.Of([&] { finder.logic->OnListMenu(c.row); }), (Log{c.menu, "take keyboard"}));
    }
    Finder without(std::nullopt, false);
    without.logic->Open();
    CHECK_EQ(without.Of([&] { without.logic->OnListMenu(std::nullopt); }), Log{});
    CHECK_EQ(without.Of([&] { without.logic->SaveSelection(); }), Log{});
}

// Rename and delete act on the row's expression and list hers afresh.
void RenameAndDeleteChangeHerList()
{
    Finder finder(kMine);
    finder.logic->Open();
    finder.logic->OnQueryChanged(u"تجربة");
    finder.window.menuAnswers = {0};
    finder.window.names = {u"#تجربة أخرى "};
    finder.logic->OnListMenu(0);
    CHECK(finder.own.Find(u"#تجربة أخرى "));
    finder.logic->OnQueryChanged(u"أخرى");
    CHECK_EQ(finder.Labels(), std::vector<std::string>{"#تجربة أخرى  — تعبير من تعبيراتي"});
    finder.window.menuAnswers = {1};
    finder.logic->OnListMenu(0);
    CHECK(finder.own.List().empty());
    CHECK_EQ(finder.Labels(), std::vector<std::string>{});
}

// Export writes all of hers to the file she names; import reads the file
// she chooses, at most the largest file read, and lists hers afresh.
void ExportAndImportGoThroughHerFiles()
{
    Finder finder(kMine);
    finder.logic->Open();
    finder.window.menuAnswers = {0};
    finder.window.fileAnswers = {u"/tmp/share.tsv"};
    CHECK_EQ(finder.Of([&] { finder.logic->OnListMenu(std::nullopt); }),
             (Log{"menu [تصدير تعبيراتي إلى ملف…] [استيراد تعبيرات من ملف…]", "file to write? تصدير تعبيراتي",
                  "write /tmp/share.tsv", "take keyboard"}));
    CHECK_EQ(finder.window.written, kMine);

    finder.window.writes = false;
    finder.window.menuAnswers = {0};
    finder.window.fileAnswers = {u"/tmp/share.tsv"};
    CHECK_EQ(finder.Of([&] { finder.logic->OnListMenu(std::nullopt); }).at(3),
             std::string("told تعذر كتابة الملف /tmp/share.tsv."));

    const struct {
        const char* what;
        FileRead read;
        std::vector<std::string> told;
        std::size_t hers;
    } cases[] = {
        {"a file of expressions", {FormatExpressions({{u"جديد", u"", {{u"]", kDiza}}}})}, {}, 2},
        {"too large",
         {{}, ReadFailure::TooLarge, 40 * 1024 * 1024},
         {"told لم يستورد الملف /tmp/in.tsv: حجمه ٤٠ ميغابايت، وأكبر ملف يستورد ١٦ ميغابايت."},
         1},
        {"in use",
         {{}, ReadFailure::InUse, 0},
         {"told تعذرت قراءة الملف /tmp/in.tsv، لأنه مفتوح في برنامج آخر يمنع "
          "قراءته (برنامج نسخ احتياطي أو مزامنة مثلًا)."},
         1},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("ExportAndImportGoThroughHerFiles: ") + c.what;
        Finder importing(kMine);
        importing.logic->Open();
        importing.window.menuAnswers = {1};
        importing.window.fileAnswers = {u"/tmp/in.tsv"};
        importing.window.fileRead = c.read;
        Log expected = {"menu [تصدير تعبيراتي إلى ملف…] [استيراد تعبيرات من ملف…]", "file to read? استيراد تعبيرات",
                        "read /tmp/in.tsv"};
        expected.insert(expected.end(), c.told.begin(), c.told.end());
        expected.insert(expected.end(), {"rows 0", "take keyboard"});
        CHECK_EQ(importing.Of([&] { importing.logic->OnListMenu(std::nullopt); }), expected);
        CHECK_EQ(importing.own.List().size(), c.hers);
    }
}

// The finder's button saves the selection under the name she gives and
// lists hers afresh; a selection that could not be read ends with the
// failure box, the finder still open.
void TheSaveButtonSavesTheSelection()
{
    Finder finder;
    finder.logic->Open();
    finder.link.selection = {{{u"[", kDiza}}, false};
    finder.window.names = {u"#١ تجربة"};
    CHECK_EQ(
        finder.Of([&] { finder.logic->SaveSelection(); }),
        (Log{"read selection", std::string("name? ") + texts::kSaveSelection + " []", "rows 0", "take keyboard"}));
    finder.logic->OnQueryChanged(u"تجربة");
    CHECK_EQ(finder.Labels(), std::vector<std::string>{"#١ تجربة — تعبير من تعبيراتي"});
}

// The palette's menu: its two entries; the first opens the finder for the
// window she types in, noted before the menu took the foreground; the
// second saves the selection with the finder closed and then gives the
// keyboard back, as choosing nothing does.
void ThePaletteMenuOpensTheFinderOrSaves()
{
    const std::string menu = "menu [بحث عن رمز…] [حفظ التحديد كتعبير]";
    const struct {
        const char* what;
        std::optional<std::size_t> chosen;
        Log verbs;
    } cases[] = {
        {"the finder", 0, {"remember keyboard", menu, "clear query", "rows 0", "show"}},
        {"save",
         1,
         {"remember keyboard", menu, "read selection", std::string("name? ") + texts::kSaveSelection + " []",
          "keyboard back"}},
        {"nothing", std::nullopt, {"remember keyboard", menu, "keyboard back"}},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("ThePaletteMenuOpensTheFinderOrSaves: ") + c.what;
        Finder finder;
        finder.link.selection = {{{u"[", kDiza}}, false};
        finder.palette.menuAnswer = c.chosen;
        CHECK_EQ(finder.Of([&] { finder.logic->OnPaletteRightClick(finder.palette); }), c.verbs);
    }
    // With the finder open, its keyboard owner stays the one it noted.
    Finder finder;
    finder.logic->Open();
    CHECK_EQ(finder.Of([&] { finder.logic->OnPaletteRightClick(finder.palette); }),
             (Log{"menu [بحث عن رمز…] [حفظ التحديد كتعبير]"}));
}

// What she must know of her file is told once the finder shows: that it
// could not be read and why (once, and read again at each opening), or
// which damaged lines were left out (once).
void HerFileIsToldOfWhenTheFinderOpens()
{
    Finder finder(kMine);
    finder.store.failure = ReadFailure::NoPermission;
    finder.own.Load();
    const Log opened = finder.Of([&] { finder.logic->Open(); });
    CHECK_EQ(opened.size(), std::size_t(6));
    if (opened.size() == 6) {
        CHECK_EQ(opened[3], std::string("show"));
        CHECK(opened[4].starts_with(
            "told تعذرت قراءة ملف تعبيراتك C:\\her\\expressions.tsv، لأنه لا إذن لك بقراءته"));
        CHECK_EQ(opened[5], std::string("take keyboard"));
    }
    finder.logic->OnKey(FinderKey::Escape);
    const int reads = finder.store.reads;
    CHECK_EQ(finder.Of([&] { finder.logic->Open(); }), (Log{"remember keyboard", "clear query", "rows 0", "show"}));
    CHECK_EQ(finder.store.reads, reads + 1);
    finder.logic->OnKey(FinderKey::Escape);
    // Readable again: hers are listed.
    finder.store.failure = ReadFailure::None;
    finder.logic->Open();
    finder.logic->OnQueryChanged(u"تجربة");
    CHECK_EQ(finder.Labels(), std::vector<std::string>{"تجربة — تعبير من تعبيراتي"});

    Finder damaged(kMine + "تالف\tArial\tس\n");
    const Log first = damaged.Of([&] { damaged.logic->Open(); });
    CHECK(first.size() == 6 && first[4].starts_with(Told(texts::kDamagedFile) + "line 5: unknown font"));
    damaged.logic->OnKey(FinderKey::Escape);
    CHECK_EQ(damaged.Of([&] { damaged.logic->Open(); }).size(), std::size_t(4));
}

} // namespace

int main()
{
    return check::Run({
        {"OpeningListsTheRecentItems", OpeningListsTheRecentItems},
        {"RowsNameTheirItemAndWhatItIs", RowsNameTheirItemAndWhatItIs},
        {"UpAndDownMoveWithinTheResults", UpAndDownMoveWithinTheResults},
        {"ChoosingTypesAfterTheKeyboardIsBack", ChoosingTypesAfterTheKeyboardIsBack},
        {"ClosingGivesTheKeyboardBackOnlyWhenAsked", ClosingGivesTheKeyboardBackOnlyWhenAsked},
        {"AQuestionKeepsTheFinderOpen", AQuestionKeepsTheFinderOpen},
        {"TheListMenuOffersWhatFitsTheResult", TheListMenuOffersWhatFitsTheResult},
        {"RenameAndDeleteChangeHerList", RenameAndDeleteChangeHerList},
        {"ExportAndImportGoThroughHerFiles", ExportAndImportGoThroughHerFiles},
        {"TheSaveButtonSavesTheSelection", TheSaveButtonSavesTheSelection},
        {"ThePaletteMenuOpensTheFinderOrSaves", ThePaletteMenuOpensTheFinderOrSaves},
        {"HerFileIsToldOfWhenTheFinderOpens", HerFileIsToldOfWhenTheFinderOpens},
    });
}
