// The questions of her expressions' flows as the Win32 palette asks them,
// answered from another thread as a teacher answers them: the dialog
// found by its title, its text read, a button pressed by its caption or
// a name typed into its field.

#include "Check.h"
#include "ExpressionTexts.h"
#include "Win32Dialogs.h"
#include "WinText.h"

#include <windows.h>

#include <functional>
#include <string>
#include <thread>

using namespace palette;
using glyphboard::win::Utf8ToWide;

namespace {

// The shown dialog titled `title`, waited for up to ten seconds.
HWND WaitForDialog(const std::wstring& title)
{
    for (int tries = 0; tries < 1000; ++tries) {
        if (HWND dialog = FindWindowW(L"#32770", title.c_str()); dialog && IsWindowVisible(dialog))
            return dialog;
        Sleep(10);
    }
    return nullptr;
}

std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The child of `dialog` of window class `kind` whose text is `text`, or,
// with `text` null, the first of that class.
HWND ChildOf(HWND dialog, const wchar_t* kind, const std::wstring* text)
{
    struct Search {
        const wchar_t* kind;
        const std::wstring* text;
        HWND found = nullptr;
    } search{kind, text};
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM data) -> BOOL {
            auto& search = *reinterpret_cast<Search*>(data);
            wchar_t name[32] = {};
            GetClassNameW(child, name, 32);
            if (lstrcmpiW(name, search.kind) == 0 && (!search.text || TextOf(child) == *search.text)) {
                search.found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// What the other thread saw of the dialog it answered.
struct Seen {
    std::wstring prompt;
    std::wstring field;
    bool buttonsFound = true;
};

// Runs `ask` on this thread while another one answers the dialog titled
// `title` through `answer`.
Seen AnswerWhileAsking(const std::wstring& title, const std::function<void(HWND, Seen&)>& answer,
                       const std::function<void()>& ask)
{
    Seen seen;
    std::thread answering([&] {
        if (HWND dialog = WaitForDialog(title)) {
            if (HWND prompt = ChildOf(dialog, L"Static", nullptr))
                seen.prompt = TextOf(prompt);
            answer(dialog, seen);
        }
    });
    ask();
    answering.join();
    return seen;
}

void Press(HWND dialog, const char* caption, Seen& seen)
{
    const std::wstring text = Utf8ToWide(caption);
    HWND button = ChildOf(dialog, L"Button", &text);
    seen.buttonsFound = seen.buttonsFound && button;
    if (button)
        PostMessageW(button, BM_CLICK, 0, 0);
    else
        PostMessageW(dialog, WM_CLOSE, 0, 0);
}

// A name in use offers the three answers; each gives its choice, and the
// close box cancels.
void ANameInUseOffersReplaceKeepBothAndCancel()
{
    using Answer = ExpressionDialogs::NameInUse;
    const struct {
        const char* press;
        Answer expected;
    } cases[] = {
        {texts::kReplace, Answer::Replace},
        {texts::kKeepBoth, Answer::KeepBoth},
        {texts::kCancel, Answer::Cancel},
        {nullptr, Answer::Cancel},
    };
    for (const auto& c : cases) {
        check::CurrentCase() =
            std::string("ANameInUseOffersReplaceKeepBothAndCancel: ") + (c.press ? c.press : "close");
        Win32ExpressionDialogs dialogs(nullptr);
        Answer answer = Answer::Replace;
        const Seen seen = AnswerWhileAsking(
            Utf8ToWide(texts::kSaveSelection),
            [&](HWND dialog, Seen& seen) {
                if (c.press)
                    return Press(dialog, c.press, seen);
                PostMessageW(dialog, WM_CLOSE, 0, 0);
            },
            [&] { answer = dialogs.AskNameInUse(u"يوجد تعبير باسم «أ». أتستبدله أم تبقي الاثنين؟"); });
        CHECK(answer == c.expected);
        CHECK(seen.buttonsFound);
        CHECK(seen.prompt == L"يوجد تعبير باسم «أ». أتستبدله أم تبقي الاثنين؟");
    }
}

// The name dialog shows its prompt and the name to change, and gives what
// she typed exactly; Cancel gives nothing.
void TheNameDialogGivesWhatWasTyped()
{
    Win32ExpressionDialogs dialogs(nullptr);
    std::optional<std::u16string> typed;
    const Seen seen = AnswerWhileAsking(
        L"إعادة تسمية",
        [](HWND dialog, Seen& seen) {
            HWND field = ChildOf(dialog, L"Edit", nullptr);
            seen.field = field ? TextOf(field) : L"(no field)";
            if (field)
                SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L" تجربة\t٢ "));
            Press(dialog, texts::kOk, seen);
        },
        [&] { typed = dialogs.AskName(u"إعادة تسمية", u"الاسم الجديد:", u"قديم"); });
    CHECK(typed == std::optional<std::u16string>(u" تجربة\t٢ "));
    CHECK(seen.prompt == L"الاسم الجديد:");
    CHECK(seen.field == L"قديم");
    CHECK(seen.buttonsFound);

    AnswerWhileAsking(
        L"إعادة تسمية", [](HWND dialog, Seen& seen) { Press(dialog, texts::kCancel, seen); },
        [&] { typed = dialogs.AskName(u"إعادة تسمية", u"الاسم الجديد:", u"قديم"); });
    CHECK(!typed.has_value());
}

} // namespace

int main()
{
    return check::Run({
        {"ANameInUseOffersReplaceKeepBothAndCancel", ANameInUseOffersReplaceKeepBothAndCancel},
        {"TheNameDialogGivesWhatWasTyped", TheNameDialogGivesWhatWasTyped},
    });
}
