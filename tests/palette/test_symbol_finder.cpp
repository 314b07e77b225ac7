// The finder's core: how names and queries are folded, which cells a query
// finds in which order, and the recent list with its stored form.

#include "ArabicFold.h"
#include "Finder.h"
#include "Check.h"
#include "RecentSymbols.h"
#include "ShowCells.h"
#include "SymbolFinder.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace palette;
using Cells = std::vector<SymbolCell>;
using Items = std::vector<FinderItem>;

namespace {

constexpr SymbolCell A(int index)
{
    return {PanelAlgebra, index};
}
constexpr SymbolCell L(int index)
{
    return {PanelLetters, index};
}
constexpr SymbolCell G(int index)
{
    return {PanelGeometry, index};
}
constexpr SymbolCell C(int index)
{
    return {PanelCalculus, index};
}

std::string Hex(std::u16string_view text)
{
    std::string out;
    for (char16_t unit : text)
        out += "U+" + std::to_string(unit) + ' ';
    return out;
}

void FoldingReadsEverySpellingAlike()
{
    const struct {
        std::u16string_view typed;
        std::u16string_view folded;
    } cases[] = {
        {u"نِهَايَةٌ", u"نهايه"},                                               // tashkeel dropped, teh marbuta as heh
        {u"\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652\u0670س", u"س"}, // every mark, dagger alef
        {u"مـــجـموع", u"مجموع"},                                           // tatweel
        {u"أ إ آ ٱ ا", u"ا ا ا ا ا"},                                       // the alef forms
        {u"إلى", u"الي"},                                                   // alef maksura as yeh
        {u"قائمة", u"قايمه"},                                               // yeh with hamza as yeh
        {u"مؤشر", u"موشر"},                                                 // waw with hamza as waw
        {u"٠١٢٣٤٥٦٧٨٩", u"0123456789"},                                     // Arabic-Indic digits
        {u"۰۱۲۳۴۵۶۷۸۹", u"0123456789"},                                     // Eastern Arabic-Indic digits
        {u"  SQRT\t Root\n", u"sqrt root"},                                 // Latin capitals, spaces
        {u"ء ه و ي ب", u"ء ه و ي ب"},                                       // left as they are
        {u"\u064E \u0640", u""},                                            // nothing left
    };
    for (const auto& c : cases) {
        const std::u16string folded = FoldForSearch(c.typed);
        if (folded != c.folded)
            check::Report(__FILE__, __LINE__, "folding " + Hex(c.typed) + "gave " + Hex(folded));
    }
}

void QueriesFindTheirCellsBestFirst()
{
    const struct {
        const char* what;
        std::u16string_view query;
        Cells recent;
        Cells found;
    } cases[] = {
        {"whole name first, then word starts", u"اكبر من", {}, {A(4), A(1)}},
        {"hamza above and kasra", u"أكبر مِن", {}, {A(4), A(1)}},
        {"hamza below", u"إكبر من", {}, {A(4), A(1)}},
        {"a word start of a later word", u"يساوي", {}, {A(0), A(1), A(2), A(5)}},
        // Four cells are called "نهاية" (one with a trailing space); then
        // the names with "نهاية" as a later word, in catalogue order.
        {"teh marbuta typed as heh", u"نهايه", {}, {C(11), C(25), C(39), C(53), G(8), C(38), C(40), C(52)}},
        {"ties broken by recent use",
         u"نهاية",
         {C(53), A(3), C(40)},
         {C(53), C(11), C(25), C(39), C(40), G(8), C(38), C(52)}},
        {"alef maksura typed as yeh", u"الي", {}, {G(8), C(26), C(40), C(54)}},
        {"yeh with hamza and teh marbuta", u"قايمه", {}, {G(37)}},
        // "تكملة الجذر بسط" holds heh inside its first word.
        {"tatweel in the name", u"ه بسط", {}, {L(9), L(32)}},
        {"alef wasla", u"ٱلجذر الأصغر", {}, {G(31), G(30)}},
        // "جذر اكبر" begins with the word; "الجذر" only holds it.
        {"inside a word after word starts",
         u"جذر",
         {},
         {G(35), L(32), L(33), L(46), L(47), G(30), G(31), G(32), G(33), G(34)}},
        {"Latin keyword, any case",
         u"SQRT",
         {},
         {L(32), L(33), L(46), L(47), G(30), G(31), G(32), G(33), G(34), G(35)}},
        {"keyword word start",
         u"integ",
         {},
         {A(40), C(0), C(1), C(2), C(3), C(4), C(15), C(16), C(17), C(28), C(29), C(30), C(31), C(42), C(43), C(44),
          C(45)}},
        {"Arabic and Latin words together",
         u"تكامل upper",
         {},
         {C(0), C(1), C(2), C(3), C(28), C(29), C(30), C(31)}},
        {"union", u"union", {}, {A(23)}},
        {"nothing matches", u"زززز", {}, {}},
    };
    const SymbolFinder finder;
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("QueriesFindTheirCellsBestFirst: ") + c.what;
        CHECK_EQ(finder.Find(c.query, c.recent), c.found);
    }
}

void AnEmptyQueryListsTheRecentNamedCells()
{
    const SymbolFinder finder;
    const Cells recent = {C(4), C(14), A(3), G(42)}; // Calculus 14 and Geometry 42 have no name
    for (std::u16string_view query : {u"", u"   ", u"\u064E\u0640"})
        CHECK_EQ(finder.Find(query, recent), (Cells{C(4), A(3)}));
    // No query ever lists a cell without a name.
    for (std::u16string_view query : {u"ا", u"e", u"ل"})
        for (SymbolCell cell : finder.Find(query, {}))
            CHECK(!(cell == C(14) || cell == G(42) || cell == G(43)));
}

void UseMovesACellToTheFrontOfAtMostFourteen()
{
    Items full;
    for (int i = 0; i < 14; ++i)
        full.push_back(A(i));
    Items fullAfterUse = {C(4)};
    fullAfterUse.insert(fullAfterUse.end(), full.begin(), full.begin() + 13);
    const FinderItem ready = FinderItem::Ready(u"اقتضاء");
    const FinderItem own = FinderItem::Own(u"تجربة");
    const struct {
        const char* what;
        Items recent;
        FinderItem used;
        Items after;
    } cases[] = {
        {"first use", {}, C(4), {C(4)}},
        {"used again", {A(3), C(4), L(2)}, C(4), {C(4), A(3), L(2)}},
        {"the oldest falls off", full, C(4), fullAfterUse},
        {"a cell without a name is not listed", {A(3)}, C(14), {A(3)}},
        {"expressions count as symbols do", {A(3), ready}, own, {own, A(3), ready}},
        {"a ready expression used again", {A(3), ready}, ready, {ready, A(3)}},
        {"an unknown ready expression is not listed", {A(3)}, FinderItem::Ready(u"لا شيء"), {A(3)}},
        {"an expression without a name is not listed", {A(3)}, FinderItem::Own(u""), {A(3)}},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("UseMovesACellToTheFrontOfAtMostFourteen: ") + c.what;
        CHECK_EQ(WithUse(c.recent, c.used), c.after);
    }
}

void TheStoredListReadsBackAndDamageReadsAsEmpty()
{
    Items full;
    for (int i = 0; i < 14; ++i)
        full.push_back(L(55 - i));
    CHECK_EQ(ParseRecent(FormatRecent(full)), full);
    CHECK_EQ(FormatRecent({C(4), A(3)}), std::string("glyphboard recent symbols 1\nCalculus 4\nAlgebra 3\n"));
    CHECK_EQ(ParseRecent("glyphboard recent symbols 1\n"), Items{});
    // Expressions by name, in UTF-8.
    const Items mixed = {FinderItem::Own(u"تجربة"), C(4), FinderItem::Ready(u"اقتضاء")};
    CHECK_EQ(FormatRecent(mixed),
             std::string("glyphboard recent symbols 1\nown \xD8\xAA\xD8\xAC\xD8\xB1\xD8\xA8\xD8\xA9\n"
                         "Calculus 4\nready \xD8\xA7\xD9\x82\xD8\xAA\xD8\xB6\xD8\xA7\xD8\xA1\n"));
    CHECK_EQ(ParseRecent(FormatRecent(mixed)), mixed);

    const std::string header = "glyphboard recent symbols 1\n";
    std::string fifteen = header;
    for (int i = 0; i < 15; ++i)
        fifteen += "Letters " + std::to_string(i) + "\n";
    const struct {
        const char* what;
        std::string text;
    } damaged[] = {
        {"empty", ""},
        {"no header", "Calculus 4\n"},
        {"another header", "glyphboard recent symbols 2\nCalculus 4\n"},
        {"last line cut short", header + "Calculus 4\nAlgebra 1"},
        {"unknown panel", header + "Physics 4\n"},
        {"index out of range", header + "Calculus 56\n"},
        {"negative index", header + "Calculus -1\n"},
        {"not a number", header + "Calculus four\n"},
        {"two spaces", header + "Calculus  4\n"},
        {"carriage return", header + "Calculus 4\r\n"},
        {"cell without a name", header + "Calculus 14\n"},
        {"listed twice", header + "Calculus 4\nAlgebra 3\nCalculus 4\n"},
        {"fifteen cells", fifteen},
        {"bytes of another file", std::string("\x89PNG\r\n\x1A\n\0\0", 10)},
        {"unknown ready expression", header + "ready nothing\n"},
        {"expression name not UTF-8", header + "own \xD8\n"},
        {"own expression without a name", header + "own \n"},
    };
    for (const auto& c : damaged) {
        check::CurrentCase() = std::string("TheStoredListReadsBackAndDamageReadsAsEmpty: ") + c.what;
        CHECK_EQ(ParseRecent(c.text), Items{});
    }
}

struct MemoryStore final : RecentStore {
    std::optional<std::string> Read() const override { return text; }
    bool Write(std::string_view written) override
    {
        ++writes;
        text = std::string(written);
        return true;
    }
    std::optional<std::string> text;
    int writes = 0;
};

// A use rewrites the whole stored list; a damaged or missing one is
// replaced by a list of the one cell just used.
void AUseRewritesTheWholeStoredList()
{
    const struct {
        const char* what;
        std::optional<std::string> stored;
        std::string after;
    } cases[] = {
        {"nothing stored", std::nullopt, "glyphboard recent symbols 1\nCalculus 4\n"},
        {"damaged", std::string("glyphboard recent symbols 1\nAlgebra 3\nAlg"),
         "glyphboard recent symbols 1\nCalculus 4\n"},
        {"a list", std::string("glyphboard recent symbols 1\nAlgebra 3\nCalculus 4\n"),
         "glyphboard recent symbols 1\nCalculus 4\nAlgebra 3\n"},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("AUseRewritesTheWholeStoredList: ") + c.what;
        MemoryStore store;
        store.text = c.stored;
        RememberUse(store, C(4));
        CHECK_EQ(store.writes, 1);
        CHECK_EQ(store.text.value_or("(nothing)"), c.after);
    }
}

// Expressions are found by name and keyword as cells are, beside them:
// within a rank the cells first, then her own expressions, then the ready
// ones; an empty query lists what was used last and still exists.
void ExpressionsAreFoundBesideSymbols()
{
    const std::vector<Expression> own = {
        {u"تجربة", u"implies mine", {{u"ئ ", u"Al-DizaDorvan"}}},
        {u"أخرى", u"other", {{u"س", u"Traditional Arabic"}}},
    };
    Finder finder;
    finder.SetOwnExpressions(&own);

    const Items found = finder.Find(u"implies", {});
    const auto place = [&](const FinderItem& item) {
        return static_cast<std::size_t>(std::find(found.begin(), found.end(), item) - found.begin());
    };
    CHECK(place(A(28)) < place(FinderItem::Own(u"تجربة")));
    CHECK(place(FinderItem::Own(u"تجربة")) < place(FinderItem::Ready(u"اقتضاء")));
    CHECK(place(FinderItem::Ready(u"اقتضاء")) < found.size());
    CHECK_EQ(place(FinderItem::Own(u"أخرى")), found.size());

    // The name, without its hamza, finds the expression first.
    CHECK_EQ(Items{finder.Find(u"اقتضاء", {}).at(0)}, Items{FinderItem::Ready(u"اقتضاء")});
    CHECK_EQ(Items{finder.Find(u"اخرى", {}).at(0)}, Items{FinderItem::Own(u"أخرى")});
    const Expression* typed = finder.ExpressionOf(FinderItem::Own(u"أخرى"));
    CHECK(typed == &own[1]);
    CHECK(finder.ExpressionOf(FinderItem::Own(u"محذوفة")) == nullptr);

    const Items recent = {FinderItem::Own(u"محذوفة"), FinderItem::Ready(u"اقتضاء"), C(4), FinderItem::Own(u"أخرى")};
    CHECK_EQ(finder.Find(u"", recent), (Items{FinderItem::Ready(u"اقتضاء"), C(4), FinderItem::Own(u"أخرى")}));
}

} // namespace

int main()
{
    return check::Run({
        {"FoldingReadsEverySpellingAlike", FoldingReadsEverySpellingAlike},
        {"QueriesFindTheirCellsBestFirst", QueriesFindTheirCellsBestFirst},
        {"AnEmptyQueryListsTheRecentNamedCells", AnEmptyQueryListsTheRecentNamedCells},
        {"UseMovesACellToTheFrontOfAtMostFourteen", UseMovesACellToTheFrontOfAtMostFourteen},
        {"TheStoredListReadsBackAndDamageReadsAsEmpty", TheStoredListReadsBackAndDamageReadsAsEmpty},
        {"AUseRewritesTheWholeStoredList", AUseRewritesTheWholeStoredList},
        {"ExpressionsAreFoundBesideSymbols", ExpressionsAreFoundBesideSymbols},
    });
}
