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
//   Font.NameBi put named[-3] "Al-DizaDorvan"   (a put names its argument)
//   Window released                             (the last reference dropped)
//   hidden Word started                         (a creation)

#include <windows.h>

#include <functional>
#include <map>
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
    // The fonts of the four slots at the insertion point, by member name.
    std::map<std::wstring, std::wstring> fonts = {
        {L"NameAscii", L"Calibri"},
        {L"NameOther", L"Calibri"},
        {L"NameFarEast", L"MS Mincho"},
        {L"NameBi", L"Traditional Arabic"},
    };

    // The selection in the document: its characters as Word reports them
    // (a paragraph mark as U+000D), the right-to-left font of each
    // (Font.NameBi of each item of Selection.Characters), and how many
    // inline shapes, tables and fields it holds. Empty: an insertion point.
    std::wstring selectionText;
    std::vector<std::wstring> selectionFonts;
    long selectionShapes = 0;
    long selectionTables = 0;
    long selectionFields = 0;

    // Whether the fake offers Application.UndoRecord with StartCustomRecord
    // and EndCustomRecord, as Word 2010 and later do.
    bool hasUndoRecord = false;
    // Whether the document pane answers OBJID_NATIVEOM (Word's does).
    bool paneAnswers = true;

    int calls = 0;
    // Objects alive now, the user's Word's own Application included.
    int liveObjects = 0;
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
