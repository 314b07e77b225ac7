// The teacher's own expressions: their file reads back what was written,
// a damaged file loses nothing, what may be kept, and what saving,
// renaming and importing ask and tell in every front end.

#include "Check.h"
#include "ExpressionEditing.h"
#include "ExpressionTexts.h"
#include "OwnExpressions.h"
#include "Utf8.h"

#include <deque>

#include <string>
#include <vector>

using namespace palette;
using doclink::TextRun;

namespace {

const std::u16string kDiza = u"Al-DizaDorvan";
const std::u16string kZavura = u"Al-ZavuraDorvan";
const std::u16string kArabic = u"Traditional Arabic";

std::vector<std::string> Names(const std::vector<Expression>& expressions)
{
    std::vector<std::string> names;
    for (const Expression& expression : expressions)
        names.push_back(check::Utf8(expression.name));
    return names;
}

struct MemoryStore final : ExpressionStore {
    std::optional<std::string> Read() const override { return text; }
    bool Write(std::string_view written) override
    {
        ++writes;
        if (failWrites)
            return false;
        text = std::string(written);
        return true;
    }
    std::string KeepCopy() override
    {
        copies.push_back(text.value_or(""));
        return "expressions.damaged";
    }
    std::optional<std::string> text;
    int writes = 0;
    bool failWrites = false;
    std::vector<std::string> copies;
};

void TheFileReadsBackWhatWasWritten()
{
    const std::vector<Expression> written = {
        {u"تجربة", u"", {{u"س = ", kArabic}, {u"[", kDiza}, {u"\r ع\t\\", kZavura}}},
        {u"اسم بعلامة \\ مائلة", u"", {{u"+", kDiza}}},
        {u"جذر تكعيبي", u"", {{u"٣", kArabic, true}, {u" و", kDiza}, {u"س", kArabic}}},
    };
    const std::string text = FormatExpressions(written);
    CHECK(text.starts_with("glyphboard expressions 1\n"));
    // One line per run, the special characters escaped; a raised run's line
    // says so in a fourth column, the others have three.
    CHECK(text.find("\\r \xD8\xB9\\t\\\\\n") != std::string::npos);
    CHECK(text.find("جذر تكعيبي\tTraditional Arabic\t٣\traised\n") != std::string::npos);
    CHECK(text.find("جذر تكعيبي\tTraditional Arabic\tس\n") != std::string::npos);
    const ExpressionFile read = ParseExpressions(text);
    CHECK(read.expressions == written);
    CHECK(read.problems.empty());
    CHECK(ParseExpressions("").expressions.empty());
}

// Every sound expression loads; each bad line is named; an expression with
// a bad line is left out whole.
void ADamagedFileLoadsItsSoundEntries()
{
    const std::string header = "glyphboard expressions 1\n";
    const std::string good = "جيد\tAl-DizaDorvan\t[\n";
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        std::vector<std::string> problems;
    } cases[] = {
        {"two columns", header + good + "أ\tAl-DizaDorvan\n", {"جيد"}, {"line 3: expected 3 columns"}},
        // A fourth column says a run is raised and nothing else: a line
        // with another, or more, is damaged as a line with two is.
        {"a fourth column other than raised",
         header + good + "أ\tAl-DizaDorvan\t[\tlowered\n",
         {"جيد"},
         {"line 3: expected 3 columns"}},
        {"five columns", header + "أ\tAl-DizaDorvan\t[\traised\traised\n" + good, {"جيد"}, {"line 2: expected 3"}},
        {"unknown font", header + "أ\tArial\tس\n" + good, {"جيد"}, {"line 2: unknown font \"Arial\""}},
        {"bad escape", header + good + "أ\tAl-DizaDorvan\t\\q\n", {"جيد"}, {"line 3: the text is malformed"}},
        {"not UTF-8", header + "أ\tAl-DizaDorvan\t\xFF\n" + good, {"جيد"}, {"line 2: the text is malformed"}},
        {"one bad run leaves its expression out",
         header + "أ\tAl-DizaDorvan\t[\nأ\tArial\tس\n" + good,
         {"جيد"},
         {"line 3: unknown font"}},
        {"a name used twice",
         header + good + "ب\tAl-DizaDorvan\t/\n" + good,
         {"جيد", "ب"},
         {"line 4: the name \"جيد\" is used by an expression above"}},
        {"no math font", header + "أ\tTraditional Arabic\tس\n" + good, {"جيد"}, {"\"أ\": not an expression"}},
        {"no header", good, {"جيد"}, {"line 1: the file does not start with"}},
        {"Windows line ends and notes", header + "# a note\r\n\r\n" + "جيد\tAl-DizaDorvan\t[\r\n", {"جيد"}, {}},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("ADamagedFileLoadsItsSoundEntries: ") + c.what;
        const ExpressionFile read = ParseExpressions(c.text);
        CHECK_EQ(Names(read.expressions), c.names);
        CHECK_EQ(read.problems.size(), c.problems.size());
        for (std::size_t i = 0; i < std::min(read.problems.size(), c.problems.size()); ++i)
            if (!read.problems[i].starts_with(c.problems[i]))
                check::Report(__FILE__, __LINE__, read.problems[i] + " does not start with " + c.problems[i]);
    }
}

// Loading writes nothing; the first change after loading a damaged file
// keeps that file as a copy first, and only once.
void ADamagedFileIsKeptBeforeItIsReplaced()
{
    MemoryStore store;
    store.text = "glyphboard expressions 1\nجيد\tAl-DizaDorvan\t[\nأ\tArial\tس\n";
    OwnExpressions own(store);
    own.Load();
    CHECK_EQ(Names(own.List()), std::vector<std::string>{"جيد"});
    CHECK_EQ(own.Problems().size(), std::size_t(1));
    CHECK_EQ(store.writes, 0);

    CHECK(own.Put({u"تجربة", u"", {{u"/", kDiza}}}));
    CHECK_EQ(store.copies,
             std::vector<std::string>{"glyphboard expressions 1\nجيد\tAl-DizaDorvan\t[\nأ\tArial\tس\n"});
    CHECK(own.Problems().back().find("expressions.damaged") != std::string::npos);
    CHECK(own.Remove(u"جيد"));
    CHECK_EQ(store.copies.size(), std::size_t(1));
    CHECK_EQ(Names(ParseExpressions(*store.text).expressions), std::vector<std::string>{"تجربة"});
}

void ChangesAreSavedOrNotMadeAtAll()
{
    MemoryStore store;
    OwnExpressions own(store);
    own.Load();
    const Expression first{u"أ", u"", {{u"[", kDiza}}};
    CHECK(own.Put(first));
    CHECK(own.Put({u"ب", u"", {{u"/", kDiza}}}));
    // The same name replaces; a free name counts up.
    CHECK(own.Put({u"أ", u"", {{u"]", kZavura}}}));
    CHECK_EQ(Names(own.List()), (std::vector<std::string>{"أ", "ب"}));
    CHECK(own.Find(u"أ")->runs == (std::vector<TextRun>{{u"]", kZavura}}));
    CHECK(own.FreeName(u"أ") == u"أ (2)");
    CHECK(own.FreeName(u"ج") == u"ج");
    CHECK(!own.Rename(u"أ", u"ب"));
    CHECK(own.Rename(u"أ", u"ج"));
    CHECK_EQ(Names(ParseExpressions(*store.text).expressions), (std::vector<std::string>{"ج", "ب"}));

    store.failWrites = true;
    CHECK(!own.Remove(u"ب"));
    CHECK_EQ(Names(own.List()), (std::vector<std::string>{"ج", "ب"}));
}

void OnlyATypableExpressionIsKept()
{
    const std::u16string long2000(2000, u'س');
    const struct {
        const char* what;
        std::u16string name;
        std::vector<TextRun> runs;
        RefusedBecause refused;
    } cases[] = {
        {"math and text", u"أ", {{u"س", kArabic}, {u"[", kDiza}}, RefusedBecause::Nothing},
        {"2,000 units", u"أ", {{long2000.substr(1), kArabic}, {u"[", kDiza}}, RefusedBecause::Nothing},
        {"2,001 units", u"أ", {{long2000, kArabic}, {u"[", kDiza}}, RefusedBecause::TooLong},
        {"no math font", u"أ", {{u"س", kArabic}}, RefusedBecause::NoMathFont},
        {"nothing", u"أ", {}, RefusedBecause::Empty},
        {"no name", u" ", {{u"[", kDiza}}, RefusedBecause::BadName},
        {"a tab in the name", u"أ\tب", {{u"[", kDiza}}, RefusedBecause::BadName},
        {"a name of 100 units", std::u16string(100, u'ب'), {{u"[", kDiza}}, RefusedBecause::Nothing},
        {"a name of 101 units", std::u16string(101, u'ب'), {{u"[", kDiza}}, RefusedBecause::BadName},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("OnlyATypableExpressionIsKept: ") + c.what;
        CHECK(CheckExpression(c.name, c.runs) == c.refused);
    }
}

// The answers a teacher gives, in order, and what she was asked and told.
struct ScriptedDialogs final : ExpressionDialogs {
    std::deque<std::optional<std::u16string>> names;
    std::deque<NameInUse> inUse;
    std::vector<std::string> seen;

    std::optional<std::u16string> AskName(std::u16string_view title, std::u16string_view,
                                          std::u16string_view) override
    {
        seen.push_back("name? " + glyphboard::ToUtf8(title));
        std::optional<std::u16string> answer = names.empty() ? std::nullopt : names.front();
        if (!names.empty())
            names.pop_front();
        return answer;
    }
    NameInUse AskNameInUse(std::u16string_view question) override
    {
        seen.push_back("in use? " + glyphboard::ToUtf8(question));
        NameInUse answer = inUse.empty() ? NameInUse::Cancel : inUse.front();
        if (!inUse.empty())
            inUse.pop_front();
        return answer;
    }
    void Tell(std::u16string_view text) override { seen.push_back("told " + glyphboard::ToUtf8(text)); }
};

std::string Told(const char* text)
{
    return std::string("told ") + text;
}

// Saving the selection: refusals come before any name is asked, a name in
// use asks replace or keep both, and only what was kept is said to be.
void SavingTheSelectionAsksAndTells()
{
    using Answer = ExpressionDialogs::NameInUse;
    const std::string asked = std::string("name? ") + texts::kSaveSelection;
    const std::string inUse = "in use? يوجد تعبير باسم «أ». أتستبدله أم تبقي الاثنين؟";
    const std::vector<TextRun> math = {{u"س ", kArabic}, {u"[", kDiza}};
    const struct {
        const char* what;
        std::optional<doclink::SelectionRuns> selection;
        std::optional<std::u16string> name;
        std::vector<Answer> answers;
        bool failWrites;
        std::vector<std::string> seen;
        std::vector<std::string> names;
    } cases[] = {
        {"unreadable: the reader has said why", std::nullopt, u"ب", {}, false, {}, {"أ"}},
        {"nothing selected", doclink::SelectionRuns{}, u"ب", {}, false, {Told(texts::kRefusedEmpty)}, {"أ"}},
        {"too long",
         doclink::SelectionRuns{{{std::u16string(2001, u'س'), kArabic}}, false},
         u"ب",
         {},
         false,
         {Told(texts::kRefusedTooLong)},
         {"أ"}},
        {"plain text",
         doclink::SelectionRuns{{{u"سلام", kArabic}}, false},
         u"ب",
         {},
         false,
         {Told(texts::kRefusedNoMathFont)},
         {"أ"}},
        {"a new name, trimmed", doclink::SelectionRuns{math, false}, u"  ب ", {}, false, {asked}, {"أ", "ب"}},
        {"no name given", doclink::SelectionRuns{math, false}, std::nullopt, {}, false, {asked}, {"أ"}},
        {"a blank name",
         doclink::SelectionRuns{math, false},
         u"   ",
         {},
         false,
         {asked, Told(texts::kRefusedBadName)},
         {"أ"}},
        {"a name in use, replaced",
         doclink::SelectionRuns{math, false},
         u"أ",
         {Answer::Replace},
         false,
         {asked, inUse},
         {"أ"}},
        {"a name in use, both kept",
         doclink::SelectionRuns{math, false},
         u"أ",
         {Answer::KeepBoth},
         false,
         {asked, inUse},
         {"أ", "أ (2)"}},
        {"a name in use, cancelled",
         doclink::SelectionRuns{math, false},
         u"أ",
         {Answer::Cancel},
         false,
         {asked, inUse},
         {"أ"}},
        {"with an object: its text",
         doclink::SelectionRuns{math, true},
         u"ب",
         {},
         false,
         {asked, Told(texts::kOnlyTextSaved)},
         {"أ", "ب"}},
        {"the file cannot be written",
         doclink::SelectionRuns{math, true},
         u"ب",
         {},
         true,
         {asked, Told(texts::kSaveFailed)},
         {"أ"}},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("SavingTheSelectionAsksAndTells: ") + c.what;
        MemoryStore store;
        OwnExpressions own(store);
        own.Load();
        CHECK(own.Put({u"أ", u"", {{u"/", kZavura}}}));
        store.failWrites = c.failWrites;
        ScriptedDialogs dialogs;
        dialogs.names = {c.name};
        dialogs.inUse.assign(c.answers.begin(), c.answers.end());
        ExpressionEditing editing(own, dialogs);
        const bool changed = editing.SaveSelection(c.selection);
        CHECK_EQ(dialogs.seen, c.seen);
        CHECK_EQ(Names(own.List()), c.names);
        CHECK_EQ(Names(ParseExpressions(store.text.value_or("")).expressions), c.names);
        CHECK_EQ(changed, c.names.size() == 2 || (c.answers == std::vector<Answer>{Answer::Replace}));
        if (changed)
            CHECK(own.Find(glyphboard::FromUtf8(c.names.back()).value())->runs == c.selection->runs);
    }
}

// An import asks for each name in use; keeping both takes a name free among
// hers and the file's alike, so that no third expression is replaced.
void AnImportNeverReplacesWhatSheDidNotChoose()
{
    MemoryStore store;
    OwnExpressions own(store);
    own.Load();
    CHECK(own.PutAll({{u"س", u"", {{u"[", kDiza}}}, {u"س (2)", u"", {{u"]", kDiza}}}}));
    const std::string file =
        FormatExpressions({{u"س (3)", u"", {{u"/", kDiza}}}, {u"س", u"", {{u"+", kDiza}}}}) + "تالف\tArial\tس\n";
    ScriptedDialogs dialogs;
    dialogs.inUse = {ExpressionDialogs::NameInUse::KeepBoth};
    ExpressionEditing editing(own, dialogs);
    CHECK(editing.Import(file, u"C:\\shared.tsv"));
    CHECK_EQ(Names(own.List()), (std::vector<std::string>{"س", "س (2)", "س (3)", "س (4)"}));
    CHECK(own.Find(u"س (2)")->runs == (std::vector<TextRun>{{u"]", kDiza}}));
    CHECK(own.Find(u"س (4)")->runs == (std::vector<TextRun>{{u"+", kDiza}}));
    CHECK_EQ(dialogs.seen.size(), std::size_t(2));
    CHECK(dialogs.seen[1].starts_with(Told(texts::kImportProblems) + "line 5:"));

    // Replacing takes the file's; an unreadable file changes nothing.
    dialogs.seen.clear();
    dialogs.inUse = {ExpressionDialogs::NameInUse::Replace};
    CHECK(editing.Import(FormatExpressions({{u"س (2)", u"", {{u"-", kDiza}}}}), u"b.tsv"));
    CHECK(own.Find(u"س (2)")->runs == (std::vector<TextRun>{{u"-", kDiza}}));
    CHECK(!editing.Import(std::nullopt, u"b.tsv"));
    CHECK_EQ(dialogs.seen.back(), std::string("told تعذرت قراءة الملف b.tsv."));
    CHECK_EQ(own.List().size(), std::size_t(4));
}

// Renaming refuses a name in use or a bad one, and says why.
void RenamingRefusesANameInUse()
{
    MemoryStore store;
    OwnExpressions own(store);
    own.Load();
    CHECK(own.PutAll({{u"أ", u"", {{u"[", kDiza}}}, {u"ب", u"", {{u"]", kDiza}}}}));
    ScriptedDialogs dialogs;
    ExpressionEditing editing(own, dialogs);
    dialogs.names = {u"ب", std::u16string(101, u'ج'), u" ج "};
    CHECK(!editing.Rename(u"أ"));
    CHECK_EQ(dialogs.seen.back(), std::string("told يوجد تعبير باسم «ب»: اختر اسمًا آخر."));
    CHECK(!editing.Rename(u"أ"));
    CHECK_EQ(dialogs.seen.back(), Told(texts::kRefusedBadName));
    CHECK(editing.Rename(u"أ"));
    CHECK_EQ(Names(own.List()), (std::vector<std::string>{"ج", "ب"}));
    CHECK(editing.Remove(u"ب"));
    CHECK(!editing.Remove(u"ب"));
    CHECK_EQ(Names(ParseExpressions(*store.text).expressions), std::vector<std::string>{"ج"});
}

} // namespace

int main()
{
    return check::Run({
        {"TheFileReadsBackWhatWasWritten", TheFileReadsBackWhatWasWritten},
        {"ADamagedFileLoadsItsSoundEntries", ADamagedFileLoadsItsSoundEntries},
        {"ADamagedFileIsKeptBeforeItIsReplaced", ADamagedFileIsKeptBeforeItIsReplaced},
        {"ChangesAreSavedOrNotMadeAtAll", ChangesAreSavedOrNotMadeAtAll},
        {"OnlyATypableExpressionIsKept", OnlyATypableExpressionIsKept},
        {"SavingTheSelectionAsksAndTells", SavingTheSelectionAsksAndTells},
        {"AnImportNeverReplacesWhatSheDidNotChoose", AnImportNeverReplacesWhatSheDidNotChoose},
        {"RenamingRefusesANameInUse", RenamingRefusesANameInUse},
    });
}
