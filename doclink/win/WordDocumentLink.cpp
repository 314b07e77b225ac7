#include "WordDocumentLink.h"

#include "BoundedClick.h"
#include "BoundedWorker.h"
#include "BusyWait.h"
#include "MathFonts.h"
#include "WindowsWait.h"
#include "WordClasses.h"
#include "WordObjects.h"
#include "WordWindows.h"

#include <windows.h>
#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace doclink {

namespace {

using word::FontSlot;

// Groups everything Word does while it lives into one undo step named
// `title`. Where Word has no undo record, or will not start one, the
// insertion goes on without it: the grouping is a convenience, never a
// reason for a click to fail.
class CustomUndoRecord {
public:
    CustomUndoRecord(const word::Application& application, const std::u16string& title)
    {
        try {
            if (!application.HasUndoRecord())
                return;
            word::UndoRecord record = application.UndoRecord();
            record.StartCustomRecord(title);
            record_.emplace(std::move(record));
        } catch (const DocumentLinkError&) {
            record_.reset();
        }
    }
    // Ends the record also when the insertion failed, so that Word's undo
    // list is never left open.
    ~CustomUndoRecord()
    {
        if (!record_)
            return;
        const word::CalledOffWatch allowed(nullptr);
        try {
            record_->EndCustomRecord();
        } catch (const DocumentLinkError&) {
            // Word is gone or refuses: nothing is left to close.
        }
    }
    CustomUndoRecord(const CustomUndoRecord&) = delete;
    CustomUndoRecord& operator=(const CustomUndoRecord&) = delete;

    bool Started() const { return record_.has_value(); }

private:
    std::optional<word::UndoRecord> record_;
};

// The font slots other than the right-to-left one. A symbol's characters
// must draw in the math font whichever slot Word picks for them.
constexpr FontSlot kOtherFontSlots[] = {FontSlot::Ascii, FontSlot::Other, FontSlot::FarEast};

// The fonts of the other slots at the insertion point, read before the
// click changes them, so that they can be put back after the text.
struct SlotFonts {
    std::u16string names[std::size(kOtherFontSlots)];
};

SlotFonts ReadSlotFonts(const word::Selection& selection)
{
    const word::Font font = selection.Font();
    SlotFonts fonts;
    for (std::size_t i = 0; i < std::size(kOtherFontSlots); ++i)
        fonts.names[i] = font.Name(kOtherFontSlots[i]);
    return fonts;
}

// Puts the right-to-left font first, as a click always has, then the other
// slots: all to `font` before the text, back to what they were after it.
// An empty name (Word's answer for a mixed selection) is left alone.
void SetFonts(const word::Selection& selection, const std::u16string& rightToLeft, const SlotFonts& others)
{
    const word::Font font = selection.Font();
    font.SetName(FontSlot::RightToLeft, rightToLeft);
    for (std::size_t i = 0; i < std::size(kOtherFontSlots); ++i) {
        if (!others.names[i].empty())
            font.SetName(kOtherFontSlots[i], others.names[i]);
    }
}

SlotFonts AllSlots(const std::u16string& font)
{
    SlotFonts fonts;
    for (std::u16string& name : fonts.names)
        name = font;
    return fonts;
}

// The Window object of the document pane of the user's Word window, or
// nothing when there is no such window or none of its panes answers.
std::optional<word::Window> WindowFromPane(HWND wordWindow)
{
    for (HWND pane : DocumentPanes(wordWindow)) {
        IDispatch* window = nullptr;
        // Word's pane answers OBJID_NATIVEOM with its Window object
        // ("AccessibleObjectFromWindow function (oleacc.h)").
        if (SUCCEEDED(AccessibleObjectFromWindow(pane, static_cast<DWORD>(OBJID_NATIVEOM), IID_IDispatch,
                                                 reinterpret_cast<void**>(&window)))
            && window)
            return word::Window(word::Object(window, word::Window::kName));
    }
    return std::nullopt;
}

// Word's Application object as the Running Object Table has it, or
// nothing. Word registers there only once its window has lost the
// activation ("GetObject and CreateObject behavior of Office automation
// servers"), so this is the way of last resort; it never starts Word
// ("GetActiveObject function (oleauto.h)").
std::optional<word::Application> ApplicationFromRunningObjects()
{
    IUnknown* running = nullptr;
    if (FAILED(GetActiveObject(word::kApplicationClass, nullptr, &running)) || !running)
        return std::nullopt;
    IDispatch* application = nullptr;
    const HRESULT result = running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&application));
    running->Release();
    if (FAILED(result) || !application)
        return std::nullopt;
    return word::Application(word::Object(application, word::Application::kName));
}

// The Window object of the document the user works in.
word::Window ReachUsersWindow()
{
    const HWND wordWindow = FindUsersWordWindow();
    if (wordWindow) {
        if (std::optional<word::Window> window = WindowFromPane(wordWindow))
            return std::move(*window);
    }
    const std::optional<word::Application> application = ApplicationFromRunningObjects();
    if (!application) {
        throw DocumentLinkError(wordWindow
                                    ? "Word's window does not answer and Word is not among the running objects"
                                    : "no Word window is open");
    }
    if (application->ShowsProtectedView())
        throw DocumentLinkError("the document is open in Protected View", FailureReason::ProtectedView);
    std::optional<word::Document> document;
    try {
        document.emplace(application->ActiveDocument());
    } catch (const word::CallError& error) {
        if (error.reason() == FailureReason::Busy)
            throw;
        throw DocumentLinkError(std::string("Word has no document open: ") + error.what(),
                                FailureReason::NoDocument);
    }
    return document->ActiveWindow();
}

// Throws when the user could not type into the window's document: Word
// carries out automation calls where its own keyboard is refused.
void CheckTypable(const word::Window& window, const word::Document& document)
{
    if (window.View().ReadingLayout())
        throw DocumentLinkError("the document is shown in Reading Mode", FailureReason::ReadingMode);
    if (document.Protected())
        throw DocumentLinkError("the document is protected against changes", FailureReason::ReadOnly);
}

// A worksheet made in Word starts from Normal.dotm, whose font embedding is
// off, so it would reach a colleague without its math fonts. At the first
// click into a document its embedding goes on: whole fonts, so that the
// worksheet stays editable elsewhere, common system fonts left out. It runs
// inside the click's undo record, so it adds no undo step of its own. A
// document whose embedding is on already is left as it is; a failure
// leaves the click alone and is tried again next time.
void EmbedFontsOnce(const word::Document& document, std::set<std::u16string>& embeddingDone)
{
    try {
        const std::u16string name = document.FullName();
        if (embeddingDone.count(name))
            return;
        if (!document.EmbedTrueTypeFonts()) {
            document.SetEmbedTrueTypeFonts(true);
            document.SetSaveSubsetFonts(false);
            document.SetDoNotEmbedSystemFonts(true);
        }
        embeddingDone.insert(name);
    } catch (const word::CallError& error) {
        if (IsBusyRejection(error.result()))
            throw;
    } catch (const DocumentLinkError&) {
    }
}

// Undoes the click's own undo record when the click was called off while
// Word carried it out, or when it failed part-way and must leave nothing
// (`wholeOrNothing`): it is then the newest step, since Word, hung or
// refusing, did nothing else meanwhile.
void TakeBack(const word::Document& document, bool calledOff, bool changed, bool recorded, bool wholeOrNothing)
{
    if ((!calledOff && !wholeOrNothing) || !changed || !recorded)
        return;
    const word::CalledOffWatch allowed(nullptr);
    try {
        document.Undo(1);
    } catch (const DocumentLinkError&) {
        // Word refuses or is gone: nothing more can be done from here.
    }
}

// Types `runs` one after the other, each in its font, inside one undo
// record. A cell's click is one run and keeps what Word did before a
// failure; a whole expression (`wholeOrNothing`) takes its record back on
// any failure, so the document is left as it was. With a raised run, every
// run is set raised or on the line, and the insertion point is left on the
// line.
void TypeOnWorker(const std::vector<TextRun>& runs, bool deleteFirst, const std::u16string& undoTitle,
                  bool wholeOrNothing, const std::atomic<bool>& calledOff, std::set<std::u16string>& embeddingDone)
{
    static thread_local word::Apartment apartment;
    const word::CalledOffWatch watch(&calledOff);

    // Declared in this order so that the selection goes before the
    // document and the document before the window, also when a call fails.
    word::Window window = ReachUsersWindow();
    const word::Application application = window.Application();
    const word::Document document = window.Document();
    CheckTypable(window, document);

    bool changed = false;
    bool recorded = false;
    try {
        const CustomUndoRecord record(application, undoTitle);
        recorded = record.Started();
        EmbedFontsOnce(document, embeddingDone);
        const word::Selection selection = window.Selection();
        window.Release();
        changed = true;
        if (deleteFirst)
            selection.TypeBackspace();
        const SlotFonts before = ReadSlotFonts(selection);
        const bool anyRaised = std::any_of(runs.begin(), runs.end(), [](const TextRun& run) { return run.raised; });
        for (const TextRun& run : runs) {
            SetFonts(selection, run.font, AllSlots(run.font));
            if (anyRaised)
                selection.Font().SetSuperscript(run.raised);
            selection.TypeText(run.text);
        }
        SetFonts(selection, kTextFont, before);
        if (anyRaised)
            selection.Font().SetSuperscript(false);
    } catch (...) {
        TakeBack(document, calledOff, changed, recorded, wholeOrNothing);
        throw;
    }
    TakeBack(document, calledOff, changed, recorded, false);
}

// The font a character of the selection is kept in: its right-to-left font
// when that is a math font, the text font otherwise (a mixed range reports
// no font at all, but a single character always has one).
std::u16string KeptFont(const std::u16string& reported)
{
    return glyphboard::IsMathFontFamily(reported) ? reported : kTextFont;
}

// Reads the selection of the user's Word character by character, changing
// nothing: an insertion point reads as nothing, and each character of a
// selection of at most kLongestSelectionRead with its right-to-left font
// and whether it is superscript. Inline shapes, tables and fields are
// noted; their characters other than text (Word's object and cell marks,
// below U+0020) are left out. A longer selection, measured by its ends, is
// answered with the text of its first kLongestSelectionRead + 1 positions
// alone, so that a whole book is never read: a range over the selection,
// in its own story (a footnote, a header), its end moved to that bound,
// three calls whatever the selection's length.
SelectionRuns ReadOnWorker(const std::atomic<bool>& calledOff)
{
    static thread_local word::Apartment apartment;
    const word::CalledOffWatch watch(&calledOff);
    word::Window window = ReachUsersWindow();
    const word::Selection selection = window.Selection();
    window.Release();
    SelectionRuns read;
    const long start = selection.Start();
    const long end = selection.End();
    if (start == end)
        return read;
    if (static_cast<std::size_t>(end - start) > kLongestSelectionRead) {
        const word::Range first = selection.Range();
        first.SetEnd(start + static_cast<long>(kLongestSelectionRead) + 1);
        read.runs.push_back({first.Text(), kTextFont});
        return read;
    }
    const long shapes = selection.InlineShapeCount();
    const long tables = selection.TableCount();
    const long fields = selection.FieldCount();
    read.onlyText = shapes > 0 || tables > 0 || fields > 0;
    const word::Characters characters = selection.Characters();
    const long count = characters.Count();
    for (long place = 1; place <= count; ++place) {
        const word::Range character = characters.Item(place);
        const std::u16string text = character.Text();
        if (text.empty() || (text[0] < 0x20 && text[0] != u'\r'))
            continue;
        const word::Font font = character.Font();
        const std::u16string kept = KeptFont(font.Name(FontSlot::RightToLeft));
        const bool raised = font.Superscript();
        if (!read.runs.empty() && read.runs.back().font == kept && read.runs.back().raised == raised)
            read.runs.back().text += text;
        else
            read.runs.push_back({text, kept, raised});
    }
    return read;
}

} // namespace

WordDocumentLink::WordDocumentLink() : WordDocumentLink(Options{}) { }

WordDocumentLink::WordDocumentLink(Options options)
    : options_(options), embeddingDone_(std::make_shared<std::set<std::u16string>>())
{
}

// A worker still busy here waits on a Word that hung during a click that
// was called off already; it is let go and ends whenever Word answers, or
// with the program, whose end terminates its other threads ("ExitProcess
// function (processthreadsapi.h)"), so that a hung Word never keeps the
// palette from ending. The call is not cancelled: a cancellation only stops
// the waiting, a server that does not look for it carries the call out all
// the same ("CoCancelCall function (combaseapi.h)", CoTestCancel).
WordDocumentLink::~WordDocumentLink() = default;

void WordDocumentLink::TypeInFont(const std::u16string& text, const std::u16string& font, bool deleteFirst,
                                  const std::u16string& undoTitle)
{
    RunBoundedClick(
        waiting_, worker_, options_.timeLimit, "Word", WaitServingWindows,
        [&](const CalledOffFlag& calledOff) {
            return [text, font, deleteFirst, undoTitle, calledOff, embeddingDone = embeddingDone_] {
                TypeOnWorker({TextRun{text, font}}, deleteFirst, undoTitle, false, *calledOff, *embeddingDone);
            };
        },
        // The job sees the flag and makes no further call; should Word wake
        // up and carry out what it was sent, the job takes the click back.
        [](const CalledOffFlag& calledOff) { *calledOff = true; });
}

void WordDocumentLink::TypeRuns(const std::vector<TextRun>& runs, const std::u16string& undoTitle)
{
    RunBoundedClick(
        waiting_, worker_, options_.timeLimit, "Word", WaitServingWindows,
        [&](const CalledOffFlag& calledOff) {
            return [runs, undoTitle, calledOff, embeddingDone = embeddingDone_] {
                TypeOnWorker(runs, false, undoTitle, true, *calledOff, *embeddingDone);
            };
        },
        [](const CalledOffFlag& calledOff) { *calledOff = true; });
}

SelectionRuns WordDocumentLink::ReadSelection()
{
    const auto read = std::make_shared<SelectionRuns>();
    RunBoundedClick(
        waiting_, worker_, options_.timeLimit, "Word", WaitServingWindows,
        [&](const CalledOffFlag& calledOff) { return [read, calledOff] { *read = ReadOnWorker(*calledOff); }; },
        [](const CalledOffFlag& calledOff) { *calledOff = true; });
    return *read;
}

} // namespace doclink
