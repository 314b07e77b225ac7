#pragma once

// A stand-in for Word as Microsoft documents it, for the Word link's tests.
//
// UserWord is the Word a teacher works in: a shown main window (class
// OpusApp) with a frame (_WwF) and a document pane (_WwG) that answers
// WM_GETOBJECT with OBJID_NATIVEOM by its Window object, and an Application
// object that enters the Running Object Table only after the main window
// has first lost the activation, as Office does. WordClasses registers
// Word's automation classes the way Word does, single-use: every creation
// starts a new, hidden Word with no document.
//
// Every object records what is done to it in one shared log per Word, in
// the order it happens:
//
//   pane gave Window                            (WM_GETOBJECT answered)
//   Selection.TypeText method "\u0633 "         (a call: flags, arguments)
//   Font.NameBi put named[-3] "Traditional Arabic" (a put names its argument)
//   Window released                             (the last reference dropped)
//   hidden Word started                         (a creation)

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fakeword {

struct Script {
    std::vector<std::string> log;
    // Told every line as it is logged, when set.
    std::function<void(const std::string&)> onRecord;

    // The call (counted from 1 over all objects) that fails with `failWith`;
    // 0 for none. DISP_E_EXCEPTION comes with Word's description.
    int failAtCall = 0;
    HRESULT failWith = E_FAIL;
    // The call that answers with no object instead of one.
    int nothingAtCall = 0;
    // How many calls, from the next one on, are rejected as by a Word with
    // a dialog open (RPC_E_SERVERCALL_RETRYLATER); each is logged as
    // "rejected" and not carried out.
    int busyCalls = 0;
    // A hung Word: the first call of the member `hangOn` (as "TypeText")
    // answers only after `hangFor` milliseconds, and is then carried out.
    std::wstring hangOn;
    DWORD hangFor = 0;

    // The Word's state. Without a document, ActiveDocument raises Word's
    // error 4248 and the pane is not there (the start screen). In Protected
    // View the pane gives no object and Application.ActiveProtectedViewWindow
    // gives one.
    bool documentOpen = true;
    bool protectedView = false;
    long protectionType = -1; // wdNoProtection
    bool readingLayout = false;
    bool embedTrueTypeFonts = false;
    std::wstring fullName = L"C:\\Worksheets\\Sheet1.docx";
    // Whether text typed at the insertion point comes raised
    // (Font.Superscript of the selection's font; "Font.Superscript property
    // (Word)": a Long, True, False or wdUndefined when read, and put True,
    // False or wdToggle, anything else refused).
    bool superscript = false;
    // The fonts of the four slots at the insertion point, by member name.
    std::map<std::wstring, std::wstring> fonts = {
        {L"NameAscii", L"Calibri"},
        {L"NameOther", L"Calibri"},
        {L"NameFarEast", L"MS Mincho"},
        {L"NameBi", L"Traditional Arabic"},
    };

    // The document: its characters as Word reports them (a paragraph mark
    // as U+000D) with the right-to-left font of each (Font.NameBi of a
    // Range of one character) and whether each is raised (its
    // Font.Superscript), and the selection in it, from
    // selectionStart to selectionEnd (equal: an insertion point; "Selection
    // object (Word)", "Selection.Start property (Word)"). Selection.TypeText
    // replaces the selection with its text in the insertion point's
    // right-to-left font and position and leaves an insertion point after it; with
    // Word's option "Typing replaces selection" off it types before the
    // selection and leaves it as it was ("Selection.TypeText method
    // (Word)", "Options.ReplaceSelection property (Word)"). The document
    // pane types the keys it is given the same way. A Range (a character
    // of the selection, or Selection.Range) keeps the place it was given
    // and is independent of the selection: moving its End leaves the
    // selection alone ("Range object (Word)", "Range.End property
    // (Word)"); its font reads as its characters' own, empty (NameBi) or
    // wdUndefined (Superscript) where they differ. Also how many inline
    // shapes, tables and fields the selection holds.
    std::wstring documentText;
    std::vector<std::wstring> documentFonts;
    std::vector<bool> documentRaised;
    long selectionStart = 0;
    long selectionEnd = 0;
    bool replaceSelection = true;
    long selectionShapes = 0;
    long selectionTables = 0;
    long selectionFields = 0;

    // Whether the fake offers Application.UndoRecord with StartCustomRecord
    // and EndCustomRecord, as Word 2010 and later do.
    bool hasUndoRecord = false;
    // Whether the document pane answers OBJID_NATIVEOM (Word's does).
    bool paneAnswers = true;

    // Word's undo list, oldest first: each step's name and the document as
    // it was before it. A change made while a custom undo record is open
    // joins that record, which becomes one step, named as its outermost
    // StartCustomRecord named it (at most 64 characters, the first
    // command's name when empty), once every record started has ended
    // ("UndoRecord.StartCustomRecord method (Word)", "UndoRecord.
    // CustomRecordLevel property (Word)"); any other change is a step of
    // its own. Document.Undo takes back the newest steps ("Document.Undo
    // method (Word)").
    struct DocumentState {
        std::wstring text;
        std::vector<std::wstring> fonts;
        std::vector<bool> raised;
        long start = 0;
        long end = 0;
    };
    struct UndoStep {
        std::wstring name;
        DocumentState before;
    };
    std::vector<UndoStep> undoSteps;
    int customRecordLevel = 0;
    std::wstring customRecordName;
    std::optional<DocumentState> customRecordBefore;

    // When set, every change of the document is logged as two lines:
    //   document <start> <end>\t<font>\t<text>\t<font>\t<text>...   (its runs)
    //   undo list\t<name>\t<name>...                                (oldest first)
    // where a raised run's font reads "<font> raised".
    bool logDocument = false;

    int calls = 0;
    // Objects alive now, the user's Word's own Application included.
    int liveObjects = 0;

    // A document holding `text` in `fonts` on the line, all of it selected.
    void SelectAll(std::wstring text, std::vector<std::wstring> fonts);
    DocumentState State() const
    {
        return {documentText, documentFonts, documentRaised, selectionStart, selectionEnd};
    }
    // Replaces the selection with `text` in the insertion point's
    // right-to-left font (`step` names the change for the undo list).
    void Type(const std::wstring& text, const wchar_t* step = L"Typing");
    // Deletes the selection, or the character before the insertion point.
    void Backspace();
    void StartCustomRecord(const std::wstring& name);
    void EndCustomRecord();
    void Undo(long times);

private:
    // Records the step a change makes (or marks the open record changed),
    // before it is made.
    void BeforeChange(const wchar_t* step);
    void LogDocument();
};

// What the fake says when it raises error 4248.
inline const wchar_t kWordErrorText[] = L"This command is not available because no document is open.";

// The user's Word: its windows, created shown on the calling thread, and
// its Application object. The thread must dispatch messages for another
// process to reach the pane.
class UserWord {
public:
    UserWord(Script& script, const std::wstring& caption = L"Sheet1 - Word");
    ~UserWord();
    UserWord(const UserWord&) = delete;
    UserWord& operator=(const UserWord&) = delete;

    HWND MainWindow() const { return main_; }
    // Brings the main window to the front and activates it.
    void BringToFront();
    // What Windows sends when another window takes the activation; the first
    // time it registers the Application object as the running one.
    void LoseActivation();
    bool IsRunningObject() const { return runningCookie_ != 0; }

    // The window procedure's entry for WM_GETOBJECT on the pane.
    LRESULT AnswerGetObject(WPARAM wParam, LPARAM lParam);
    // The keyboard: the main window hands its focus to the pane, which
    // types characters, Backspace and Ctrl+A (select all) into the
    // document. True when the message was answered.
    bool AnswerKey(HWND window, UINT message, WPARAM wParam);
    void OnDeactivated();

private:
    Script& script_;
    HWND main_ = nullptr;
    HWND frame_ = nullptr;
    HWND pane_ = nullptr;
    IDispatch* application_ = nullptr;
    DWORD runningCookie_ = 0;
};

// Registers Word's Global and Application classes in this process while it
// lives, single-use as Word's are: each creation is logged as "hidden Word
// started" into `script` and gives an object of a Word without a document.
class WordClasses {
public:
    explicit WordClasses(Script& script);
    ~WordClasses();
    WordClasses(const WordClasses&) = delete;
    WordClasses& operator=(const WordClasses&) = delete;

private:
    std::vector<std::pair<IClassFactory*, DWORD>> registrations_;
};

// A hidden Word's Global object, for a server started by COM.
IDispatch* NewHiddenWord(Script& script, const char* kind);

} // namespace fakeword
