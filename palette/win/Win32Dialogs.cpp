#include "Win32Dialogs.h"

#include "ExpressionTexts.h"
#include "WinText.h"

#include <cstring>
#include <vector>

namespace palette {
namespace dialogs {
namespace {

// The predefined control classes of a dialog template, by atom
// ("DLGITEMTEMPLATE structure (winuser.h)": 0x0080 button, 0x0081 edit,
// 0x0082 static).
constexpr WORD kButton = 0x0080;
constexpr WORD kEdit = 0x0081;
constexpr WORD kStatic = 0x0082;
constexpr WORD kFieldId = 100;
constexpr WORD kPromptId = 101;
constexpr WORD kFirstAnswerId = 200;

struct Item {
    DWORD style;
    short x, y, cx, cy;
    WORD id;
    WORD kind;
    std::wstring text;
};

// A dialog template in memory ("DLGTEMPLATE structure", "DLGITEMTEMPLATE
// structure"): the header, no menu, the standard class, the title and the
// font (DS_SETFONT), then each control on a DWORD boundary with its class
// atom, text and no creation data. Laid out right to left
// (WS_EX_LAYOUTRTL) and above other topmost windows (WS_EX_TOPMOST).
class Template {
public:
    Template(const std::wstring& title, short cx, short cy, const std::vector<Item>& items)
    {
        DLGTEMPLATE header{};
        header.style =
            DS_MODALFRAME | DS_SETFONT | DS_CENTER | DS_SETFOREGROUND | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        header.dwExtendedStyle = WS_EX_LAYOUTRTL | WS_EX_TOPMOST;
        header.cdit = static_cast<WORD>(items.size());
        header.cx = cx;
        header.cy = cy;
        Append(&header, sizeof header);
        Word(0); // no menu
        Word(0); // the standard dialog class
        String(title);
        Word(9);
        String(L"Segoe UI");
        for (const Item& item : items) {
            Align();
            DLGITEMTEMPLATE control{};
            control.style = item.style | WS_CHILD | WS_VISIBLE;
            control.x = item.x;
            control.y = item.y;
            control.cx = item.cx;
            control.cy = item.cy;
            control.id = item.id;
            Append(&control, sizeof control);
            Word(0xFFFF);
            Word(item.kind);
            String(item.text);
            Word(0); // no creation data
        }
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

private:
    void Append(const void* data, std::size_t size)
    {
        const std::size_t at = bytes_.size();
        bytes_.resize(at + size);
        std::memcpy(reinterpret_cast<char*>(bytes_.data()) + at, data, size);
    }
    void Word(WORD value) { Append(&value, sizeof value); }
    void String(const std::wstring& text) { Append(text.c_str(), (text.size() + 1) * sizeof(wchar_t)); }
    void Align()
    {
        while (bytes_.size() % sizeof(DWORD))
            bytes_.push_back(0);
    }
    std::vector<unsigned char> bytes_;
};

struct Answer {
    std::wstring text;
    int chosen = -1;
};

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        auto* answer = reinterpret_cast<Answer*>(lParam);
        if (HWND field = GetDlgItem(dialog, kFieldId)) {
            SetWindowTextW(field, answer->text.c_str());
            SendMessageW(field, EM_SETSEL, 0, -1);
            SetFocus(field);
            return FALSE; // the focus is set
        }
        return TRUE;
    }
    case WM_COMMAND: {
        auto* answer = reinterpret_cast<Answer*>(GetWindowLongPtrW(dialog, DWLP_USER));
        const WORD id = LOWORD(wParam);
        if (id == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        if (HWND field = GetDlgItem(dialog, kFieldId); field && id == IDOK) {
            const int length = GetWindowTextLengthW(field);
            answer->text.assign(static_cast<std::size_t>(length) + 1, L'\0');
            GetWindowTextW(field, answer->text.data(), length + 1);
            answer->text.resize(static_cast<std::size_t>(length));
            answer->chosen = 0;
            EndDialog(dialog, 1);
            return TRUE;
        }
        if (id >= kFirstAnswerId) {
            answer->chosen = id - kFirstAnswerId;
            EndDialog(dialog, 1);
            return TRUE;
        }
        return FALSE;
    }
    }
    return FALSE;
}

// Runs the dialog ("DialogBoxIndirectParamW function (winuser.h)"): modal
// to its owner, its answer in `answer`.
void Run(HWND owner, const Template& dialog, Answer& answer)
{
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner, DialogProc,
                            reinterpret_cast<LPARAM>(&answer));
}

} // namespace

std::optional<std::wstring> AskText(HWND owner, const std::wstring& title, const std::wstring& prompt,
                                    const std::wstring& initial)
{
    const Template dialog(
        title, 230, 70,
        {
            {SS_LEFT, 7, 7, 216, 10, kPromptId, kStatic, prompt},
            {WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 20, 216, 14, kFieldId, kEdit, L""},
            {WS_TABSTOP | BS_DEFPUSHBUTTON, 7, 46, 60, 16, IDOK, kButton, glyphboard::win::Utf8ToWide(texts::kOk)},
            {WS_TABSTOP | BS_PUSHBUTTON, 73, 46, 60, 16, IDCANCEL, kButton,
             glyphboard::win::Utf8ToWide(texts::kCancel)},
        });
    Answer answer{initial};
    Run(owner, dialog, answer);
    if (answer.chosen != 0)
        return std::nullopt;
    return answer.text;
}

int AskChoice(HWND owner, const std::wstring& title, const std::wstring& text,
              const std::vector<std::wstring>& answers, int preferred)
{
    std::vector<Item> items{{SS_LEFT, 7, 7, 236, 30, kPromptId, kStatic, text}};
    for (std::size_t i = 0; i < answers.size(); ++i)
        items.push_back(
            {static_cast<DWORD>(WS_TABSTOP | (static_cast<int>(i) == preferred ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)),
             static_cast<short>(7 + 78 * i), 44, 72, 16, static_cast<WORD>(kFirstAnswerId + i), kButton,
             answers[i]});
    const Template dialog(title, 250, 68, items);
    Answer answer;
    Run(owner, dialog, answer);
    return answer.chosen;
}

void Tell(HWND owner, const std::wstring& title, const std::wstring& text)
{
    // Right to left, and above the topmost palette ("MessageBox function
    // (winuser.h)": MB_RTLREADING, MB_RIGHT, MB_TOPMOST).
    MessageBoxW(owner, text.c_str(), title.c_str(), MB_OK | MB_RTLREADING | MB_RIGHT | MB_TOPMOST);
}

std::optional<std::size_t> ChooseFromMenu(HWND owner, const std::vector<std::u16string>& entries, POINT at)
{
    HMENU menu = CreatePopupMenu();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].empty())
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(i + 1), glyphboard::win::ToWide(entries[i]).c_str());
    }
    // "TrackPopupMenu function (winuser.h)", Remarks: the menu's owner must
    // be the foreground window, or the menu stays open after a click
    // elsewhere; afterwards a message posted to it lets the menu close
    // properly. The program received the right click, so it may take the
    // foreground ("SetForegroundWindow function (winuser.h)"). TPM_RETURNCMD
    // answers with the chosen entry, 0 for none.
    SetForegroundWindow(owner);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LAYOUTRTL, at.x, at.y, 0, owner, nullptr));
    PostMessageW(owner, WM_NULL, 0, 0);
    DestroyMenu(menu);
    if (chosen == 0)
        return std::nullopt;
    return static_cast<std::size_t>(chosen - 1);
}

} // namespace dialogs

using glyphboard::win::ToWide;
using glyphboard::win::Utf8ToWide;

Win32ExpressionDialogs::Win32ExpressionDialogs(HWND owner) : owner_(owner) { }

std::optional<std::u16string> Win32ExpressionDialogs::AskName(std::u16string_view title, std::u16string_view prompt,
                                                              std::u16string_view initial)
{
    const std::optional<std::wstring> typed =
        dialogs::AskText(owner_, ToWide(title), ToWide(prompt), ToWide(initial));
    if (!typed)
        return std::nullopt;
    return glyphboard::win::FromWide(*typed);
}

ExpressionDialogs::NameInUse Win32ExpressionDialogs::AskNameInUse(std::u16string_view question)
{
    const int chosen = dialogs::AskChoice(
        owner_, Utf8ToWide(texts::kSaveSelection), ToWide(question),
        {Utf8ToWide(texts::kReplace), Utf8ToWide(texts::kKeepBoth), Utf8ToWide(texts::kCancel)}, 1);
    switch (chosen) {
    case 0: return NameInUse::Replace;
    case 1: return NameInUse::KeepBoth;
    default: return NameInUse::Cancel;
    }
}

void Win32ExpressionDialogs::Tell(std::u16string_view text)
{
    dialogs::Tell(owner_, Utf8ToWide(texts::kSaveSelection), ToWide(text));
}

} // namespace palette
