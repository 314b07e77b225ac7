#include "WordDocumentLink.h"

#include "BoundedClick.h"
#include "BoundedWorker.h"
#include "BusyWait.h"
#include "ComErrorText.h"
#include "MathFonts.h"
#include "WinText.h"
#include "WordClasses.h"
#include "WordWindows.h"
#include "WindowsWait.h"

#include <windows.h>
#include <oleacc.h>
#include <oleauto.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <thread>
#include <utility>

namespace doclink {

namespace {

// Owns one reference to an automation object.
class ObjectRef {
public:
    explicit ObjectRef(IDispatch* object = nullptr) : object_(object) { }
    ObjectRef(ObjectRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) { }
    ObjectRef(const ObjectRef&) = delete;
    ObjectRef& operator=(const ObjectRef&) = delete;
    ObjectRef& operator=(ObjectRef&& other) noexcept
    {
        if (this != &other) {
            Reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    ~ObjectRef() { Reset(); }

    IDispatch& operator*() const { return *object_; }
    IDispatch* Get() const { return object_; }
    // Hands the reference over to the caller.
    IDispatch* Take() { return std::exchange(object_, nullptr); }
    void Reset()
    {
        if (object_)
            std::exchange(object_, nullptr)->Release();
    }

private:
    IDispatch* object_;
};

// Owns a VARIANT, cleared on destruction.
struct Variant {
    VARIANT value;
    Variant() { VariantInit(&value); }
    Variant(Variant&& other) noexcept : value(other.value) { VariantInit(&other.value); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&value); }
};

Variant StringArgument(const std::u16string& text)
{
    Variant argument;
    V_VT(&argument.value) = VT_BSTR;
    // The text goes as it stands: UTF-16 code units, embedded spaces and
    // marks included.
    V_BSTR(&argument.value) =
        SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
    if (!V_BSTR(&argument.value))
        throw DocumentLinkError("out of memory for the text sent to Word");
    return argument;
}

// A failed call, with the result that tells whether Word itself is gone.
class ComCallError : public DocumentLinkError {
public:
    ComCallError(const std::string& message, HRESULT result)
        : DocumentLinkError(message, IsBusyRejection(result) ? FailureReason::Busy : FailureReason::Unknown),
          result_(result)
    {
    }
    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};

[[noreturn]] void Fail(const std::string& call, HRESULT result)
{
    throw ComCallError("Word call " + call + " failed: " + DescribeComResult(result), result);
}

// Word's own account of an error it raised, and the exception's strings freed.
std::string TakeExceptionText(EXCEPINFO& exception)
{
    // Word may fill the exception lazily through a deferred callback.
    if (exception.pfnDeferredFillIn)
        exception.pfnDeferredFillIn(&exception);
    std::string text;
    if (exception.bstrDescription && *exception.bstrDescription)
        text += ": " + glyphboard::win::ToUtf8(std::wstring_view(exception.bstrDescription));
    if (exception.scode)
        text += " [" + DescribeComResult(exception.scode) + "]";
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    exception = {};
    return text;
}

// The called-off flag of the click the worker thread is making, checked
// before every call so that a click called off makes no further call.
thread_local const std::atomic<bool>* calledOffHere = nullptr;

// Makes `calledOff` the flag the calls of this thread check while it lives.
class WatchCalledOff {
public:
    explicit WatchCalledOff(const std::atomic<bool>& calledOff) { calledOffHere = &calledOff; }
    ~WatchCalledOff() { calledOffHere = nullptr; }
    WatchCalledOff(const WatchCalledOff&) = delete;
    WatchCalledOff& operator=(const WatchCalledOff&) = delete;
};

// Lets calls through while it lives, for what must happen also after a
// click was called off: ending its undo record and taking it back.
class CallsEvenIfCalledOff {
public:
    CallsEvenIfCalledOff() : saved_(std::exchange(calledOffHere, nullptr)) { }
    ~CallsEvenIfCalledOff() { calledOffHere = saved_; }
    CallsEvenIfCalledOff(const CallsEvenIfCalledOff&) = delete;
    CallsEvenIfCalledOff& operator=(const CallsEvenIfCalledOff&) = delete;

private:
    const std::atomic<bool>* saved_;
};

// Makes `call` (a COM call returning its result) and, while Word rejects
// it as busy, makes it again after a pause, for up to kBusyWait from the
// first try. The message filter does the same inside COM on Windows; this
// loop serves where a rejection reaches the caller as a result instead.
template <typename Call>
HRESULT CallWhileBusy(Call call)
{
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        const HRESULT result = call();
        if (!IsBusyRejection(result) || std::chrono::steady_clock::now() - started >= kBusyWait)
            return result;
        std::this_thread::sleep_for(kBusyRetryPause);
    }
}

// Calls the member `member` of `object` (`objectName` names it in messages)
// with the given invoke flags and arguments, and returns its result.
Variant Invoke(IDispatch& object, const wchar_t* objectName, const wchar_t* member, WORD flags,
               VARIANT* argument = nullptr)
{
    const std::string call = glyphboard::win::ToUtf8(std::wstring(objectName) + L"." + member);
    if (calledOffHere && *calledOffHere)
        throw DocumentLinkError("the click was called off before " + call, FailureReason::NotAnswering);

    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    HRESULT result =
        CallWhileBusy([&] { return object.GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id); });
    if (FAILED(result))
        Fail(call, result);

    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS parameters = {};
    if (argument) {
        parameters.rgvarg = argument;
        parameters.cArgs = 1;
    }
    if (flags & DISPATCH_PROPERTYPUT) {
        // A property put names its value argument.
        parameters.rgdispidNamedArgs = &putId;
        parameters.cNamedArgs = 1;
    }

    Variant returned;
    EXCEPINFO exception = {};
    UINT argumentError = 0;
    result = CallWhileBusy([&] {
        return object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                             (flags & DISPATCH_PROPERTYPUT) ? nullptr : &returned.value, &exception,
                             &argumentError);
    });
    if (result == DISP_E_EXCEPTION) {
        throw ComCallError(
            "Word call " + call + " failed: " + DescribeComResult(result) + TakeExceptionText(exception), result);
    }
    if (FAILED(result))
        Fail(call, result);
    return returned;
}

ObjectRef GetObject(IDispatch& object, const wchar_t* objectName, const wchar_t* property)
{
    Variant value = Invoke(object, objectName, property, DISPATCH_PROPERTYGET);
    if (V_VT(&value.value) != VT_DISPATCH || !V_DISPATCH(&value.value)) {
        throw DocumentLinkError("Word call " + glyphboard::win::ToUtf8(std::wstring(objectName) + L"." + property)
                                + " gave no object");
    }
    return ObjectRef(std::exchange(V_DISPATCH(&value.value), nullptr));
}

// A property's value converted to `type` (VT_BSTR, VT_I4, VT_BOOL).
Variant GetValue(IDispatch& object, const wchar_t* objectName, const wchar_t* property, VARTYPE type)
{
    Variant value = Invoke(object, objectName, property, DISPATCH_PROPERTYGET);
    const HRESULT result = VariantChangeType(&value.value, &value.value, 0, type);
    if (FAILED(result))
        Fail(glyphboard::win::ToUtf8(std::wstring(objectName) + L"." + property) + " (its value)", result);
    return value;
}

std::u16string GetString(IDispatch& object, const wchar_t* objectName, const wchar_t* property)
{
    const Variant value = GetValue(object, objectName, property, VT_BSTR);
    const BSTR text = V_BSTR(&value.value);
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text)) : std::u16string();
}

void PutString(IDispatch& object, const wchar_t* objectName, const wchar_t* property, const std::u16string& text)
{
    Variant value = StringArgument(text);
    Invoke(object, objectName, property, DISPATCH_PROPERTYPUT, &value.value);
}

void PutBool(IDispatch& object, const wchar_t* objectName, const wchar_t* property, bool on)
{
    Variant value;
    V_VT(&value.value) = VT_BOOL;
    V_BOOL(&value.value) = on ? VARIANT_TRUE : VARIANT_FALSE;
    Invoke(object, objectName, property, DISPATCH_PROPERTYPUT, &value.value);
}

void CallMethod(IDispatch& object, const wchar_t* objectName, const wchar_t* method, VARIANT* argument = nullptr)
{
    Invoke(object, objectName, method, DISPATCH_METHOD, argument);
}

// Whether `object` has a member called `member`.
bool HasMember(IDispatch& object, const wchar_t* member)
{
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    return SUCCEEDED(object.GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id));
}

// Groups everything Word does while it lives into one undo step named
// `title` ("Application.UndoRecord property (Word)", Word 2010 and later).
// Where Word has no undo record, or will not start one, the insertion goes
// on without it: the grouping is a convenience, never a reason for a click
// to fail.
class CustomUndoRecord {
public:
    CustomUndoRecord(IDispatch& application, const std::u16string& title)
    {
        try {
            if (!HasMember(application, L"UndoRecord"))
                return;
            ObjectRef record = GetObject(application, L"Application", L"UndoRecord");
            Variant name = StringArgument(title);
            Invoke(*record, L"UndoRecord", L"StartCustomRecord", DISPATCH_METHOD, &name.value);
            record_ = std::move(record);
        } catch (const DocumentLinkError&) {
            record_.Reset();
        }
    }
    // Ends the record also when the insertion failed, so that Word's undo
    // list is never left open.
    ~CustomUndoRecord()
    {
        if (!record_.Get())
            return;
        const CallsEvenIfCalledOff allowed;
        try {
            Invoke(*record_, L"UndoRecord", L"EndCustomRecord", DISPATCH_METHOD);
        } catch (const DocumentLinkError&) {
            // Word is gone or refuses: nothing is left to close.
        }
    }
    CustomUndoRecord(const CustomUndoRecord&) = delete;
    CustomUndoRecord& operator=(const CustomUndoRecord&) = delete;

    bool Started() const { return record_.Get() != nullptr; }

private:
    ObjectRef record_;
};

// The font slots other than the right-to-left one. Word takes a character's
// font from the slot of its script class: NameAscii for codes up to 127,
// NameOther for 128 to 255, NameFarEast for East Asian text and NameBi for
// complex-script (right-to-left) runs ("Font.NameAscii property (Word)",
// "Font.NameOther property (Word)", "Font.NameFarEast property (Word)",
// "Font.NameBi property (Word)"). A symbol's characters must draw in the
// math font whichever slot Word picks for them.
constexpr const wchar_t* kOtherFontSlots[] = {L"NameAscii", L"NameOther", L"NameFarEast"};

// The fonts of the other slots at the insertion point, read before the
// click changes them, so that they can be put back after the text.
struct SlotFonts {
    std::u16string names[std::size(kOtherFontSlots)];
};

SlotFonts ReadSlotFonts(IDispatch& selection)
{
    ObjectRef fontObject = GetObject(selection, L"Selection", L"Font");
    SlotFonts fonts;
    for (std::size_t i = 0; i < std::size(kOtherFontSlots); ++i)
        fonts.names[i] = GetString(*fontObject, L"Font", kOtherFontSlots[i]);
    return fonts;
}

// Puts the right-to-left font first, as a click always has, then the other
// slots: all to `font` before the text, back to what they were after it.
// An empty name (Word's answer for a mixed selection) is left alone.
void SetFonts(IDispatch& selection, const std::u16string& rightToLeft, const SlotFonts& others)
{
    ObjectRef fontObject = GetObject(selection, L"Selection", L"Font");
    PutString(*fontObject, L"Font", L"NameBi", rightToLeft);
    for (std::size_t i = 0; i < std::size(kOtherFontSlots); ++i) {
        if (!others.names[i].empty())
            PutString(*fontObject, L"Font", kOtherFontSlots[i], others.names[i]);
    }
}

// Word's True for a Long property such as Font.Superscript, as VBA's True.
constexpr long kWordTrue = -1;

// Raises the text typed next as Word's superscript, or sets it on the line
// ("Font.Superscript property (Word)": True, False or wdToggle; True sets
// Font.Subscript to False).
void PutRaised(IDispatch& selection, bool raised)
{
    ObjectRef fontObject = GetObject(selection, L"Selection", L"Font");
    Variant value;
    V_VT(&value.value) = VT_I4;
    V_I4(&value.value) = raised ? kWordTrue : 0;
    Invoke(*fontObject, L"Font", L"Superscript", DISPATCH_PROPERTYPUT, &value.value);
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
ObjectRef WindowFromPane(HWND wordWindow)
{
    for (HWND pane : DocumentPanes(wordWindow)) {
        IDispatch* window = nullptr;
        // Word's pane answers OBJID_NATIVEOM with its Window object
        // ("AccessibleObjectFromWindow function (oleacc.h)").
        if (SUCCEEDED(AccessibleObjectFromWindow(pane, static_cast<DWORD>(OBJID_NATIVEOM), IID_IDispatch,
                                                 reinterpret_cast<void**>(&window)))
            && window)
            return ObjectRef(window);
    }
    return ObjectRef();
}

// Word's Application object as the Running Object Table has it, or
// nothing. Word registers there only once its window has lost the
// activation ("GetObject and CreateObject behavior of Office automation
// servers"), so this is the way of last resort; it never starts Word
// ("GetActiveObject function (oleauto.h)").
ObjectRef ApplicationFromRunningObjects()
{
    IUnknown* running = nullptr;
    if (FAILED(GetActiveObject(word::kApplicationClass, nullptr, &running)) || !running)
        return ObjectRef();
    IDispatch* application = nullptr;
    const HRESULT result = running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&application));
    running->Release();
    return ObjectRef(SUCCEEDED(result) ? application : nullptr);
}

// Whether `application` shows a Protected View window as its active one;
// Word raises an error when it has none ("Application.ActiveProtectedViewWindow
// property (Word)").
bool ShowsProtectedView(IDispatch& application)
{
    if (!HasMember(application, L"ActiveProtectedViewWindow"))
        return false;
    try {
        const Variant value =
            Invoke(application, L"Application", L"ActiveProtectedViewWindow", DISPATCH_PROPERTYGET);
        return V_VT(&value.value) == VT_DISPATCH && V_DISPATCH(&value.value);
    } catch (const ComCallError& error) {
        if (IsBusyRejection(error.result()))
            throw;
        return false;
    }
}

// The Window object of the document the user works in.
ObjectRef ReachUsersWindow()
{
    const HWND wordWindow = FindUsersWordWindow();
    if (wordWindow) {
        if (ObjectRef window = WindowFromPane(wordWindow); window.Get())
            return window;
    }
    ObjectRef application = ApplicationFromRunningObjects();
    if (!application.Get()) {
        throw DocumentLinkError(wordWindow
                                    ? "Word's window does not answer and Word is not among the running objects"
                                    : "no Word window is open");
    }
    if (ShowsProtectedView(*application))
        throw DocumentLinkError("the document is open in Protected View", FailureReason::ProtectedView);
    ObjectRef document;
    try {
        document = GetObject(*application, L"Application", L"ActiveDocument");
    } catch (const ComCallError& error) {
        if (error.reason() == FailureReason::Busy)
            throw;
        throw DocumentLinkError(std::string("Word has no document open: ") + error.what(),
                                FailureReason::NoDocument);
    }
    return GetObject(*document, L"Document", L"ActiveWindow");
}

// Throws when the user could not type into the window's document: Word
// carries out automation calls where its own keyboard is refused.
void CheckTypable(IDispatch& window, IDispatch& document)
{
    {
        // Reading Mode ("View.ReadingLayout property (Word)"); a Word
        // without it has no such mode.
        ObjectRef view = GetObject(window, L"Window", L"View");
        if (HasMember(*view, L"ReadingLayout")) {
            const Variant reading = GetValue(*view, L"View", L"ReadingLayout", VT_BOOL);
            if (V_BOOL(&reading.value))
                throw DocumentLinkError("the document is shown in Reading Mode", FailureReason::ReadingMode);
        }
    }
    const Variant protection = GetValue(document, L"Document", L"ProtectionType", VT_I4);
    if (V_I4(&protection.value) != word::kNoProtection)
        throw DocumentLinkError("the document is protected against changes", FailureReason::ReadOnly);
}

// A worksheet made in Word starts from Normal.dotm, whose font embedding is
// off, so it would reach a colleague without its math fonts. At the first
// click into a document its embedding goes on: whole fonts, so that the
// worksheet stays editable elsewhere ("Document.SaveSubsetFonts property
// (Word)"), common system fonts left out ("Document.DoNotEmbedSystemFonts
// property (Word)"). It runs inside the click's undo record, so it adds no
// undo step of its own. A document whose embedding is on already is left
// as it is; a failure leaves the click alone and is tried again next time.
void EmbedFontsOnce(IDispatch& document, std::set<std::u16string>& embeddingDone)
{
    try {
        const std::u16string name = GetString(document, L"Document", L"FullName");
        if (embeddingDone.count(name))
            return;
        const Variant embedding = GetValue(document, L"Document", L"EmbedTrueTypeFonts", VT_BOOL);
        if (!V_BOOL(&embedding.value)) {
            PutBool(document, L"Document", L"EmbedTrueTypeFonts", true);
            PutBool(document, L"Document", L"SaveSubsetFonts", false);
            PutBool(document, L"Document", L"DoNotEmbedSystemFonts", true);
        }
        embeddingDone.insert(name);
    } catch (const ComCallError& error) {
        if (IsBusyRejection(error.result()))
            throw;
    } catch (const DocumentLinkError&) {
    }
}

// The calls of one click are made on the link's worker thread, in a
// single-threaded apartment of its own with the busy filter registered.
struct WorkerApartment {
    WorkerApartment()
    {
        const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        initialised = SUCCEEDED(result);
        if (!initialised)
            Fail("CoInitializeEx", result);
        filter = std::make_unique<BusyWordFilter>();
    }
    ~WorkerApartment()
    {
        filter.reset();
        if (initialised)
            CoUninitialize();
    }
    bool initialised = false;
    std::unique_ptr<BusyWordFilter> filter;
};

// Undoes the click's own undo record when the click was called off while
// Word carried it out, or when it failed part-way and must leave nothing
// (`wholeOrNothing`): it is then the newest step, since Word, hung or
// refusing, did nothing else meanwhile ("Document.Undo method (Word)").
void TakeBack(IDispatch& document, bool changed, bool recorded, bool wholeOrNothing)
{
    const bool calledOff = calledOffHere && *calledOffHere;
    if ((!calledOff && !wholeOrNothing) || !changed || !recorded)
        return;
    const CallsEvenIfCalledOff allowed;
    try {
        Variant times;
        V_VT(&times.value) = VT_I4;
        V_I4(&times.value) = 1;
        Invoke(document, L"Document", L"Undo", DISPATCH_METHOD, &times.value);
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
    static thread_local WorkerApartment apartment;
    const WatchCalledOff watch(calledOff);

    // Declared in this order so that the selection goes before the
    // document and the document before the window, also when a call fails.
    ObjectRef window = ReachUsersWindow();
    ObjectRef application = GetObject(*window, L"Window", L"Application");
    ObjectRef document = GetObject(*window, L"Window", L"Document");
    CheckTypable(*window, *document);

    bool changed = false;
    bool recorded = false;
    try {
        const CustomUndoRecord record(*application, undoTitle);
        recorded = record.Started();
        EmbedFontsOnce(*document, embeddingDone);
        ObjectRef selection = GetObject(*window, L"Window", L"Selection");
        window.Reset();
        changed = true;
        if (deleteFirst)
            CallMethod(*selection, L"Selection", L"TypeBackspace");
        const SlotFonts before = ReadSlotFonts(*selection);
        const bool anyRaised = std::any_of(runs.begin(), runs.end(), [](const TextRun& run) { return run.raised; });
        for (const TextRun& run : runs) {
            SetFonts(*selection, run.font, AllSlots(run.font));
            if (anyRaised)
                PutRaised(*selection, run.raised);
            Variant typed = StringArgument(run.text);
            CallMethod(*selection, L"Selection", L"TypeText", &typed.value);
        }
        SetFonts(*selection, kTextFont, before);
        if (anyRaised)
            PutRaised(*selection, false);
    } catch (...) {
        TakeBack(*document, changed, recorded, wholeOrNothing);
        throw;
    }
    TakeBack(*document, changed, recorded, false);
}

// The font a character of the selection is kept in: its right-to-left font
// when that is a math font, the text font otherwise (a mixed range reports
// no font at all, but a single character always has one).
std::u16string KeptFont(const std::u16string& reported)
{
    return glyphboard::IsMathFontFamily(reported) ? reported : kTextFont;
}

long GetLong(IDispatch& object, const wchar_t* objectName, const wchar_t* property)
{
    const Variant value = GetValue(object, objectName, property, VT_I4);
    return V_I4(&value.value);
}

// Reads the selection of the user's Word character by character, changing
// nothing. Selection.Start and Selection.End tell an insertion point from a
// selection ("Selection.Start property (Word)", "Selection.End property
// (Word)"); Selection.Text gives its length in one call ("Selection.Text
// property (Word)"); each item of Selection.Characters is a Range of one
// character ("Selection.Characters property (Word)", "Characters.Item
// method (Word)", counted from 1) with its Text, its Font.NameBi, the
// right-to-left font ("Font.NameBi property (Word)"), and its
// Font.Superscript ("Font.Superscript property (Word)"). Inline shapes, tables
// and fields are counted through Selection.InlineShapes, Selection.Tables
// and Selection.Fields ("Selection.InlineShapes property (Word)"); their
// characters other than text (Word's object and cell marks, below U+0020)
// are left out.
SelectionRuns ReadOnWorker(const std::atomic<bool>& calledOff)
{
    static thread_local WorkerApartment apartment;
    const WatchCalledOff watch(calledOff);
    ObjectRef window = ReachUsersWindow();
    ObjectRef selection = GetObject(*window, L"Window", L"Selection");
    window.Reset();
    SelectionRuns read;
    if (GetLong(*selection, L"Selection", L"Start") == GetLong(*selection, L"Selection", L"End"))
        return read;
    const std::u16string whole = GetString(*selection, L"Selection", L"Text");
    if (whole.size() > kLongestSelectionRead) {
        read.runs.push_back({whole, kTextFont});
        return read;
    }
    for (const wchar_t* collection : {L"InlineShapes", L"Tables", L"Fields"}) {
        ObjectRef items = GetObject(*selection, L"Selection", collection);
        if (GetLong(*items, collection, L"Count") > 0)
            read.onlyText = true;
    }
    ObjectRef characters = GetObject(*selection, L"Selection", L"Characters");
    const long count = GetLong(*characters, L"Characters", L"Count");
    for (long place = 1; place <= count; ++place) {
        Variant index;
        V_VT(&index.value) = VT_I4;
        V_I4(&index.value) = place;
        Variant item =
            Invoke(*characters, L"Characters", L"Item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, &index.value);
        if (V_VT(&item.value) != VT_DISPATCH || !V_DISPATCH(&item.value))
            throw DocumentLinkError("Word call Characters.Item gave no object");
        ObjectRef character(std::exchange(V_DISPATCH(&item.value), nullptr));
        const std::u16string text = GetString(*character, L"Range", L"Text");
        if (text.empty() || (text[0] < 0x20 && text[0] != u'\r'))
            continue;
        ObjectRef font = GetObject(*character, L"Range", L"Font");
        const std::u16string kept = KeptFont(GetString(*font, L"Font", L"NameBi"));
        const bool raised = GetLong(*font, L"Font", L"Superscript") == kWordTrue;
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
// was called off already; it is let go and ends whenever Word answers.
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
