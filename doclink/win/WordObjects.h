#pragma once

#include "WordAutomation.h"

#include <string>

namespace doclink::word {

// The objects of Word's object model that the link uses, each with the
// members it calls, as Word's reference documents them (the page is named
// at each). Every call goes through Object (WordAutomation.h): late bound,
// retried while Word is busy, stopped once the click is called off, and a
// failure names the object and the member. Each object is held for as long
// as it lives and released then.

// The font slots of a character. Word takes a character's font from the
// slot of its script class: NameAscii for codes up to 127, NameOther for
// 128 to 255, NameFarEast for East Asian text and NameBi for complex-script
// (right-to-left) runs ("Font.NameAscii property (Word)", "Font.NameOther
// property (Word)", "Font.NameFarEast property (Word)", "Font.NameBi
// property (Word)").
enum class FontSlot { RightToLeft, Ascii, Other, FarEast };

// "Font object (Word)": the font of a selection or a range.
class Font {
public:
    static constexpr char kName[] = "Font";
    explicit Font(Object object) : object_(std::move(object)) { }

    // The font's name in `slot`; empty for a range of mixed fonts.
    std::u16string Name(FontSlot slot) const;
    void SetName(FontSlot slot, const std::u16string& name) const;
    // "Font.Superscript property (Word)": a Long, True, False or wdUndefined
    // for a range of mixed characters; put True, False or wdToggle. True
    // sets Font.Subscript to False. Raised is True alone.
    bool Superscript() const { return object_.GetLong(L"Superscript") == kTrue; }
    void SetSuperscript(bool raised) const { object_.Put(L"Superscript", Variant::Long(raised ? kTrue : 0)); }

private:
    // Word's True for a Long-valued flag, VBA's True.
    static constexpr long kTrue = -1;
    Object object_;
};

// "Range object (Word)": a stretch of a story, here one character of a
// selection or the selection's first characters. A range is independent of
// the selection: moving its ends leaves the selection as it is ("Range
// object (Word)").
class Range {
public:
    static constexpr char kName[] = "Range";
    explicit Range(Object object) : object_(std::move(object)) { }

    // "Range.Text property (Word)".
    std::u16string Text() const { return object_.GetText(L"Text"); }
    // Moves the range's end to `end`, in characters from the start of its
    // story; an end before the range's start moves the start there too
    // ("Range.End property (Word)").
    void SetEnd(long end) const { object_.Put(L"End", Variant::Long(end)); }
    // "Range.Font property (Word)".
    word::Font Font() const { return object_.GetObject<word::Font>(L"Font"); }

private:
    Object object_;
};

// "Characters object (Word)": the characters of a selection, each a Range.
class Characters {
public:
    static constexpr char kName[] = "Characters";
    explicit Characters(Object object) : object_(std::move(object)) { }

    // "Characters.Count property (Word)".
    long Count() const { return object_.GetLong(L"Count"); }
    // "Characters.Item method (Word)": counted from 1.
    Range Item(long place) const { return Range(object_.Item(place, Range::kName)); }

private:
    Object object_;
};

// "Selection object (Word)": the selection or insertion point of a window.
class Selection {
public:
    static constexpr char kName[] = "Selection";
    explicit Selection(Object object) : object_(std::move(object)) { }

    // Where the selection starts and ends, in characters from the start of
    // the story; equal for an insertion point ("Selection.Start property
    // (Word)", "Selection.End property (Word)").
    long Start() const { return object_.GetLong(L"Start"); }
    long End() const { return object_.GetLong(L"End"); }
    // A range over the selection, in the selection's own story ("Selection.
    // Range property (Word)").
    word::Range Range() const { return object_.GetObject<word::Range>(L"Range"); }
    // How many inline shapes, tables and fields the selection holds
    // ("Selection.InlineShapes property (Word)", "Selection.Tables property
    // (Word)", "Selection.Fields property (Word)").
    long InlineShapeCount() const { return CountOf(L"InlineShapes"); }
    long TableCount() const { return CountOf(L"Tables"); }
    long FieldCount() const { return CountOf(L"Fields"); }
    // "Selection.Characters property (Word)".
    word::Characters Characters() const { return object_.GetObject<word::Characters>(L"Characters"); }
    // "Selection.Font property (Word)": what is typed next takes it.
    word::Font Font() const { return object_.GetObject<word::Font>(L"Font"); }

    // Deletes the character before the insertion point, or the selection
    // ("Selection.TypeBackspace method (Word)").
    void TypeBackspace() const { object_.Call(L"TypeBackspace"); }
    // Types `text` at the insertion point, over the selection when Word's
    // "Typing replaces selection" is on ("Selection.TypeText method
    // (Word)").
    void TypeText(const std::u16string& text) const { object_.Call(L"TypeText", Variant::Text(text)); }

private:
    long CountOf(const wchar_t* collection) const;

    Object object_;
};

// "View object (Word)": how a window shows its document.
class View {
public:
    static constexpr char kName[] = "View";
    explicit View(Object object) : object_(std::move(object)) { }

    // Whether the document is shown in Reading Mode ("View.ReadingLayout
    // property (Word)"); false for a Word without that mode.
    bool ReadingLayout() const;

private:
    Object object_;
};

class Window;

// "Document object (Word)".
class Document {
public:
    static constexpr char kName[] = "Document";
    explicit Document(Object object) : object_(std::move(object)) { }

    // "Document.FullName property (Word)".
    std::u16string FullName() const { return object_.GetText(L"FullName"); }
    // Whether the document is protected against changes: its
    // ProtectionType is not wdNoProtection ("Document.ProtectionType
    // property (Word)", "WdProtectionType enumeration (Word)").
    bool Protected() const;
    // Whether its TrueType fonts are saved with it ("Document.
    // EmbedTrueTypeFonts property (Word)"), whole or only the characters
    // used ("Document.SaveSubsetFonts property (Word)"), and whether common
    // system fonts are left out ("Document.DoNotEmbedSystemFonts property
    // (Word)").
    bool EmbedTrueTypeFonts() const { return object_.GetBool(L"EmbedTrueTypeFonts"); }
    void SetEmbedTrueTypeFonts(bool on) const { object_.Put(L"EmbedTrueTypeFonts", Variant::Bool(on)); }
    void SetSaveSubsetFonts(bool on) const { object_.Put(L"SaveSubsetFonts", Variant::Bool(on)); }
    void SetDoNotEmbedSystemFonts(bool on) const { object_.Put(L"DoNotEmbedSystemFonts", Variant::Bool(on)); }
    // Takes back the newest `times` steps of the undo list ("Document.Undo
    // method (Word)").
    void Undo(long times) const { object_.Call(L"Undo", Variant::Long(times)); }
    // "Document.ActiveWindow property (Word)".
    word::Window ActiveWindow() const;

private:
    Object object_;
};

// "UndoRecord object (Word)", Word 2010 and later: groups what Word does
// between its start and its end into one undo step ("UndoRecord.
// StartCustomRecord method (Word)", "UndoRecord.EndCustomRecord method
// (Word)").
class UndoRecord {
public:
    static constexpr char kName[] = "UndoRecord";
    explicit UndoRecord(Object object) : object_(std::move(object)) { }

    void StartCustomRecord(const std::u16string& name) const
    {
        object_.Call(L"StartCustomRecord", Variant::Text(name));
    }
    void EndCustomRecord() const { object_.Call(L"EndCustomRecord"); }

private:
    Object object_;
};

// "Application object (Word)".
class Application {
public:
    static constexpr char kName[] = "Application";
    explicit Application(Object object) : object_(std::move(object)) { }

    // "Application.UndoRecord property (Word)"; a Word before 2010 has none.
    bool HasUndoRecord() const { return object_.Has(L"UndoRecord"); }
    word::UndoRecord UndoRecord() const { return object_.GetObject<word::UndoRecord>(L"UndoRecord"); }
    // Whether its active window is a Protected View window
    // ("Application.ActiveProtectedViewWindow property (Word)").
    bool ShowsProtectedView() const;
    // "Application.ActiveDocument property (Word)": Word raises an error
    // when no document is open.
    word::Document ActiveDocument() const { return object_.GetObject<word::Document>(L"ActiveDocument"); }

private:
    Object object_;
};

// "Window object (Word)": a document window.
class Window {
public:
    static constexpr char kName[] = "Window";
    explicit Window(Object object) : object_(std::move(object)) { }

    // "Window.Application property (Word)", "Window.Document property
    // (Word)", "Window.View property (Word)", "Window.Selection property
    // (Word)".
    word::Application Application() const { return object_.GetObject<word::Application>(L"Application"); }
    word::Document Document() const { return object_.GetObject<word::Document>(L"Document"); }
    word::View View() const { return object_.GetObject<word::View>(L"View"); }
    word::Selection Selection() const { return object_.GetObject<word::Selection>(L"Selection"); }

    // Lets the window go before the end of its scope.
    void Release() { object_.Release(); }

private:
    Object object_;
};

} // namespace doclink::word
