/*
 * Simulates Word's automation model and windows for tests, with every object kind answered by one
 * IDispatch class that looks up its members in a fixed table. All objects share a Script, which
 * holds the document text, each character's font and superscript flag, the selection, the undo
 * list, the scripted faults and the log. A client gets a DISPID from GetIDsOfNames, and Invoke
 * then logs the call and applies any busy, hang or failure fault before acting on it. A put goes
 * to Put, a method's effect goes to the Script, and a read is built from the Script, possibly as a
 * new object for a span of the document. UserWord supplies a main window, frame and pane that take
 * keystrokes and answer WM_GETOBJECT with a Window object, and it enters the Running Object Table
 * once deactivated. WordClasses registers single-use class factories that hand out hidden objects.
 */
#include "FakeWord.h"

#include "LogText.h"
#include "WordClasses.h"

#include <oleacc.h>
#include <oleauto.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace fakeword {

namespace {

// What a property gives back.
enum class Gives { Nothing, Object, String, Bool, Long };

// The members the fake knows, by object; a property that gives an object
// names that object's kind.
struct Member {
    // Kind of object the member belongs to; it is compared against FakeObject::kind_ on lookup and
    // on Invoke.
    std::string_view object;
    std::wstring_view name;
    Gives gives;
    // Kind of the object created when the member gives an Object; null in every row that gives
    // anything else.
    const char* kind;
};

// A member's DISPID is its index here plus one, so inserting or reordering rows changes the ids
// clients get; the same name may appear under several kinds, and lookup matches on both. For
// example, Range.Text is the 31st row and gets DISPID 31.
constexpr Member kMembers[] = {
    {"Global", L"ActiveDocument", Gives::Object, "Document"},
    {"Global", L"Application", Gives::Object, "Application"},
    {"Application", L"ActiveDocument", Gives::Object, "Document"},
    {"Application", L"ActiveProtectedViewWindow", Gives::Object, "ProtectedViewWindow"},
    {"Application", L"UndoRecord", Gives::Object, "UndoRecord"},
    {"Document", L"ActiveWindow", Gives::Object, "Window"},
    {"Document", L"ProtectionType", Gives::Long, nullptr},
    {"Document", L"FullName", Gives::String, nullptr},
    {"Document", L"EmbedTrueTypeFonts", Gives::Bool, nullptr},
    {"Document", L"SaveSubsetFonts", Gives::Bool, nullptr},
    {"Document", L"DoNotEmbedSystemFonts", Gives::Bool, nullptr},
    {"Document", L"Undo", Gives::Nothing, nullptr},
    {"Window", L"Application", Gives::Object, "Application"},
    {"Window", L"Document", Gives::Object, "Document"},
    {"Window", L"View", Gives::Object, "View"},
    {"Window", L"Selection", Gives::Object, "Selection"},
    {"View", L"ReadingLayout", Gives::Bool, nullptr},
    {"Selection", L"TypeBackspace", Gives::Nothing, nullptr},
    {"Selection", L"Font", Gives::Object, "Font"},
    {"Selection", L"TypeText", Gives::Nothing, nullptr},
    {"Selection", L"Start", Gives::Long, nullptr},
    {"Selection", L"End", Gives::Long, nullptr},
    {"Selection", L"Text", Gives::String, nullptr},
    {"Selection", L"Range", Gives::Object, "Range"},
    {"Selection", L"Characters", Gives::Object, "Characters"},
    {"Selection", L"InlineShapes", Gives::Object, "InlineShapes"},
    {"Selection", L"Tables", Gives::Object, "Tables"},
    {"Selection", L"Fields", Gives::Object, "Fields"},
    {"Characters", L"Count", Gives::Long, nullptr},
    {"Characters", L"Item", Gives::Object, "Range"},
    {"Range", L"Text", Gives::String, nullptr},
    {"Range", L"Font", Gives::Object, "Font"},
    {"Range", L"End", Gives::Long, nullptr},
    {"InlineShapes", L"Count", Gives::Long, nullptr},
    {"Tables", L"Count", Gives::Long, nullptr},
    {"Fields", L"Count", Gives::Long, nullptr},
    {"Font", L"NameBi", Gives::String, nullptr},
    {"Font", L"NameAscii", Gives::String, nullptr},
    {"Font", L"NameOther", Gives::String, nullptr},
    {"Font", L"NameFarEast", Gives::String, nullptr},
    // Font.Subscript, which True here would set to False, is left out: the
    // palette neither types nor reads subscript.
    {"Font", L"Superscript", Gives::Long, nullptr},
    {"UndoRecord", L"StartCustomRecord", Gives::Nothing, nullptr},
    {"UndoRecord", L"EndCustomRecord", Gives::Nothing, nullptr},
};

// Word's error 4248, "no document is open", as an automation error.
constexpr SCODE kNoDocumentError = static_cast<SCODE>(0x800A1098);
// Word's error 4608, "Value out of range", for a put Word does not take.
constexpr SCODE kValueOutOfRange = static_cast<SCODE>(0x800A1200);
// The values of a Long-valued flag such as Font.Superscript ("Font.
// Superscript property (Word)", "WdConstants enumeration (Word)"):
// wdUndefined is what a range of mixed characters reads.
constexpr long kTrue = -1;
// Accepted only as a value put to Superscript, where Put flips the stored insertion-point flag.
constexpr long kWdToggle = 9999998;
constexpr long kWdUndefined = 9999999;

// Application.UndoRecord and every UndoRecord member exist only when the script sets
// hasUndoRecord; GetIDsOfNames reports them as unknown names otherwise.
bool NeedsUndoRecord(const Member& member)
{
    return member.name == L"UndoRecord" || member.object == "UndoRecord";
}

// Hands the line to the onRecord callback, if set, before it is appended to the log, so a test can
// react as each line arrives.
void Record(Script& script, std::string line)
{
    if (script.onRecord)
        script.onRecord(line);
    script.log.push_back(std::move(line));
}

std::string Narrow(std::wstring_view text)
{
    // Each wide code unit becomes one char, which keeps the ASCII member names of kMembers intact.
    return {text.begin(), text.end()};
}

// Joins the set dispatch flags with '|' in a fixed order; for example,
// DISPATCH_METHOD|DISPATCH_PROPERTYGET gives "method|get", and no known flag gives an empty
// string.
std::string FlagsText(WORD flags)
{
    std::string text;
    const auto add = [&](WORD flag, const char* name) {
        if (flags & flag)
            text += (text.empty() ? "" : "|") + std::string(name);
    };
    add(DISPATCH_METHOD, "method");
    add(DISPATCH_PROPERTYGET, "get");
    add(DISPATCH_PROPERTYPUT, "put");
    add(DISPATCH_PROPERTYPUTREF, "putref");
    return text;
}

// A string argument with every code unit outside printable ASCII as \uXXXX.
std::string ArgumentText(const VARIANT& argument)
{
    if (V_VT(&argument) == VT_BOOL)
        return V_BOOL(&argument) ? "true" : "false";
    if (V_VT(&argument) == VT_I4)
        return std::to_string(V_I4(&argument));
    // Types other than bool, 32-bit integer and string log only their VARTYPE number, for example
    // "vt=5" for a double.
    if (V_VT(&argument) != VT_BSTR)
        return "vt=" + std::to_string(V_VT(&argument));
    const BSTR text = V_BSTR(&argument);
    // The length comes from SysStringLen rather than a terminator, so embedded nulls are logged
    // too.
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text), SysStringLen(text));
    return "\"" + testing_win::LogText(units) + "\"";
}

// The caller must read the code from EXCEPINFO when DISP_E_EXCEPTION comes back; with no EXCEPINFO
// only the HRESULT remains. The two BSTRs pass to the caller, who frees them.
HRESULT RaiseWordError(EXCEPINFO* exception, SCODE code, const wchar_t* text)
{
    if (exception) {
        *exception = {};
        exception->bstrSource = SysAllocString(L"Microsoft Word");
        exception->bstrDescription = SysAllocString(text);
        exception->scode = code;
    }
    return DISP_E_EXCEPTION;
}

// Serves every Word kind: kind_ picks which rows of kMembers it answers, and all the state it
// reads or changes lives in the shared Script, so objects handed out at different times see the
// same document. A hidden object's ActiveDocument always raises no-document, and its methods leave
// the document unchanged.
class FakeObject final : public IDispatch {
public:
    // `start` and `end`: for a Range and its Font, where the range lies in
    // the story, in characters from its start; -1 for the selection's Font,
    // which is the insertion point's.
    FakeObject(Script& script, std::string kind, bool hidden = false, long start = -1, long end = -1)
        : script_(script), kind_(std::move(kind)), hidden_(hidden), start_(start), end_(end)
    {
        // liveObjects counts the objects not yet released, so a test can check that every
        // reference was given back; Release decrements it.
        ++script_.liveObjects;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        // Only the Global kind also answers Word's Global interface id; every kind answers
        // IUnknown and IDispatch with the same pointer.
        if (iid == IID_IUnknown || iid == IID_IDispatch
            || (kind_ == "Global" && iid == doclink::word::kGlobalInterface)) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            // The release is logged by kind before deletion, so the log shows when a client let go
            // of each object.
            Record(script_, kind_ + " released");
            --script_.liveObjects;
            delete this;
        }
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        // Only a member name is resolved; a request that also names arguments fails with
        // E_INVALIDARG.
        if (count != 1)
            return E_INVALIDARG;
        // The first row with the object's kind and exactly the given name wins; for example,
        // "Text" on a Range skips the Selection.Text row and gives DISPID 31.
        for (std::size_t i = 0; i < std::size(kMembers); ++i) {
            if (kMembers[i].object == kind_ && kMembers[i].name == names[0]
                && (script_.hasUndoRecord || !NeedsUndoRecord(kMembers[i]))) {
                ids[0] = static_cast<DISPID>(i + 1);
                return S_OK;
            }
        }
        ids[0] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }

    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                     EXCEPINFO* exception, UINT*) override
    {
        // Rejects ids outside the table and ids of another kind's member, so a DISPID got from one
        // kind does not work on another.
        if (id < 1 || id > static_cast<DISPID>(std::size(kMembers)) || kMembers[id - 1].object != kind_)
            return DISP_E_MEMBERNOTFOUND;
        const Member& member = kMembers[id - 1];

        // The line is built before any fault is applied, so rejected and failing calls are logged
        // too; for example, typing "ab" logs Selection.TypeText method "ab".
        std::string line = kind_ + "." + Narrow(member.name) + " " + FlagsText(flags);
        // A property put shows its named argument here, for example " named[-3]", since
        // DISPID_PROPERTYPUT is -3.
        if (parameters->cNamedArgs) {
            line += " named[";
            for (UINT i = 0; i < parameters->cNamedArgs; ++i)
                line += (i ? "," : "") + std::to_string(parameters->rgdispidNamedArgs[i]);
            line += "]";
        }
        // Arguments arrive last first.
        for (UINT i = parameters->cArgs; i-- > 0;)
            line += " " + ArgumentText(parameters->rgvarg[i]);

        // busyCalls rejects that many of the next calls as a busy server; each rejection uses up
        // one and is not counted in calls.
        if (script_.busyCalls > 0) {
            --script_.busyCalls;
            Record(script_, line + " rejected");
            return RPC_E_SERVERCALL_RETRYLATER;
        }
        Record(script_, line);
        // hangOn fires once: the first call to a member of that name clears it and then sleeps
        // hangFor milliseconds before answering.
        if (!script_.hangOn.empty() && member.name == script_.hangOn) {
            script_.hangOn.clear();
            Sleep(script_.hangFor);
        }

        // Counts each accepted call from 1, across all objects; for example, failAtCall 3 fails
        // the third accepted call whatever its member.
        const int call = ++script_.calls;
        if (call == script_.failAtCall) {
            // Scripting DISP_E_EXCEPTION yields the full no-document exception; any other failWith
            // HRESULT is returned as it is.
            if (script_.failWith == DISP_E_EXCEPTION)
                return RaiseWordError(exception, kNoDocumentError, kWordErrorText);
            return script_.failWith;
        }
        // A hidden object never has an active document; the user's Word has one only while
        // documentOpen is set.
        if (member.name == L"ActiveDocument" && (hidden_ || !script_.documentOpen))
            return RaiseWordError(exception, kNoDocumentError, kWordErrorText);
        if (member.name == L"ActiveProtectedViewWindow" && !script_.protectedView)
            return RaiseWordError(exception, static_cast<SCODE>(0x800A1066), L"There are no windows open.");

        // "Characters.Item method (Word)": one argument, the place counted
        // from 1; Word raises error 5941 for a place outside the collection.
        long item = -1;
        // Item counts from 1: with the selection at 5..8, Item(1) gives the character at 5 and
        // Item(4) raises error 5941. An argument that is not VT_I4 gives DISP_E_BADPARAMCOUNT.
        if (member.object == "Characters" && member.name == L"Item") {
            if (parameters->cArgs != 1 || V_VT(&parameters->rgvarg[0]) != VT_I4)
                return DISP_E_BADPARAMCOUNT;
            item = V_I4(&parameters->rgvarg[0]) - 1;
            if (item < 0 || item >= script_.selectionEnd - script_.selectionStart)
                return RaiseWordError(exception, static_cast<SCODE>(0x800A1735),
                                      L"The requested member of the collection does not exist.");
        }

        // A property read takes no argument; a put takes its one value,
        // named DISPID_PROPERTYPUT ("IDispatch::Invoke (oaidl.h)").
        if (flags == DISPATCH_PROPERTYGET && parameters->cArgs != 0)
            return DISP_E_BADPARAMCOUNT;
        // Any put, with or without get, is checked and routed to Put here, so a put never fills a
        // result or reaches Carry.
        if (flags & DISPATCH_PROPERTYPUT) {
            if (parameters->cArgs != 1)
                return DISP_E_BADPARAMCOUNT;
            if (parameters->cNamedArgs != 1 || parameters->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
                return DISP_E_PARAMNOTFOUND;
            return Put(member, parameters->rgvarg[0], exception);
        }
        // A hidden object's methods do not touch the document, though they still fill their usual
        // result below.
        if (!hidden_ && (flags & DISPATCH_METHOD))
            Carry(member, *parameters);
        // A caller that wants no result gets S_OK, and no object is created for it.
        if (!result)
            return S_OK;
        switch (member.gives) {
        case Gives::Nothing: break;
        case Gives::Object: {
            const auto [start, end] = SpanOf(member, item);
            V_VT(result) = VT_DISPATCH;
            V_DISPATCH(result) =
                call == script_.nothingAtCall ? nullptr : new FakeObject(script_, member.kind, false, start, end);
            break;
        }
        case Gives::String:
            V_VT(result) = VT_BSTR;
            // The BSTR passes to the caller; SysAllocString copies up to the first null character.
            V_BSTR(result) = SysAllocString(StringOf(member).c_str());
            break;
        case Gives::Bool:
            V_VT(result) = VT_BOOL;
            V_BOOL(result) = BoolOf(member) ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        case Gives::Long:
            V_VT(result) = VT_I4;
            V_I4(result) = LongOf(member);
            break;
        }
        return S_OK;
    }

private:
    // Where the object a property gives lies: a character of the selection
    // (Characters.Item, place `item` from 0), the selection itself
    // (Selection.Range), a range's own (Range.Font); nowhere otherwise.
    std::pair<long, long> SpanOf(const Member& member, long item) const
    {
        // Characters.Item's span is one character; for example, selectionStart 5 and item 2 give
        // 7..8.
        if (item >= 0)
            return {script_.selectionStart + item, script_.selectionStart + item + 1};
        if (member.object == "Selection" && member.name == L"Range")
            return {script_.selectionStart, script_.selectionEnd};
        if (member.object == "Range" && member.name == L"Font")
            return {start_, end_};
        return {-1, -1};
    }
    // What all characters of the range share, as `each` reads it for one,
    // or `mixed` where they differ (Word's answer for a mixed range).
    template <typename Value, typename Each>
    Value Shared(Each each, Value mixed) const
    {
        // Every later character is compared with the first, and at() throws if the span runs past
        // the vector; for example, fonts A, A, B give `mixed`.
        const auto from = static_cast<std::size_t>(start_);
        const Value first = each(from);
        for (auto place = from + 1; place < static_cast<std::size_t>(end_); ++place) {
            if (each(place) != first)
                return mixed;
        }
        return first;
    }
    std::wstring StringOf(const Member& member) const
    {
        if (member.name == L"FullName")
            return script_.fullName;
        const auto start = static_cast<std::size_t>(script_.selectionStart);
        if (member.object == "Selection" && member.name == L"Text")
            return script_.documentText.substr(start, static_cast<std::size_t>(script_.selectionEnd) - start);
        if (member.object == "Range" && member.name == L"Text")
            return script_.documentText.substr(static_cast<std::size_t>(start_),
                                               static_cast<std::size_t>(end_ - start_));
        // A range's font: its characters' own, empty where they differ.
        if (member.object == "Font" && member.name == L"NameBi" && start_ >= 0)
            return Shared([&](std::size_t place) { return script_.documentFonts.at(place); }, std::wstring());
        // Every other name, including NameBi on the selection's font, reads the script's
        // insertion-point fonts by member name.
        return script_.fonts[std::wstring(member.name)];
    }
    long LongOf(const Member& member) const
    {
        // A range's position: its characters' own, wdUndefined where they
        // differ; the insertion point's for the selection's font.
        if (member.name == L"Superscript") {
            // The selection's Font (start_ -1) reports the insertion point's flag; a range's Font
            // reports its characters' flags, so raised, raised gives -1 and raised, plain gives
            // wdUndefined.
            if (start_ < 0)
                return script_.superscript ? kTrue : 0;
            return Shared([&](std::size_t place) { return script_.documentRaised.at(place) ? kTrue : 0L; },
                          kWdUndefined);
        }
        if (member.object == "Range" && member.name == L"End")
            return end_;
        if (member.object == "Selection" && member.name == L"Start")
            return script_.selectionStart;
        if (member.object == "Selection" && member.name == L"End")
            return script_.selectionEnd;
        if (member.object == "Characters")
            return script_.selectionEnd - script_.selectionStart;
        if (member.object == "InlineShapes")
            return script_.selectionShapes;
        if (member.object == "Tables")
            return script_.selectionTables;
        if (member.object == "Fields")
            return script_.selectionFields;
        // Of the Long members in kMembers, only Document.ProtectionType reaches this line.
        return script_.protectionType;
    }
    bool BoolOf(const Member& member) const
    {
        if (member.name == L"ReadingLayout")
            return script_.readingLayout;
        if (member.name == L"EmbedTrueTypeFonts")
            return script_.embedTrueTypeFonts;
        // SaveSubsetFonts and DoNotEmbedSystemFonts always read False.
        return false;
    }
    // What a method does to the user's document.
    void Carry(const Member& member, const DISPPARAMS& parameters)
    {
        // The text is the first argument the caller wrote, which sits last in rgvarg since
        // arguments arrive reversed; any non-string reads as empty.
        const auto text = [&]() -> std::wstring {
            if (parameters.cArgs < 1 || V_VT(&parameters.rgvarg[parameters.cArgs - 1]) != VT_BSTR)
                return {};
            const BSTR value = V_BSTR(&parameters.rgvarg[parameters.cArgs - 1]);
            return std::wstring(value, SysStringLen(value));
        };
        if (member.name == L"TypeText")
            script_.Type(text());
        else if (member.name == L"TypeBackspace")
            script_.Backspace();
        else if (member.name == L"StartCustomRecord")
            script_.StartCustomRecord(text());
        else if (member.name == L"EndCustomRecord")
            script_.EndCustomRecord();
        else if (member.name == L"Undo")
            script_.Undo(parameters.cArgs == 1 && V_VT(&parameters.rgvarg[0]) == VT_I4 ? V_I4(&parameters.rgvarg[0])
                                                                                       : 1);
    }

    HRESULT Put(const Member& member, const VARIANT& value, EXCEPINFO* exception)
    {
        if (member.object == "Range" && member.name == L"End") {
            // A Long, counted from the start of the range's story; an end
            // before the start moves the start there too ("Range.End
            // property (Word)"). Word documents no place outside the story:
            // the fake refuses one as Word refuses a value out of range, so
            // that a link that computes one fails here.
            const std::optional<long> end = AsLong(value);
            if (!end)
                return DISP_E_TYPEMISMATCH;
            // For example, with 10 characters of text End may be 0 to 10; putting 3 on a range at
            // 5..8 makes it 3..3.
            if (*end < 0 || *end > static_cast<long>(script_.documentText.size()))
                return RaiseWordError(exception, kValueOutOfRange, L"Value out of range");
            start_ = std::min(start_, *end);
            end_ = *end;
            return S_OK;
        }
        if (member.name == L"Superscript") {
            // True, False or wdToggle, as a Long or a Boolean (VARIANT_TRUE
            // is True's -1); Word refuses any other value.
            const std::optional<long> asked = AsLong(value);
            if (!asked)
                return DISP_E_TYPEMISMATCH;
            if (*asked != kTrue && *asked != 0 && *asked != kWdToggle)
                return RaiseWordError(exception, kValueOutOfRange, L"Value out of range");
            // wdToggle flips the current flag, True sets it and 0 clears it; whichever Font
            // receives the put, only the insertion point's flag changes, and typed characters keep
            // theirs.
            script_.superscript = *asked == kWdToggle ? !script_.superscript : *asked == kTrue;
            return S_OK;
        }
        // A font name put is stored by member name for the insertion point, so the next typed text
        // takes NameBi; puts of other types or members are accepted and ignored.
        if (member.object == "Font" && V_VT(&value) == VT_BSTR)
            script_.fonts[std::wstring(member.name)] = V_BSTR(&value);
        if (member.name == L"EmbedTrueTypeFonts" && V_VT(&value) == VT_BOOL)
            script_.embedTrueTypeFonts = V_BOOL(&value) != VARIANT_FALSE;
        return S_OK;
    }

    // A value put as Word takes a Long: anything automation converts to
    // one, as Word's typed member converts it; nothing otherwise.
    static std::optional<long> AsLong(const VARIANT& value)
    {
        // VariantChangeType writes to a separate VARIANT and leaves the source as it is, so
        // nothing the caller owns is freed; a VARIANT_TRUE Boolean converts to -1, which equals
        // kTrue.
        VARIANT given = value; // VariantChangeType reads a source it is not given as const
        VARIANT converted;
        VariantInit(&converted);
        if (FAILED(VariantChangeType(&converted, &given, 0, VT_I4)))
            return std::nullopt;
        return V_I4(&converted);
    }

    Script& script_;
    std::string kind_;
    // Set only for objects from NewHiddenWord; the objects they give out are never hidden.
    bool hidden_;
    // Range.End puts change start_ and end_; both are -1 for objects not tied to a span.
    long start_;
    long end_;
    // Starts at 1, the reference owned by whoever created the object.
    LONG references_ = 1;
};

// A single-use class factory: after its one creation COM takes it out of
// the class table, as Word's own registration is.
class Factory final : public IClassFactory {
public:
    // `kind` must outlive the factory, which keeps only the pointer.
    Factory(Script& script, const char* kind) : script_(script), kind_(kind) { }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return left;
    }

    // Each creation starts a new hidden object of the factory's kind and hands out the requested
    // interface; dropping the local reference leaves the caller's as the only one, and a failed
    // QueryInterface frees the object.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        IDispatch* created = NewHiddenWord(script_, kind_);
        const HRESULT result = created->QueryInterface(iid, object);
        created->Release();
        return result;
    }
    // Locking is ignored, since the factories live as long as WordClasses.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    Script& script_;
    const char* kind_;
    LONG references_ = 1;
};

// Holds the UserWord pointer on the main window.
constexpr wchar_t kWindowProperty[] = L"GlyphboardFakeWord";

LRESULT CALLBACK WordWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Child windows reach the UserWord through their root window's property, so one procedure
    // serves all three classes; messages that arrive while the property is absent go straight to
    // DefWindowProcW.
    auto* word = static_cast<UserWord*>(GetPropW(GetAncestor(window, GA_ROOT), kWindowProperty));
    if (word && message == WM_GETOBJECT)
        return word->AnswerGetObject(wParam, lParam);
    if (word && message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
        word->OnDeactivated();
    // A focus or key message that AnswerKey declines falls through to DefWindowProcW.
    if (word && (message == WM_SETFOCUS || message == WM_CHAR || message == WM_KEYDOWN)
        && word->AnswerKey(window, message, wParam))
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterWindowClass(const wchar_t* name)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WordWindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = name;
    // COLOR_WINDOW + 1 is the documented way to name a system color as a class brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&windowClass); // a second registration fails harmlessly
}

} // namespace

// Replaces the document, clears every superscript flag and selects everything without adding an
// undo step; fonts needs one entry per character, since Type, Shared and LogDocument index it by
// character.
void Script::SelectAll(std::wstring text, std::vector<std::wstring> fonts)
{
    documentText = std::move(text);
    documentFonts = std::move(fonts);
    documentRaised.assign(documentText.size(), false);
    selectionStart = 0;
    selectionEnd = static_cast<long>(documentText.size());
}

// Inside a custom record only the state before its first change is kept, and the step names the
// record if it has no name, so the record undoes as one step; outside one each change pushes its
// own snapshot.
void Script::BeforeChange(const wchar_t* step)
{
    if (customRecordLevel > 0) {
        if (!customRecordBefore)
            customRecordBefore = State();
        if (customRecordName.empty())
            customRecordName = step;
        return;
    }
    undoSteps.push_back({step, State()});
}

// For example, with abcd selected at 1..3, typing X with replaceSelection gives aXd and caret
// 2..2; without it the result is aXbcd and the selection moves to 2..4. Text, fonts and raised
// flags change together and keep equal lengths.
void Script::Type(const std::wstring& text, const wchar_t* step)
{
    BeforeChange(step);
    const auto start = static_cast<std::size_t>(selectionStart);
    // What a backspace deletes goes whatever the option says.
    const bool replace = replaceSelection || text.empty();
    const auto count = replace ? static_cast<std::size_t>(selectionEnd - selectionStart) : 0;
    documentText.replace(start, count, text);
    documentFonts.erase(documentFonts.begin() + static_cast<long>(start),
                        documentFonts.begin() + static_cast<long>(start + count));
    // New characters take the insertion point's NameBi font and superscript flag.
    documentFonts.insert(documentFonts.begin() + static_cast<long>(start), text.size(), fonts[L"NameBi"]);
    documentRaised.erase(documentRaised.begin() + static_cast<long>(start),
                         documentRaised.begin() + static_cast<long>(start + count));
    documentRaised.insert(documentRaised.begin() + static_cast<long>(start), text.size(), superscript);
    const auto added = static_cast<long>(text.size());
    if (replace)
        selectionStart = selectionEnd = selectionStart + added;
    else {
        selectionStart += added;
        selectionEnd += added;
    }
    LogDocument();
}

void Script::Backspace()
{
    // At the document's start with nothing selected, nothing changes and no undo step is added.
    if (selectionStart == selectionEnd && selectionStart == 0)
        return;
    // An empty selection first widens one character left, so caret 3..3 removes the character at 2
    // and leaves 2..2.
    if (selectionStart == selectionEnd)
        --selectionStart;
    Type(L"", L"Backspace");
}

void Script::StartCustomRecord(const std::wstring& name)
{
    // Nested starts only count levels; the outermost call's name, cut to 64 characters, names the
    // record.
    if (customRecordLevel++ == 0)
        customRecordName = name.substr(0, 64);
}

void Script::EndCustomRecord()
{
    // An unmatched end is ignored, and inner ends only count down.
    if (customRecordLevel == 0 || --customRecordLevel > 0)
        return;
    // A record in which nothing changed adds no undo step.
    if (customRecordBefore)
        undoSteps.push_back({customRecordName, *customRecordBefore});
    customRecordBefore.reset();
    customRecordName.clear();
    LogDocument();
}

void Script::Undo(long times)
{
    // Restores whole snapshots, newest first, at most `times` of them; for example, Undo(3) with
    // two steps restores both and stops.
    for (; times > 0 && !undoSteps.empty(); --times) {
        const DocumentState& before = undoSteps.back().before;
        documentText = before.text;
        documentFonts = before.fonts;
        documentRaised = before.raised;
        selectionStart = before.start;
        selectionEnd = before.end;
        undoSteps.pop_back();
    }
    LogDocument();
}

// Logs the selection and then the document as runs of characters that share a font and raised
// flag, followed by a line of undo step names.
void Script::LogDocument()
{
    if (!logDocument)
        return;
    std::string runs = "document " + std::to_string(selectionStart) + " " + std::to_string(selectionEnd);
    for (std::size_t i = 0; i < documentText.size();) {
        std::size_t end = i;
        // A run grows while both the font and the raised flag match its first character.
        while (end < documentText.size() && documentFonts[end] == documentFonts[i]
               && documentRaised[end] == documentRaised[i])
            ++end;
        const std::wstring piece = documentText.substr(i, end - i);
        runs += "\t" + testing_win::LogText(std::u16string(documentFonts[i].begin(), documentFonts[i].end()))
                + (documentRaised[i] ? " raised" : "") + "\t"
                + testing_win::LogText(std::u16string(piece.begin(), piece.end()));
        i = end;
    }
    std::string undo = "undo list";
    for (const UndoStep& step : undoSteps)
        undo += "\t" + testing_win::LogText(std::u16string(step.name.begin(), step.name.end()));
    Record(*this, runs);
    Record(*this, undo);
}

IDispatch* NewHiddenWord(Script& script, const char* kind)
{
    // Logs the start so tests can count how often a client launched a Word of its own.
    Record(script, "hidden Word started");
    return new FakeObject(script, kind, true);
}

UserWord::UserWord(Script& script, const std::wstring& caption) : script_(script)
{
    using namespace doclink::word;
    RegisterWindowClass(kMainWindowClass);
    RegisterWindowClass(kFrameWindowClass);
    RegisterWindowClass(kPaneWindowClass);
    // The main window is created first because the child windows find this object through its
    // property.
    main_ = CreateWindowExW(0, kMainWindowClass, caption.c_str(), WS_OVERLAPPEDWINDOW, 200, 200, 600, 400, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!main_)
        throw std::runtime_error("the fake Word's window could not be created");
    SetPropW(main_, kWindowProperty, this);
    frame_ = CreateWindowExW(0, kFrameWindowClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 380, main_, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    // Word's start screen shows no document pane.
    if (script_.documentOpen) {
        pane_ = CreateWindowExW(0, kPaneWindowClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 600, 380, frame_, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    }
    // Held for the window's lifetime and offered to the Running Object Table once the window is
    // deactivated.
    application_ = new FakeObject(script_, "Application");
    ShowWindow(main_, SW_SHOW);
    BringToFront();
}

UserWord::~UserWord()
{
    // Withdraws the running entry if one was made, and removes the property before destroying the
    // window so late messages get only default handling.
    if (runningCookie_)
        RevokeActiveObject(runningCookie_, nullptr);
    RemovePropW(main_, kWindowProperty);
    DestroyWindow(main_);
    application_->Release();
}

void UserWord::BringToFront()
{
    SetWindowPos(main_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(main_);
}

void UserWord::LoseActivation()
{
    // Sent rather than posted, so the window procedure has called OnDeactivated by the time this
    // returns.
    SendMessageW(main_, WM_ACTIVATE, WA_INACTIVE, 0);
}

void UserWord::OnDeactivated()
{
    // Office enters the Running Object Table only once its window has lost
    // the activation.
    if (!runningCookie_)
        RegisterActiveObject(application_, doclink::word::kApplicationClass, ACTIVEOBJECT_STRONG, &runningCookie_);
}

bool UserWord::AnswerKey(HWND window, UINT message, WPARAM wParam)
{
    // The keyboard goes to the document pane, as in Word.
    if (message == WM_SETFOCUS) {
        // Focus that reaches the main window moves on to the pane, and answering true keeps
        // DefWindowProcW from handling it.
        if (window == main_ && pane_)
            SetFocus(pane_);
        return window == main_;
    }
    // Key messages count only when they reach the pane; any other window returns false.
    if (window != pane_)
        return false;
    // Ctrl+A selects the whole document without adding an undo step or logging the document.
    if (message == WM_KEYDOWN && wParam == 'A' && (GetKeyState(VK_CONTROL) & 0x8000)) {
        // Ctrl+A selects the whole document.
        script_.selectionStart = 0;
        script_.selectionEnd = static_cast<long>(script_.documentText.size());
        return true;
    }
    // Other key-downs on the pane are swallowed, and text arrives only as WM_CHAR.
    if (message != WM_CHAR)
        return message == WM_KEYDOWN;
    const auto character = static_cast<wchar_t>(wParam);
    // Backspace deletes, Enter's \r is typed as a character, and other control characters below
    // 0x20, such as the 0x01 that Ctrl+A produces, are swallowed.
    if (character == L'\b')
        script_.Backspace();
    else if (character == L'\r' || character >= 0x20)
        script_.Type(std::wstring(1, character));
    return true;
}

LRESULT UserWord::AnswerGetObject(WPARAM wParam, LPARAM lParam)
{
    // Answers only the native object-model request; in protected view, or when paneAnswers is off,
    // it gives 0, as a pane that offers nothing.
    if (static_cast<LONG>(lParam) != OBJID_NATIVEOM || script_.protectedView || !script_.paneAnswers)
        return 0;
    Record(script_, "pane gave Window");
    auto* window = new FakeObject(script_, "Window");
    // LresultFromObject takes its own reference for the marshalled Window, so the local one is
    // released afterwards.
    const LRESULT answer = LresultFromObject(IID_IDispatch, wParam, window);
    window->Release();
    return answer;
}

WordClasses::WordClasses(Script& script)
{
    const std::pair<const CLSID*, const char*> classes[] = {
        {&doclink::word::kGlobalClass, "Global"},
        {&doclink::word::kApplicationClass, "Application"},
    };
    // Each factory is single-use, so each class gives out one object; every successful
    // registration is kept so the destructor can revoke it.
    for (const auto& [id, kind] : classes) {
        auto* factory = new Factory(script, kind);
        DWORD cookie = 0;
        if (FAILED(CoRegisterClassObject(*id, factory, CLSCTX_LOCAL_SERVER, REGCLS_SINGLEUSE, &cookie))) {
            // The factory whose registration failed is released before throwing.
            factory->Release();
            throw std::runtime_error("CoRegisterClassObject failed");
        }
        registrations_.emplace_back(factory, cookie);
    }
}

WordClasses::~WordClasses()
{
    for (auto& [factory, cookie] : registrations_) {
        // Revokes first so COM no longer hands out the factory, then drops this object's own
        // reference.
        CoRevokeClassObject(cookie);
        factory->Release();
    }
}

} // namespace fakeword
