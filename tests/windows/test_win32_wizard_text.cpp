// Every line of the wizard's texts shows whole in the native window: each
// label's text, laid out by DrawText as the static control lays it out, in
// the control's own font, fits the control's client area. Under wine.

#include "Check.h"
#include "InstallationTexts.h"
#include "InstallerFakes.h"
#include "Win32Wizard.h"
#include "WinText.h"
#include "WizardLayout.h"

#include <windows.h>
#include <usp10.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using glyphboard::win::ToUtf8;
using glyphboard::win::ToWide;

namespace {

struct Label {
    HWND window;
    std::wstring text;
};

BOOL CALLBACK CollectLabel(HWND window, LPARAM labels)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & SS_TYPEMASK;
    if (lstrcmpiW(className, L"Static") == 0 && type != SS_ICON && type != SS_BLACKFRAME) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)), L'\0');
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
        if (!text.empty())
            reinterpret_cast<std::vector<Label>*>(labels)->push_back({window, text});
    }
    return TRUE;
}

// The width of one line of the text as it is drawn: Arabic letters take
// their joined forms, which Uniscribe shapes (DrawText's own measure under
// wine takes each letter's lone form, wider than what is drawn).
// ScriptStringAnalyse with SSA_GLYPHS lays the string out in the DC's font,
// which holds every letter of the texts (SSA_FALLBACK would let wine swap in
// another font for a run), and ScriptString_pSize gives its extent:
// https://learn.microsoft.com/windows/win32/api/usp10/nf-usp10-scriptstringanalyse
// https://learn.microsoft.com/windows/win32/api/usp10/nf-usp10-scriptstring_psize
LONG ShapedWidth(HDC dc, const std::wstring& text)
{
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    const int length = static_cast<int>(text.size());
    if (FAILED(ScriptStringAnalyse(dc, text.c_str(), length, length * 3 / 2 + 16, -1, SSA_GLYPHS, 0, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, &analysis)))
        return -1;
    const SIZE* size = ScriptString_pSize(analysis);
    const LONG width = size ? size->cx : -1;
    ScriptStringFree(&analysis);
    return width;
}

// The text's extent as the static control draws it. A static control wraps
// its words (SS_CENTER, SS_RIGHT), or, with SS_CENTERIMAGE, shows a single
// line centred vertically:
// https://learn.microsoft.com/windows/win32/controls/static-control-styles
// DrawText with DT_CALCRECT keeps the rectangle's width and extends its base
// to bound the last wrapped line (widening it for a word wider than the
// rectangle); for a single line it gives the line's height:
// https://learn.microsoft.com/windows/win32/api/winuser/nf-winuser-drawtextw
RECT Needed(const Label& label)
{
    RECT client;
    GetClientRect(label.window, &client);
    const LONG_PTR style = GetWindowLongPtrW(label.window, GWL_STYLE);
    const bool singleLine = (style & SS_CENTERIMAGE) != 0;
    UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS;
    format |= singleLine ? DT_SINGLELINE : DT_WORDBREAK;
    const LONG_PTR type = style & SS_TYPEMASK;
    format |= type == SS_CENTER ? DT_CENTER : type == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    HDC dc = GetDC(label.window);
    const HGDIOBJ before = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label.window, WM_GETFONT, 0, 0)));
    RECT needed = client;
    DrawTextW(dc, label.text.c_str(), -1, &needed, format);
    if (singleLine) {
        const LONG width = ShapedWidth(dc, label.text);
        CHECK(width >= 0);
        needed.right = needed.left + width;
    }
    SelectObject(dc, before);
    ReleaseDC(label.window, dc);
    return needed;
}

void CheckFits(const Label& label)
{
    RECT client;
    GetClientRect(label.window, &client);
    const RECT needed = Needed(label);
    const bool fits = needed.bottom - needed.top <= client.bottom && needed.right - needed.left <= client.right;
    if (!fits)
        std::printf("  \"%s\" needs %ldx%ld pixels, has %ldx%ld\n", ToUtf8(label.text).c_str(),
                    needed.right - needed.left, needed.bottom - needed.top, client.right, client.bottom);
    CHECK(fits);
}

struct Wizard {
    installer::testing::FixedProbe probe;
    installer::testing::FakeFileSystem files;
    installer::PlatformSteps steps = files.Steps();
    installer::testing::RecordingDesktop desktop;
    installer::win::Win32Wizard window{GetModuleHandleW(nullptr), probe, steps, desktop};

    std::vector<Label> Labels() const
    {
        std::vector<Label> labels;
        EnumChildWindows(FindWindowW(L"GlyphinstallWizard", nullptr), CollectLabel,
                         reinterpret_cast<LPARAM>(&labels));
        return labels;
    }
};

// Every label with a text as the window is built, on every page.
void CheckDesignCaptions()
{
    Wizard wizard;
    const std::vector<Label> labels = wizard.Labels();
    int designed = 0;
    for (const auto& container : installer::wizard::kContainers)
        for (const auto& control : container.controls)
            if (control.kind == installer::wizard::Kind::Label && control.caption[0] != u'\0')
                ++designed;
    // Label1 and Label2 show the probe's user and system names instead.
    CHECK(static_cast<int>(labels.size()) >= designed);
    for (const Label& label : labels)
        CheckFits(label);
}

// The consent label with the captions the installation puts there.
void CheckConsentCaptions()
{
    Wizard wizard;
    std::wstring consent;
    for (const auto& control : installer::wizard::kConsentPage)
        if (control.role == installer::wizard::WizardControl::ConsentMessage)
            consent = ToWide(control.caption);
    for (const Label& label : wizard.Labels()) {
        if (label.text != consent)
            continue;
        const std::u16string refused = installer::FailureText(installer::FileAction::CreateFolder, u"c:\\Nurvel",
                                                              installer::FailureKind::NotOwn);
        for (std::u16string_view caption :
             {installer::kCopyingFontsCaption, installer::kWordRunningCaption, installer::kBusyCaption,
              installer::kWaitingCaption, std::u16string_view(refused)}) {
            const Label shown{label.window, ToWide(caption)};
            SetWindowTextW(label.window, shown.text.c_str());
            CheckFits(shown);
        }
        return;
    }
    CHECK(!"no label shows the consent text");
}

} // namespace

int main()
{
    return check::Run({
        {"every label's caption fits", CheckDesignCaptions},
        {"the consent label's other captions fit", CheckConsentCaptions},
    });
}
