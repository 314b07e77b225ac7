// The Word link against a fake Word that behaves as Word is documented to:
// the user's Word shown in this process (its windows on this thread), and
// Word's automation classes registered single-use, so that any creation
// would start a hidden Word without a document.

#include "Check.h"
#include "FakeWord.h"
#include "WordDocumentLink.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using doclink::DocumentLinkError;
using doclink::FailureReason;
using doclink::WordDocumentLink;
using Log = std::vector<std::string>;

namespace {

const char kStarted[] = "hidden Word started";

// The log without the releases: the calls in their order.
Log Calls(const Log& log)
{
    Log calls;
    for (const std::string& line : log) {
        if (line.size() < 9 || line.compare(line.size() - 9, 9, " released") != 0)
            calls.push_back(line);
    }
    return calls;
}

bool Logged(const Log& log, const std::string& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

bool TypedAnything(const Log& log)
{
    return std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("Selection.", 0) == 0 || line.rfind("Font.", 0) == 0;
    });
}

Log Concat(Log first, const Log& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Reaching the window, its checks, and the font embedding of a document
// clicked into for the first time.
const Log kReach = {
    "pane gave Window", "Window.Application get", "Window.Document get",
    "Window.View get",  "View.ReadingLayout get", "Document.ProtectionType get",
};
const Log kFirstClickEmbedding = {
    "Document.FullName get",
    "Document.EmbedTrueTypeFonts get",
    "Document.EmbedTrueTypeFonts put named[-3] true",
    "Document.SaveSubsetFonts put named[-3] false",
    "Document.DoNotEmbedSystemFonts put named[-3] true",
};
const Log kLaterClickEmbedding = {"Document.FullName get"};

// The typing of "\u0633\u0651 \r" in Al-ZavuraDorvan with delete-first, on
// the selection: backspace, the fonts of the other slots read, every slot
// set to the math font, the text, then the right-to-left font back to
// Traditional Arabic and the other slots back to what they were.
const Log kTyping = {
    "Window.Selection get",
    "Selection.TypeBackspace method",
    "Selection.Font get",
    "Font.NameAscii get",
    "Font.NameOther get",
    "Font.NameFarEast get",
    "Selection.Font get",
    "Font.NameBi put named[-3] \"Al-ZavuraDorvan\"",
    "Font.NameAscii put named[-3] \"Al-ZavuraDorvan\"",
    "Font.NameOther put named[-3] \"Al-ZavuraDorvan\"",
    "Font.NameFarEast put named[-3] \"Al-ZavuraDorvan\"",
    "Selection.TypeText method \"\\u0633\\u0651 \\u000D\"",
    "Selection.Font get",
    "Font.NameBi put named[-3] \"Traditional Arabic\"",
    "Font.NameAscii put named[-3] \"Calibri\"",
    "Font.NameOther put named[-3] \"Calibri\"",
    "Font.NameFarEast put named[-3] \"MS Mincho\"",
};

void Click(WordDocumentLink& link)
{
    link.TypeInFont(u"\u0633\u0651 \r", u"Al-ZavuraDorvan", true, u"\u0632");
}

// The click goes to the document in the user's Word, through its pane, and
// no Word is started; the second click into the same document leaves its
// embedding alone. Every object a click takes is released by its end.
void ClickTypesIntoTheUsersWord()
{
    fakeword::Script script;
    fakeword::WordClasses classes(script);
    fakeword::UserWord word(script);
    WordDocumentLink link;

    Click(link);
    CHECK_EQ(Calls(script.log), Concat(Concat(kReach, kFirstClickEmbedding), kTyping));
    CHECK_EQ(script.liveObjects, 1); // the Word's own Application
    script.log.clear();
    Click(link);
    CHECK_EQ(Calls(script.log), Concat(Concat(kReach, kLaterClickEmbedding), kTyping));
    CHECK(!Logged(script.log, kStarted));

    // What Word was left with: the right-to-left font back to the text
    // font, the other slots as they were before the click.
    CHECK(script.fonts[L"NameBi"] == L"Traditional Arabic");
    CHECK(script.fonts[L"NameAscii"] == L"Calibri");
    CHECK(script.fonts[L"NameFarEast"] == L"MS Mincho");
    CHECK(script.embedTrueTypeFonts);
}

// Texts are sent as they stand; the backspace only with delete-first.
void TextsAreSentExactly()
{
    struct Row {
        std::u16string text;
        bool deleteFirst;
        const char* typed;
    };
    const Row rows[] = {
        {u"\u062D\u0645 \u064B", false, "Selection.TypeText method \"\\u062D\\u0645 \\u064B\""},
        {u"", true, "Selection.TypeText method \"\""},
    };
    for (const Row& row : rows) {
        fakeword::Script script;
        fakeword::UserWord word(script);
        WordDocumentLink link;
        link.TypeInFont(row.text, u"Al-DizaDorvan", row.deleteFirst, u"");
        CHECK(Logged(script.log, row.typed));
        CHECK_EQ(Logged(script.log, "Selection.TypeBackspace method"), row.deleteFirst);
    }
}

// Where nothing must be typed: the click fails with the reason the palette
// shows, types nothing and starts no Word.
void SituationsThatTypeNothing()
{
    struct Row {
        const char* name;
        bool userWord; // the user's Word is shown
        bool running;  // its window has lost the activation once
        bool documentOpen;
        bool protectedView;
        long protectionType;
        bool readingLayout;
        FailureReason reason;
    };
    // clang-format off
    const Row rows[] = {
        {"no Word",                      false, false, true,  false, -1, false, FailureReason::Unknown},
        {"start screen",                 true,  true,  false, false, -1, false, FailureReason::NoDocument},
        {"start screen, not yet running", true, false, false, false, -1, false, FailureReason::Unknown},
        {"Protected View",               true,  true,  true,  true,  -1, false, FailureReason::ProtectedView},
        {"read-only",                    true,  true,  true,  false, 3,  false, FailureReason::ReadOnly},
        {"filling in forms",             true,  false, true,  false, 2,  false, FailureReason::ReadOnly},
        {"Reading Mode",                 true,  false, true,  false, -1, true,  FailureReason::ReadingMode},
    };
    // clang-format on
    for (const Row& row : rows) {
        check::CurrentCase() = std::string("SituationsThatTypeNothing, ") + row.name;
        fakeword::Script script;
        script.documentOpen = row.documentOpen;
        script.protectedView = row.protectedView;
        script.protectionType = row.protectionType;
        script.readingLayout = row.readingLayout;
        fakeword::WordClasses classes(script);
        std::optional<fakeword::UserWord> word;
        if (row.userWord) {
            word.emplace(script);
            if (row.running)
                word->LoseActivation();
        }
        WordDocumentLink link;
        const auto error = check::Catch<DocumentLinkError>([&] { Click(link); });
        CHECK(error.has_value());
        if (error)
            CHECK(error->reason() == row.reason);
        CHECK(!TypedAnything(script.log));
        CHECK(!Logged(script.log, kStarted));
        CHECK_EQ(script.liveObjects, row.userWord ? 1 : 0);
    }
    check::CurrentCase() = "SituationsThatTypeNothing";
}

// When the pane does not answer, the Running Object Table serves, once
// Word has entered it: Application, its active document and that
// document's window, then the same click.
void RunningObjectTableServesWhenNoPaneAnswers()
{
    fakeword::Script script;
    script.paneAnswers = false;
    fakeword::WordClasses classes(script);
    fakeword::UserWord word(script);
    WordDocumentLink link;

    CHECK(check::Catch<DocumentLinkError>([&] { Click(link); }).has_value());
    CHECK(!TypedAnything(script.log));

    word.LoseActivation();
    script.log.clear();
    Click(link);
    const Log reach = {
        "Application.ActiveProtectedViewWindow get",
        "Application.ActiveDocument get",
        "Document.ActiveWindow get",
    };
    CHECK_EQ(Calls(script.log),
             Concat(Concat(Concat(reach, Log(kReach.begin() + 1, kReach.end())), kFirstClickEmbedding), kTyping));
    CHECK(!Logged(script.log, kStarted));
}

// With two Word windows the click lands in the one in front.
void ClickLandsInTheWordInFront()
{
    fakeword::Script first;
    fakeword::Script second;
    fakeword::UserWord firstWord(first, L"First - Word");
    fakeword::UserWord secondWord(second, L"Second - Word");
    WordDocumentLink link;

    Click(link);
    CHECK(Logged(second.log, "Selection.TypeText method \"\\u0633\\u0651 \\u000D\""));
    CHECK(first.log.empty());

    second.log.clear();
    firstWord.BringToFront();
    Click(link);
    CHECK(Logged(first.log, "Selection.TypeText method \"\\u0633\\u0651 \\u000D\""));
    CHECK(second.log.empty());
}

// A busy Word (a dialog open) rejects calls; a rejected call is tried
// again, for a bounded time, then the click fails as busy.
void BusyWordIsWaitedForBriefly()
{
    {
        fakeword::Script script;
        fakeword::UserWord word(script);
        WordDocumentLink link;
        script.busyCalls = 3;
        Click(link);
        CHECK_EQ(std::count_if(script.log.begin(), script.log.end(),
                               [](const std::string& line) { return line.find(" rejected") != std::string::npos; }),
                 3);
        CHECK(Logged(script.log, "Selection.TypeText method \"\\u0633\\u0651 \\u000D\""));
    }
    {
        fakeword::Script script;
        fakeword::UserWord word(script);
        WordDocumentLink link;
        script.busyCalls = 1000000;
        const auto error = check::Catch<DocumentLinkError>([&] { Click(link); });
        CHECK(error.has_value());
        if (error)
            CHECK(error->reason() == FailureReason::Busy);
        CHECK(Calls(script.log).front() == "pane gave Window");
        CHECK(!TypedAnything(script.log));
    }
}

// A call that fails ends the click there, whichever it is: the error goes
// to the caller, every object taken is released, an undo record begun is
// ended, and the next click works.
void FailureAtEachCallStopsThereAndReleases()
{
    // The calls of a whole click with an undo record.
    int callsOfAClick = 0;
    int startCall = 0; // the call that starts the undo record
    {
        fakeword::Script script;
        script.hasUndoRecord = true;
        fakeword::UserWord word(script);
        WordDocumentLink link;
        Click(link);
        callsOfAClick = script.calls;
        Log calls = Calls(script.log);
        calls.erase(std::remove(calls.begin(), calls.end(), "pane gave Window"), calls.end());
        startCall = static_cast<int>(
            std::find(calls.begin(), calls.end(), "UndoRecord.StartCustomRecord method \"\\u0632\"") - calls.begin()
            + 1);
    }
    CHECK(callsOfAClick > 20);
    for (int call = 1; call <= callsOfAClick; ++call) {
        check::CurrentCase() = "FailureAtEachCallStopsThereAndReleases, call " + std::to_string(call);
        fakeword::Script script;
        script.hasUndoRecord = true;
        fakeword::UserWord word(script);
        WordDocumentLink link;
        script.failAtCall = call;
        script.failWith = call % 2 ? DISP_E_EXCEPTION : E_FAIL;
        const bool failed = check::Catch<DocumentLinkError>([&] { Click(link); }).has_value();
        CHECK_EQ(script.liveObjects, 1);
        const bool started =
            call != startCall && Logged(script.log, "UndoRecord.StartCustomRecord method \"\\u0632\"");
        CHECK_EQ(started, Logged(script.log, "UndoRecord.EndCustomRecord method"));
        // Only the undo record and the embedding may fail without failing
        // the click; the text is then typed all the same.
        if (!failed)
            CHECK(Logged(script.log, "Selection.TypeText method \"\\u0633\\u0651 \\u000D\""));

        script.log.clear();
        Click(link);
        CHECK(Logged(script.log, "Selection.TypeText method \"\\u0633\\u0651 \\u000D\""));
    }
    check::CurrentCase() = "FailureAtEachCallStopsThereAndReleases";
}

// Where Word has an undo record, each click is one custom record named
// after the symbol, around all of the click's changes, the font embedding
// of the first click included.
void EachClickIsOneCustomUndoRecord()
{
    fakeword::Script script;
    script.hasUndoRecord = true;
    fakeword::UserWord word(script);
    WordDocumentLink link;
    Click(link);
    Click(link);

    std::vector<Log> records;
    bool open = false;
    for (const std::string& line : Calls(script.log)) {
        if (line == "UndoRecord.StartCustomRecord method \"\\u0632\"") {
            CHECK(!open);
            records.emplace_back();
            open = true;
        }
        if (open)
            records.back().push_back(line);
        if (line == "UndoRecord.EndCustomRecord method")
            open = false;
    }
    CHECK(!open);
    CHECK_EQ(records.size(), std::size_t{2});
    const Log start = {"UndoRecord.StartCustomRecord method \"\\u0632\""};
    const Log end = {"UndoRecord.EndCustomRecord method"};
    CHECK_EQ(records.at(0), Concat(Concat(Concat(start, kFirstClickEmbedding), kTyping), end));
    CHECK_EQ(records.at(1), Concat(Concat(Concat(start, kLaterClickEmbedding), kTyping), end));
}

// A document whose embedding is on already is left as it is; each new
// document gets it once.
void EmbeddingIsSwitchedOnOncePerDocument()
{
    fakeword::Script script;
    script.embedTrueTypeFonts = true;
    fakeword::UserWord word(script);
    WordDocumentLink link;
    Click(link);
    CHECK(!Logged(script.log, "Document.EmbedTrueTypeFonts put named[-3] true"));

    script.fullName = L"Document2";
    script.embedTrueTypeFonts = false;
    script.log.clear();
    Click(link);
    Click(link);
    CHECK_EQ(std::count(script.log.begin(), script.log.end(), "Document.EmbedTrueTypeFonts put named[-3] true"), 1);
}

// The user's Word on a thread of its own, serving its windows and calls, so
// that it can hang while the palette's thread goes on.
class WordOnItsThread {
public:
    explicit WordOnItsThread(fakeword::Script& script)
    {
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        thread_ = std::thread([&script, ready, this] {
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            {
                fakeword::UserWord word(script);
                threadId_ = GetCurrentThreadId();
                SetEvent(ready);
                MSG message;
                while (GetMessageW(&message, nullptr, 0, 0) > 0) {
                    TranslateMessage(&message);
                    DispatchMessageW(&message);
                }
            }
            CoUninitialize();
        });
        WaitForSingleObject(ready, INFINITE);
        CloseHandle(ready);
    }
    ~WordOnItsThread()
    {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }

private:
    std::thread thread_;
    DWORD threadId_ = 0;
};

int g_ticks = 0;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    ++g_ticks;
}

// A hung Word never holds the palette: the click is called off after the
// time limit while the palette's thread serves its messages (a timer of
// its own ticks on), and when Word carries out the call it was in, the
// click makes no further call and undoes its own undo record. The next
// click types as usual.
void HungWordIsCalledOffAndTakenBack()
{
    fakeword::Script script;
    script.hasUndoRecord = true;
    WordOnItsThread word(script);
    WordDocumentLink link(WordDocumentLink::Options{std::chrono::milliseconds(1000)});

    script.hangOn = L"TypeText";
    script.hangFor = 3000;
    g_ticks = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, Tick);
    const auto error = check::Catch<DocumentLinkError>([&] { Click(link); });
    KillTimer(nullptr, timer);
    CHECK(error.has_value());
    if (error)
        CHECK(error->reason() == FailureReason::NotAnswering);
    CHECK(g_ticks >= 5);

    // Word wakes up and finishes the call; the click takes itself back.
    Sleep(3000);
    Click(link);
    const Log calls = Calls(script.log);
    const auto typed =
        std::find(calls.begin(), calls.end(), "Selection.TypeText method \"\\u0633\\u0651 \\u000D\"");
    CHECK(typed != calls.end());
    if (typed != calls.end()) {
        CHECK_EQ(Log(typed + 1, typed + 3), (Log{"UndoRecord.EndCustomRecord method", "Document.Undo method 1"}));
        CHECK_EQ(*(typed + 3), std::string("pane gave Window"));
        CHECK(std::count(typed + 3, calls.end(), *typed) == 1);
    }
    CHECK_EQ(script.liveObjects, 1);
}

// The link initialises COM itself on a thread where nobody has.
void LinkInitialisesComOnItsThread()
{
    std::string message;
    std::thread([&] {
        WordDocumentLink link;
        const auto error = check::Catch<DocumentLinkError>([&] { Click(link); });
        message = error ? error->what() : "no error";
    }).join();
    CHECK(message.find("no Word window") != std::string::npos);
}

} // namespace

// A whole expression is one custom undo record named after it, each run
// typed in its font, the right-to-left font back to the text font at the
// end. Failing at any call after it has typed something, it ends its
// record and undoes it (Document.Undo), so nothing of it stays.
void AnExpressionIsOneRecordAndNothingOnFailure()
{
    const std::vector<doclink::TextRun> runs = {{u"[", u"Al-DizaDorvan"}, {u"\u0633", u"Traditional Arabic"}};
    const auto type = [&](WordDocumentLink& link) { link.TypeRuns(runs, u"\u0632"); };
    int callsOfAnExpression = 0;
    {
        fakeword::Script script;
        script.hasUndoRecord = true;
        fakeword::UserWord word(script);
        WordDocumentLink link;
        type(link);
        callsOfAnExpression = script.calls;
        const Log calls = Calls(script.log);
        const auto at = [&](const std::string& line) { return std::find(calls.begin(), calls.end(), line); };
        const auto start = at("UndoRecord.StartCustomRecord method \"\\u0632\"");
        const auto diza = at("Font.NameBi put named[-3] \"Al-DizaDorvan\"");
        const auto first = at("Selection.TypeText method \"[\"");
        const auto arabic = std::find(first, calls.end(), "Font.NameBi put named[-3] \"Traditional Arabic\"");
        const auto second = at("Selection.TypeText method \"\\u0633\"");
        const auto end = at("UndoRecord.EndCustomRecord method");
        CHECK(start < diza && diza < first && first < arabic && arabic < second && second < end);
        CHECK(end != calls.end());
        CHECK(!Logged(calls, "Document.Undo method 1"));
        CHECK(script.fonts[L"NameBi"] == L"Traditional Arabic");
        // The document holds the runs in their fonts, one undo step.
        CHECK(script.documentText == L"[\u0633");
        CHECK(script.documentFonts == (std::vector<std::wstring>{L"Al-DizaDorvan", L"Traditional Arabic"}));
        CHECK_EQ(script.undoSteps.size(), std::size_t{1});
        CHECK(!script.undoSteps.empty() && script.undoSteps[0].name == L"\u0632");
    }
    for (int call = 1; call <= callsOfAnExpression; ++call) {
        check::CurrentCase() = "AnExpressionIsOneRecordAndNothingOnFailure, call " + std::to_string(call);
        fakeword::Script script;
        script.hasUndoRecord = true;
        fakeword::UserWord word(script);
        WordDocumentLink link;
        script.failAtCall = call;
        const bool failed = check::Catch<DocumentLinkError>([&] { type(link); }).has_value();
        const Log calls = Calls(script.log);
        const bool typed = Logged(calls, "Selection.TypeText method \"[\"");
        if (failed && typed) {
            const auto end = std::find(calls.begin(), calls.end(), "UndoRecord.EndCustomRecord method");
            CHECK(end != calls.end() && std::find(end, calls.end(), "Document.Undo method 1") != calls.end());
        }
        if (!failed)
            CHECK(!Logged(calls, "Document.Undo method 1"));
        // All or nothing in the document itself.
        CHECK(script.documentText == (failed ? L"" : L"[\u0633"));
        CHECK_EQ(script.liveObjects, 1);
    }
    check::CurrentCase() = "AnExpressionIsOneRecordAndNothingOnFailure";
}

// A raised run of an expression, a root's index, is typed as Word's
// superscript (Font.Superscript True), the runs after it on the line even
// where the insertion point was raised before, and the insertion point is
// left on the line; selected again, it reads raised. An expression without
// a raised run leaves the position alone.
void ARaisedRunIsWordsSuperscript()
{
    fakeword::Script script;
    script.hasUndoRecord = true;
    fakeword::UserWord word(script);
    WordDocumentLink link;
    script.superscript = true;
    const std::vector<doclink::TextRun> runs = {{u"\u0663", u"Traditional Arabic", true},
                                                {u" \u0648", u"Al-DizaDorvan"},
                                                {u"\u0633", u"Traditional Arabic"}};
    link.TypeRuns(runs, u"\u0632");
    CHECK(script.documentText == L"\u0663 \u0648\u0633");
    CHECK(script.documentRaised == (std::vector<bool>{true, false, false, false}));
    CHECK(!script.superscript);
    CHECK_EQ(script.undoSteps.size(), std::size_t{1});

    script.selectionStart = 0;
    script.selectionEnd = static_cast<long>(script.documentText.size());
    CHECK(link.ReadSelection().runs == runs);

    script.log.clear();
    link.TypeRuns({{u"[", u"Al-DizaDorvan"}, {u"\u0633", u"Traditional Arabic"}}, u"\u0632");
    for (const std::string& line : Calls(script.log))
        CHECK(line.find("Superscript") == std::string::npos);
}

// The selection reads back character by character with the right-to-left
// font Word reports for each: neighbouring characters of one font make one
// run, a font other than the math fonts reads as the text font, a
// paragraph mark stays. An insertion point reads as nothing, a selection
// with a field as its text with a note. Nothing is typed or changed.
void TheSelectionReadsBackRunByRun()
{
    fakeword::Script script;
    fakeword::UserWord word(script);
    WordDocumentLink link;
    CHECK(link.ReadSelection().runs.empty());

    script.SelectAll(L"\u0633 [\r/",
                     {L"Traditional Arabic", L"Calibri", L"Al-DizaDorvan", L"Al-DizaDorvan", L"Al-DizaDorvan"});
    doclink::SelectionRuns read = link.ReadSelection();
    CHECK(read.runs
          == (std::vector<doclink::TextRun>{{u"\u0633 ", u"Traditional Arabic"}, {u"[\r/", u"Al-DizaDorvan"}}));
    CHECK(!read.onlyText);
    for (const std::string& line : Calls(script.log))
        CHECK(line.find(" put") == std::string::npos && line.find("TypeText") == std::string::npos);

    script.selectionFields = 1;
    CHECK(link.ReadSelection().onlyText);
    CHECK_EQ(script.liveObjects, 1);
}

// A document of `length` characters in a math font, no two neighbours
// alike, so that a text read from the wrong place shows.
fakeword::Script BookOf(std::size_t length)
{
    fakeword::Script script;
    std::wstring text;
    for (std::size_t i = 0; i < length; ++i)
        text += static_cast<wchar_t>(0x0621 + i % 26);
    script.SelectAll(text, std::vector<std::wstring>(length, L"Al-DizaDorvan"));
    return script;
}

// The calls of a read from the selection on, without the releases.
Log ReadCalls(const Log& log)
{
    const Log calls = Calls(log);
    return Log(std::find(calls.begin(), calls.end(), "Window.Selection get"), calls.end());
}

// A selection longer than the palette keeps is answered with its first
// kLongestSelectionRead + 1 characters alone, in the text font, which the
// palette refuses; Word is asked for those characters only, wherever the
// selection lies in the story, and the selection stays as it was.
void ALongSelectionIsReadOnlyToItsBound()
{
    const std::size_t bound = doclink::kLongestSelectionRead + 1;
    struct Row {
        const char* name;
        std::size_t before; // characters of the story before the selection
        std::size_t selected;
        std::size_t after;
    };
    const Row rows[] = {
        {"30 000 from the story's start", 0, 30000, 1},
        {"30 000 after other text", 7, 30000, 5},
        {"one too many, up to the story's end", 3, bound, 0},
    };
    for (const Row& row : rows) {
        check::CurrentCase() = std::string("ALongSelectionIsReadOnlyToItsBound, ") + row.name;
        fakeword::Script script = BookOf(row.before + row.selected + row.after);
        script.selectionStart = static_cast<long>(row.before);
        script.selectionEnd = static_cast<long>(row.before + row.selected);
        fakeword::UserWord word(script);
        WordDocumentLink link;

        const doclink::SelectionRuns read = link.ReadSelection();
        const std::wstring first = script.documentText.substr(row.before, bound);
        CHECK(read.runs
              == (std::vector<doclink::TextRun>{
                  {std::u16string(first.begin(), first.end()), u"Traditional Arabic"}}));
        CHECK_EQ(ReadCalls(script.log), (Log{
                                            "Window.Selection get",
                                            "Selection.Start get",
                                            "Selection.End get",
                                            "Selection.Range get",
                                            "Range.End put named[-3] " + std::to_string(row.before + bound),
                                            "Range.Text get",
                                        }));
        CHECK_EQ(script.selectionStart, static_cast<long>(row.before));
        CHECK_EQ(script.selectionEnd, static_cast<long>(row.before + row.selected));
        CHECK_EQ(script.liveObjects, 1);
    }
    check::CurrentCase() = "ALongSelectionIsReadOnlyToItsBound";
}

// A selection of exactly kLongestSelectionRead characters takes the
// character-by-character read, never the bounded one, and its text is not
// asked for whole. The read is stopped at its first character: reading all
// of them takes five calls each, over half a minute under wine.
void TheLongestSelectionIsReadCharacterByCharacter()
{
    fakeword::Script script = BookOf(doclink::kLongestSelectionRead + 2);
    script.selectionStart = 1;
    script.selectionEnd = static_cast<long>(doclink::kLongestSelectionRead) + 1;
    script.onRecord = [&script](const std::string& line) {
        if (line.rfind("Characters.Item ", 0) == 0)
            script.failAtCall = script.calls + 1;
    };
    fakeword::UserWord word(script);
    WordDocumentLink link;

    CHECK(check::Catch<DocumentLinkError>([&] { link.ReadSelection(); }).has_value());
    const Log calls = ReadCalls(script.log);
    CHECK(Logged(calls, "Characters.Count get"));
    CHECK(Logged(calls, "Characters.Item method|get 1"));
    for (const std::string& line : calls)
        CHECK(line.rfind("Selection.Text ", 0) != 0 && line.rfind("Selection.Range ", 0) != 0);
    CHECK_EQ(script.liveObjects, 1);
}

int main()
{
    // The palette's user-interface thread is a single-threaded apartment.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int status = check::Run({
        {"ClickTypesIntoTheUsersWord", ClickTypesIntoTheUsersWord},
        {"TextsAreSentExactly", TextsAreSentExactly},
        {"SituationsThatTypeNothing", SituationsThatTypeNothing},
        {"RunningObjectTableServesWhenNoPaneAnswers", RunningObjectTableServesWhenNoPaneAnswers},
        {"ClickLandsInTheWordInFront", ClickLandsInTheWordInFront},
        {"BusyWordIsWaitedForBriefly", BusyWordIsWaitedForBriefly},
        {"FailureAtEachCallStopsThereAndReleases", FailureAtEachCallStopsThereAndReleases},
        {"EachClickIsOneCustomUndoRecord", EachClickIsOneCustomUndoRecord},
        {"EmbeddingIsSwitchedOnOncePerDocument", EmbeddingIsSwitchedOnOncePerDocument},
        {"HungWordIsCalledOffAndTakenBack", HungWordIsCalledOffAndTakenBack},
        {"LinkInitialisesComOnItsThread", LinkInitialisesComOnItsThread},
        {"AnExpressionIsOneRecordAndNothingOnFailure", AnExpressionIsOneRecordAndNothingOnFailure},
        {"TheSelectionReadsBackRunByRun", TheSelectionReadsBackRunByRun},
        {"ALongSelectionIsReadOnlyToItsBound", ALongSelectionIsReadOnlyToItsBound},
        {"TheLongestSelectionIsReadCharacterByCharacter", TheLongestSelectionIsReadCharacterByCharacter},
        {"ARaisedRunIsWordsSuperscript", ARaisedRunIsWordsSuperscript},
    });
    CoUninitialize();
    return status;
}
