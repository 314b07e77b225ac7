// The teacher's own expressions: their file reads back what was written,
// a damaged file loses nothing, what may be kept, and what saving,
// renaming and importing ask and tell in every front end.

#include "Check.h"
#include "ExpressionEditing.h"
#include "ExpressionTexts.h"
#include "MemoryStores.h"
#include "OwnExpressions.h"
#include "Utf8.h"

#include <algorithm>
#include <deque>
#include <random>

#include <string>
#include <vector>

using namespace palette;
using namespace palette::testing;
using doclink::TextRun;

namespace {

const std::u16string kDiza = u"Al-DizaDorvan";
const std::u16string kZavura = u"Al-ZavuraDorvan";
const std::u16string kArabic = u"Traditional Arabic";

bool Ok(Saved saved)
{
    return saved == Saved::Yes;
}

std::vector<std::string> Names(const std::vector<Expression>& expressions)
{
    std::vector<std::string> names;
    for (const Expression& expression : expressions)
        names.push_back(check::Utf8(expression.name));
    return names;
}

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
        {"a name that cannot be read takes the expressions on both sides",
         header + "أ\tAl-DizaDorvan\t[\n\xFF\tAl-DizaDorvan\t[\nب\tAl-DizaDorvan\t/\nب\tAl-DizaDorvan\t]\n" + good,
         {"جيد"},
         {"line 3: the name is empty or malformed", "line 4: left out with the line above"}},
        {"a name that starts with an escaped #", header + "\\#أ\tAl-DizaDorvan\t[\n", {"#أ"}, {}},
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
    MemoryExpressionStore store;
    store.text = "glyphboard expressions 1\nجيد\tAl-DizaDorvan\t[\nأ\tArial\tس\n";
    OwnExpressions own(store);
    own.Load();
    CHECK_EQ(Names(own.List()), std::vector<std::string>{"جيد"});
    CHECK_EQ(own.Problems().size(), std::size_t(1));
    CHECK_EQ(store.writes, 0);

    CHECK(Ok(own.Put({u"تجربة", u"", {{u"/", kDiza}}})));
    CHECK_EQ(store.copies,
             std::vector<std::string>{"glyphboard expressions 1\nجيد\tAl-DizaDorvan\t[\nأ\tArial\tس\n"});
    CHECK_EQ(own.TakeKeptCopy(), std::string("expressions.tsv.damaged"));
    CHECK_EQ(own.TakeKeptCopy(), std::string());
    CHECK(Ok(own.Remove(u"جيد")));
    CHECK_EQ(store.copies.size(), std::size_t(1));
    CHECK_EQ(own.TakeKeptCopy(), std::string());
    CHECK_EQ(Names(ParseExpressions(*store.text).expressions), std::vector<std::string>{"تجربة"});
}

void ChangesAreSavedOrNotMadeAtAll()
{
    MemoryExpressionStore store;
    OwnExpressions own(store);
    own.Load();
    const Expression first{u"أ", u"", {{u"[", kDiza}}};
    CHECK(Ok(own.Put(first)));
    CHECK(Ok(own.Put({u"ب", u"", {{u"/", kDiza}}})));
    // The same name replaces; a free name counts up.
    CHECK(Ok(own.Put({u"أ", u"", {{u"]", kZavura}}})));
    CHECK_EQ(Names(own.List()), (std::vector<std::string>{"أ", "ب"}));
    CHECK(own.Find(u"أ")->runs == (std::vector<TextRun>{{u"]", kZavura}}));
    CHECK(!Ok(own.Rename(u"أ", u"ب")));
    CHECK(Ok(own.Rename(u"أ", u"ج")));
    CHECK_EQ(Names(ParseExpressions(*store.text).expressions), (std::vector<std::string>{"ج", "ب"}));

    store.failWrites = true;
    CHECK(!Ok(own.Remove(u"ب")));
    CHECK_EQ(Names(own.List()), (std::vector<std::string>{"ج", "ب"}));
}

void OnlyATypableExpressionIsKept()
{
    const std::u16string long2000(2000, u'س');
    const struct {
        const char* what;
        std::vector<TextRun> runs;
        RefusedBecause refused;
    } cases[] = {
        {"math and text", {{u"س", kArabic}, {u"[", kDiza}}, RefusedBecause::Nothing},
        {"2,000 units", {{long2000.substr(1), kArabic}, {u"[", kDiza}}, RefusedBecause::Nothing},
        {"2,001 units", {{long2000, kArabic}, {u"[", kDiza}}, RefusedBecause::TooLong},
        {"no math font", {{u"س", kArabic}}, RefusedBecause::NoMathFont},
        {"a math font with no text", {{u"س", kArabic}, {u"", kDiza}}, RefusedBecause::NoMathFont},
        {"nothing", {}, RefusedBecause::Empty},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("OnlyATypableExpressionIsKept: ") + c.what;
        CHECK(CheckRuns(c.runs) == c.refused);
    }
}

// A name is one line of at most 100 units with something besides blanks,
// kept as she typed it.
void ANameIsOneLineOfAtMostAHundredUnits()
{
    const struct {
        const char* what;
        std::u16string name;
        bool good;
    } cases[] = {
        {"a word", u"أ", true},
        {"spaces and a hash around it", u" #أ ", true},
        {"marks alone", u"ًّ", true},
        {"a character outside the first plane", u"𝑥", true},
        {"100 units", std::u16string(100, u'ب'), true},
        {"101 units", std::u16string(101, u'ب'), false},
        {"empty", u"", false},
        {"blanks only", u"  　", false},
        {"a tab", u"أ\tب", false},
        {"a line feed", u"أ\nب", false},
        {"a paragraph break", u"أ\rب", false},
        {"a lone surrogate", std::u16string(u"أ") + char16_t(0xD835), false},
        {"a lone low surrogate", std::u16string(1, char16_t(0xDC65)) + u"أ", false},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("ANameIsOneLineOfAtMostAHundredUnits: ") + c.what;
        CHECK_EQ(IsGoodName(c.name), c.good);
    }
}

// "Keep both" counts up past the names taken, and shortens a long name
// before its number so that the whole stays a good name.
void KeepingBothShortensBeforeTheNumber()
{
    const std::u16string hundred = u"#١ تجربة" + std::u16string(92, u'س');
    const std::u16string astral = std::u16string(95, u'س') + u"𝑥" + u"ص"; // 98 units
    const struct {
        const char* what;
        std::u16string name;
        std::vector<std::u16string> taken;
        std::u16string free;
    } cases[] = {
        {"free already", u"أ", {}, u"أ"},
        {"the first number", u"أ", {u"أ"}, u"أ (2)"},
        {"past the numbers taken", u"أ", {u"أ", u"أ (2)", u"أ (3)"}, u"أ (4)"},
        {"100 units", hundred, {hundred}, hundred.substr(0, 96) + u" (2)"},
        {"97 units", hundred.substr(0, 97), {hundred.substr(0, 97)}, hundred.substr(0, 96) + u" (2)"},
        {"96 units", hundred.substr(0, 96), {hundred.substr(0, 96)}, hundred.substr(0, 96) + u" (2)"},
        {"two digits",
         hundred,
         {hundred, hundred.substr(0, 96) + u" (2)", hundred.substr(0, 96) + u" (3)",
          hundred.substr(0, 96) + u" (4)", hundred.substr(0, 96) + u" (5)", hundred.substr(0, 96) + u" (6)",
          hundred.substr(0, 96) + u" (7)", hundred.substr(0, 96) + u" (8)", hundred.substr(0, 96) + u" (9)"},
         hundred.substr(0, 95) + u" (10)"},
        {"never inside a character", astral, {astral}, std::u16string(95, u'س') + u" (2)"},
    };
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("KeepingBothShortensBeforeTheNumber: ") + c.what;
        const std::u16string free = FreeName(c.name, [&](std::u16string_view name) {
            return std::find(c.taken.begin(), c.taken.end(), name) != c.taken.end();
        });
        CHECK_EQ(check::Utf8(free), check::Utf8(c.free));
        CHECK(IsGoodName(free));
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
        {"a new name, kept as typed",
         doclink::SelectionRuns{math, false},
         u" #ب ",
         {},
         false,
         {asked},
         {"أ", " #ب "}},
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
        MemoryExpressionStore store;
        OwnExpressions own(store);
        own.Load();
        CHECK(Ok(own.Put({u"أ", u"", {{u"/", kZavura}}})));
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
    MemoryExpressionStore store;
    OwnExpressions own(store);
    own.Load();
    CHECK(Ok(own.PutAll({{u"س", u"", {{u"[", kDiza}}}, {u"س (2)", u"", {{u"]", kDiza}}}})));
    const std::string file =
        FormatExpressions({{u"س (3)", u"", {{u"/", kDiza}}}, {u"س", u"", {{u"+", kDiza}}}}) + "تالف\tArial\tس\n";
    ScriptedDialogs dialogs;
    dialogs.inUse = {ExpressionDialogs::NameInUse::KeepBoth};
    ExpressionEditing editing(own, dialogs);
    CHECK(editing.Import(FileRead{file}, u"C:\\shared.tsv"));
    CHECK_EQ(Names(own.List()), (std::vector<std::string>{"س", "س (2)", "س (3)", "س (4)"}));
    CHECK(own.Find(u"س (2)")->runs == (std::vector<TextRun>{{u"]", kDiza}}));
    CHECK(own.Find(u"س (4)")->runs == (std::vector<TextRun>{{u"+", kDiza}}));
    CHECK_EQ(dialogs.seen.size(), std::size_t(2));
    CHECK(dialogs.seen[1].starts_with(Told(texts::kImportProblems) + "line 5:"));

    // Replacing takes the file's; an unreadable file changes nothing.
    dialogs.seen.clear();
    dialogs.inUse = {ExpressionDialogs::NameInUse::Replace};
    CHECK(editing.Import(FileRead{FormatExpressions({{u"س (2)", u"", {{u"-", kDiza}}}})}, u"b.tsv"));
    CHECK(own.Find(u"س (2)")->runs == (std::vector<TextRun>{{u"-", kDiza}}));
    CHECK(!editing.Import(FileRead{{}, ReadFailure::NoPermission}, u"b.tsv"));
    CHECK_EQ(dialogs.seen.back(), std::string("told تعذرت قراءة الملف b.tsv، لأنه لا إذن لك بقراءته."));
    CHECK(!editing.Import(FileRead{{}, ReadFailure::TooLarge, 16 * 1024 * 1024 + 1}, u"b.tsv"));
    CHECK_EQ(dialogs.seen.back(),
             std::string("told لم يستورد الملف b.tsv: حجمه ١٦٫١ ميغابايت، وأكبر ملف يستورد ١٦ ميغابايت."));
    CHECK_EQ(own.List().size(), std::size_t(4));
}

// Renaming refuses a name in use or a bad one, and says why.
void RenamingRefusesANameInUse()
{
    MemoryExpressionStore store;
    OwnExpressions own(store);
    own.Load();
    CHECK(Ok(own.PutAll({{u"أ", u"", {{u"[", kDiza}}}, {u"ب", u"", {{u"]", kDiza}}}})));
    ScriptedDialogs dialogs;
    ExpressionEditing editing(own, dialogs);
    dialogs.names = {u"ب", std::u16string(101, u'ج'), u" ج "};
    CHECK(!editing.Rename(u"أ"));
    CHECK_EQ(dialogs.seen.back(), std::string("told يوجد تعبير باسم «ب»: اختر اسمًا آخر."));
    CHECK(!editing.Rename(u"أ"));
    CHECK_EQ(dialogs.seen.back(), Told(texts::kRefusedBadName));
    CHECK(editing.Rename(u"أ"));
    CHECK_EQ(Names(own.List()), (std::vector<std::string>{" ج ", "ب"}));
    CHECK(editing.Remove(u"ب"));
    CHECK(!editing.Remove(u"ب"));
    CHECK_EQ(Names(ParseExpressions(*store.text).expressions), std::vector<std::string>{" ج "});
}

// Any name she can type reads back as it was written, a leading "#" too,
// which stays a note only where a line of the file starts with it; its
// "keep both" twin as well.
void EveryGoodNameSurvivesASaveAndALoad()
{
    const std::u16string hundred = u"#١ تجربة" + std::u16string(92, u'س');
    std::u16string marks;
    for (char16_t mark = 0x064B; mark <= 0x065F; ++mark)
        marks += mark;
    marks += u"\u0670\u06D6\u06ED";
    const std::u16string names[] = {
        u"#١ تجربة",
        u"#",
        u"##",
        u"\\#",
        u" مسافة قبله",
        u"مسافة بعده ",
        u"شرطة \\ مائلة\\",
        u"\\t ليس جدولة",
        u"ب" + marks,
        hundred,
        hundred.substr(0, 96) + u" (2)",
        u"\U0001D465 خارج المستوى الأول",
    };
    std::vector<Expression> written;
    for (const std::u16string& name : names) {
        CHECK(IsGoodName(name));
        written.push_back({name, u"", {{u"[", kDiza}}});
    }
    MemoryExpressionStore store;
    OwnExpressions own(store);
    own.Load();
    CHECK(Ok(own.PutAll(written)));
    // A leading "#" is written escaped; a "#" elsewhere as it is.
    CHECK(store.text->find("\n\\#١ تجربة\t") != std::string::npos);
    CHECK(store.text->find("\n##\t") == std::string::npos);
    OwnExpressions again(store);
    again.Load();
    CHECK(again.List() == written);
    CHECK_EQ(again.Problems(), std::vector<std::string>{});
    // A file of an older palette reads as it did: notes stay notes.
    const ExpressionFile old = ParseExpressions("glyphboard expressions 1\n# a note\t\t\n#أ\tAl-DizaDorvan\t[\n");
    CHECK(old.expressions.empty());
    CHECK(old.problems.empty());
}

// A file that is there but cannot be read is never replaced: she is told
// why when the finder opens (once), every change is refused with that
// reason before she is asked anything, and each later step reads it again,
// so that once it can be read her change goes into the whole file.
void AFileThatCannotBeReadIsNeverReplaced()
{
    const struct {
        ReadFailure failure;
        std::uint64_t size;
        const char* why;
    } cases[] = {
        {ReadFailure::NoPermission, 0, "لا إذن لك بقراءته"},
        {ReadFailure::InUse, 0, "مفتوح في برنامج آخر يمنع قراءته"},
        {ReadFailure::NotAFile, 0, "ليس ملفًا"},
        {ReadFailure::Unavailable, 0, "في مكان لا يمكن الوصول إليه الآن"},
        {ReadFailure::TooLarge, 17 * 1024 * 1024, "أكبر من أن يقرأ: حجمه ١٧ ميغابايت، وأكبر ملف يقرأ ١٦ ميغابايت"},
        {ReadFailure::Other, 0, "لم يسمح النظام بقراءته"},
    };
    const std::string stored = FormatExpressions({{u"أ", u"", {{u"[", kDiza}}}});
    for (const auto& c : cases) {
        check::CurrentCase() = std::string("AFileThatCannotBeReadIsNeverReplaced: ") + c.why;
        MemoryExpressionStore store;
        store.text = stored;
        store.failure = c.failure;
        store.size = c.size;
        OwnExpressions own(store);
        own.Load();
        CHECK(own.List().empty());
        CHECK(own.Put({u"ب", u"", {{u"/", kDiza}}}) == Saved::NotRead);
        CHECK(own.Remove(u"أ") == Saved::NotRead);

        ScriptedDialogs dialogs;
        dialogs.names = {u"ب"};
        ExpressionEditing editing(own, dialogs);
        editing.TellFileState();
        editing.TellFileState();
        CHECK(!editing.SaveSelection(doclink::SelectionRuns{{{u"/", kDiza}}, false}));
        CHECK(!editing.Import(FileRead{FormatExpressions({{u"ج", u"", {{u"]", kDiza}}}})}, u"b.tsv"));
        CHECK_EQ(dialogs.seen.size(), std::size_t(3));
        const std::string unread =
            "told تعذرت قراءة ملف تعبيراتك C:\\her\\expressions.tsv، لأنه " + std::string(c.why);
        CHECK(dialogs.seen[0].starts_with(unread));
        const std::string refused =
            "told لم يحفظ التغيير: تعذرت قراءة ملف تعبيراتك C:\\her\\expressions.tsv، لأنه " + std::string(c.why);
        CHECK(dialogs.seen[1].starts_with(refused));
        CHECK(dialogs.seen[2].starts_with(refused));
        CHECK_EQ(store.writes, 0);
        CHECK_EQ(*store.text, stored);

        // Readable again: the next save reads it first and keeps what it held.
        store.failure = ReadFailure::None;
        dialogs.seen.clear();
        CHECK(editing.SaveSelection(doclink::SelectionRuns{{{u"/", kDiza}}, false}));
        CHECK_EQ(dialogs.seen, std::vector<std::string>{std::string("name? ") + texts::kSaveSelection});
        CHECK_EQ(Names(ParseExpressions(*store.text).expressions), (std::vector<std::string>{"أ", "ب"}));
    }
}

// The first change of a damaged file keeps it whole as a copy, and the
// message she sees says where.
void SheIsToldWhereTheDamagedFileWasKept()
{
    MemoryExpressionStore store;
    store.text = "glyphboard expressions 1\nجيد\tAl-DizaDorvan\t[\nتالف\tArial\tس\n";
    OwnExpressions own(store);
    own.Load();
    ScriptedDialogs dialogs;
    dialogs.names = {u"ب"};
    ExpressionEditing editing(own, dialogs);
    CHECK(editing.SaveSelection(doclink::SelectionRuns{{{u"/", kDiza}}, false}));
    CHECK_EQ(dialogs.seen, (std::vector<std::string>{std::string("name? ") + texts::kSaveSelection,
                                                     "told حُفظ ملف التعبيرات كما كان، بأسطره التالفة، في الملف "
                                                     "expressions.tsv.damaged."}));
    CHECK(Ok(own.Remove(u"ب")));
    CHECK_EQ(store.copies.size(), std::size_t(1));
}

// The file format against generated expressions and damage, from a fixed
// seed so that a failure repeats.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : random_(seed) { }

    std::size_t Below(std::size_t bound)
    {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
    }

    // Any well-formed UTF-16: the characters a file or a name trips on
    // most, Arabic letters, marks and digits, and one outside the first
    // plane.
    std::u16string Text(std::size_t most, bool name)
    {
        static const std::u16string kSpecial = u"#\\ \t\n\r\u00A0\u200F\uFEFF\u2028xy";
        std::u16string text;
        const std::size_t length = 1 + Below(most);
        while (text.size() < length) {
            switch (Below(5)) {
            case 0: text += kSpecial[Below(kSpecial.size())]; break;
            case 1: text += static_cast<char16_t>(0x0621 + Below(0x064A - 0x0621 + 1)); break;
            case 2: text += static_cast<char16_t>(0x064B + Below(0x065F - 0x064B + 1)); break;
            case 3: text += static_cast<char16_t>(0x0660 + Below(10)); break;
            default: text += u"\U0001D465"; break;
            }
        }
        if (name && text.size() > kLongestExpressionName)
            text.resize(kLongestExpressionName);
        return text;
    }

    // Expressions with good names and runs, every name its own.
    std::vector<Expression> Expressions(std::size_t count)
    {
        std::vector<Expression> expressions;
        while (expressions.size() < count) {
            std::u16string name = Text(Below(2) ? 12 : kLongestExpressionName, true);
            if (!IsGoodName(name)) {
                // Tabs and line breaks are refused by the name rule, and
                // names of blanks alone.
                CHECK(name.find_first_of(u"\t\n\r") != std::u16string::npos
                      || name.find_first_not_of(u" \u00A0\u2028") == std::u16string::npos);
                continue;
            }
            if (std::any_of(expressions.begin(), expressions.end(),
                            [&](const Expression& known) { return known.name == name; }))
                continue;
            Expression expression{name, u"", {}};
            const std::size_t runs = 1 + Below(4);
            for (std::size_t i = 0; i < runs; ++i)
                expression.runs.push_back(
                    {Text(i == 0 ? 30 : 400, false), i % 2 ? kArabic : (Below(2) ? kDiza : kZavura)});
            if (CheckRuns(expression.runs) == RefusedBecause::Nothing)
                expressions.push_back(std::move(expression));
        }
        return expressions;
    }

private:
    std::mt19937 random_;
};

void TheFileFormatHoldsWhatItIsGiven()
{
    Generator generate(20261214);
    for (int round = 0; round < 200; ++round) {
        check::CurrentCase() = "TheFileFormatHoldsWhatItIsGiven: round " + std::to_string(round);
        const std::vector<Expression> expressions = generate.Expressions(1 + generate.Below(5));
        const ExpressionFile read = ParseExpressions(FormatExpressions(expressions));
        CHECK(read.expressions == expressions);
        CHECK_EQ(read.problems, std::vector<std::string>{});
    }
}

// Damage of every kind: the expressions whose lines it did not touch load
// as they were, whatever loads is sound, nothing is written by loading,
// and the first change keeps the damaged file whole whenever a line was
// named.
void ADamagedFileLosesNothingItCouldRead()
{
    Generator generate(7);
    enum class Damage { Truncated, Flipped, NotUtf8, LongLine, Crlf, Bom };
    const std::pair<Damage, const char*> damages[] = {
        {Damage::Truncated, "truncated"},
        {Damage::Flipped, "a byte flipped"},
        {Damage::NotUtf8, "invalid UTF-8"},
        {Damage::LongLine, "a 1 MB line"},
        {Damage::Crlf, "CRLF"},
        {Damage::Bom, "a BOM"},
    };
    for (const auto& [damage, what] : damages) {
        for (int round = 0; round < 20; ++round) {
            check::CurrentCase() =
                std::string("ADamagedFileLosesNothingItCouldRead: ") + what + ", round " + std::to_string(round);
            const std::vector<Expression> expressions = generate.Expressions(2 + generate.Below(4));
            const std::string sound = FormatExpressions(expressions);
            // Where each expression's lines are: [first byte, end).
            std::vector<std::pair<std::size_t, std::size_t>> places;
            for (const Expression& expression : expressions) {
                const std::string first = FormatExpressions({expression}).substr(sound.find('\n', 25) + 1);
                const std::size_t at = sound.find(first);
                places.push_back({at, at + first.size()});
            }
            std::string damaged = sound;
            std::size_t from = 0; // the damage lies in [from, to)
            std::size_t to = damaged.size();
            switch (damage) {
            case Damage::Truncated:
                from = 1 + generate.Below(damaged.size() - 1);
                damaged.resize(from);
                // The line it cuts is damaged from its start.
                from = damaged.rfind('\n', from - 1) + 1;
                break;
            case Damage::Flipped: {
                const std::size_t at = generate.Below(damaged.size());
                damaged[at] = static_cast<char>(damaged[at] ^ (1 << generate.Below(8)));
                // Its line, and the next one when the byte was a line's end.
                from = at == 0 ? 0 : sound.rfind('\n', at - 1) + 1;
                const std::size_t end = sound.find('\n', at + 1);
                to = end == std::string::npos ? sound.size() : end + 1;
                break;
            }
            case Damage::NotUtf8: {
                // In the text of the first expression's first run: the
                // whole expression is left out, and only it.
                const std::size_t at = sound.find('\t', sound.find('\t', places[0].first) + 1) + 1;
                damaged.insert(at, "\xC0");
                from = places[0].first;
                to = at + 1;
                break;
            }
            case Damage::LongLine:
                from = places.back().second;
                damaged.insert(from, std::string(1024 * 1024, 'x') + '\n');
                to = from;
                break;
            case Damage::Crlf:
                damaged.clear();
                for (char c : sound)
                    damaged += c == '\n' ? std::string("\r\n") : std::string(1, c);
                to = 0;
                break;
            case Damage::Bom:
                damaged = "\xEF\xBB\xBF" + sound;
                from = to = 0;
                break;
            }
            MemoryExpressionStore store;
            store.text = damaged;
            OwnExpressions own(store);
            own.Load();
            for (std::size_t i = 0; i < expressions.size(); ++i) {
                // A line whose name the damage made unreadable takes the
                // expressions on both sides of it along.
                const bool untouched = damage == Damage::Crlf || damage == Damage::Bom || damage == Damage::LongLine
                                       || places[i].second < from || places[i].first > to;
                const Expression* loaded = own.Find(expressions[i].name);
                if (untouched && !(loaded && *loaded == expressions[i]))
                    check::Report(__FILE__, __LINE__, "lost " + check::Utf8(expressions[i].name));
            }
            for (const Expression& loaded : own.List())
                CHECK(IsGoodName(loaded.name) && CheckRuns(loaded.runs) == RefusedBecause::Nothing);
            if (damage == Damage::Crlf)
                CHECK_EQ(own.Problems(), std::vector<std::string>{});
            if (damage == Damage::Bom || damage == Damage::LongLine || damage == Damage::NotUtf8)
                CHECK(!own.Problems().empty());
            CHECK_EQ(store.writes, 0);
            CHECK(Ok(own.Put({u"جديد", u"", {{u"[", kDiza}}})));
            CHECK_EQ(store.copies,
                     own.Problems().empty() ? std::vector<std::string>{} : std::vector<std::string>{damaged});
        }
    }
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
        {"ANameIsOneLineOfAtMostAHundredUnits", ANameIsOneLineOfAtMostAHundredUnits},
        {"KeepingBothShortensBeforeTheNumber", KeepingBothShortensBeforeTheNumber},
        {"EveryGoodNameSurvivesASaveAndALoad", EveryGoodNameSurvivesASaveAndALoad},
        {"AFileThatCannotBeReadIsNeverReplaced", AFileThatCannotBeReadIsNeverReplaced},
        {"SheIsToldWhereTheDamagedFileWasKept", SheIsToldWhereTheDamagedFileWasKept},
        {"TheFileFormatHoldsWhatItIsGiven", TheFileFormatHoldsWhatItIsGiven},
        {"ADamagedFileLosesNothingItCouldRead", ADamagedFileLosesNothingItCouldRead},
        {"SavingTheSelectionAsksAndTells", SavingTheSelectionAsksAndTells},
        {"AnImportNeverReplacesWhatSheDidNotChoose", AnImportNeverReplacesWhatSheDidNotChoose},
        {"RenamingRefusesANameInUse", RenamingRefusesANameInUse},
    });
}
