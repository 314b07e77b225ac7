#pragma once

#include "ExpressionEditing.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace palette {

// Small modal dialogs laid out right to left, above the topmost palette,
// made from templates in memory: the system has no stock dialog that asks
// for a line of text or offers answers with texts of the program's own.
namespace dialogs {

// Asks for one line of text; nothing when she cancels.
std::optional<std::wstring> AskText(HWND owner, const std::wstring& title, const std::wstring& prompt,
                                    const std::wstring& initial);
// Offers `answers` as buttons under `text`, `preferred` the default one;
// the index of the one she chose, or -1 for Esc or the close box.
int AskChoice(HWND owner, const std::wstring& title, const std::wstring& text,
              const std::vector<std::wstring>& answers, int preferred);
// A note with an OK button.
void Tell(HWND owner, const std::wstring& title, const std::wstring& text);
// A right-to-left menu of `entries` (an empty one a separator) at `at`
// (screen pixels), owned by `owner`, which it makes the foreground window:
// the index of the entry chosen, nothing when she chose none.
std::optional<std::size_t> ChooseFromMenu(HWND owner, const std::vector<std::u16string>& entries, POINT at);

} // namespace dialogs

// The questions and notes of her expressions' flows as these dialogs, owned
// by `owner` (may be null).
class Win32ExpressionDialogs final : public ExpressionDialogs {
public:
    explicit Win32ExpressionDialogs(HWND owner);

    std::optional<std::u16string> AskName(std::u16string_view title, std::u16string_view prompt,
                                          std::u16string_view initial) override;
    NameInUse AskNameInUse(std::u16string_view question) override;
    void Tell(std::u16string_view text) override;

private:
    HWND owner_;
};

} // namespace palette
