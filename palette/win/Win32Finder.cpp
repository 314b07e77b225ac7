#include "Win32Finder.h"

#include "ExpressionTexts.h"
#include "ExpressionsFileWin.h"
#include "Form1Layout.h"
#include "PictureBitmaps.h"
#include "Twips.h"
#include "WinText.h"

#include <commdlg.h>

#include <stdexcept>

namespace palette {
namespace {

constexpr wchar_t kFinderClass[] = L"GlyphboardFinder";
constexpr int kFieldId = 1;
constexpr int kResultsId = 2;
constexpr int kSaveId = 3;
constexpr int kWidth = 360;
constexpr int kHeight = 420;
constexpr int kMargin = 8;
constexpr int kFieldHeight = 24;
constexpr int kButtonHeight = 26;

using glyphboard::win::FromWide;
using glyphboard::win::ToWide;
using glyphboard::win::Utf8ToWide;

// The file dialogs' filter: "تعبيرات\0*.tsv\0\0" ("OPENFILENAMEW
// structure (commdlg.h)": lpstrFilter, pairs ending in two NULs).
std::wstring FileFilter()
{
    std::wstring filter = Utf8ToWide(texts::kFileKind);
    filter += L'\0';
    filter += Utf8ToWide(texts::kFilePattern);
    filter += L'\0';
    return filter;
}

} // namespace

void Win32Finder::RegisterClasses(HINSTANCE instance)
{
    WNDCLASSEXW finder{};
    finder.cbSize = sizeof finder;
    finder.lpfnWndProc = WindowProc;
    finder.hInstance = instance;
    finder.hCursor = LoadCursor(nullptr, IDC_ARROW);
    finder.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    finder.lpszClassName = kFinderClass;
    RegisterClassExW(&finder);
}

Win32Finder::Win32Finder(HINSTANCE instance, HWND paletteWindow, PaletteLogic& palette, const RecentStore* recent,
                         OwnExpressions* own)
    : paletteWindow_(paletteWindow), logic_(*this, palette, recent, own)
{
    // A topmost tool window laid out right to left, as Arabic reads.
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYOUTRTL, kFinderClass,
                              Utf8ToWide(texts::kFinderTitle).c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                              kWidth, kHeight, nullptr, nullptr, instance, this);
    if (!window_)
        throw std::runtime_error("the finder window could not be created");
    dialogs_ = std::make_unique<Win32ExpressionDialogs>(window_);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
    RECT client;
    GetClientRect(window_, &client);
    field_ = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_RTLREADING, L"EDIT", L"",
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, kMargin, kMargin,
                             client.right - 2 * kMargin, kFieldHeight, window_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFieldId)), instance, nullptr);
    // With her expressions, the save button takes the bottom of the window.
    const int buttonSpace = own ? kButtonHeight + kMargin : 0;
    results_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS
                                   | LBS_NOINTEGRALHEIGHT,
                               kMargin, 2 * kMargin + kFieldHeight, client.right - 2 * kMargin,
                               client.bottom - 3 * kMargin - kFieldHeight - buttonSpace, window_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kResultsId)), instance, nullptr);
    SendMessageW(field_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    SendMessageW(results_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    if (own) {
        save_ = CreateWindowExW(0, L"BUTTON", Utf8ToWide(texts::kSaveSelection).c_str(),
                                WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, kMargin,
                                client.bottom - kMargin - kButtonHeight, client.right - 2 * kMargin, kButtonHeight,
                                window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSaveId)), instance, nullptr);
        SendMessageW(save_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    }
    // The field keeps the keys: Up, Down, Enter and Esc are the finder's.
    SetPropW(field_, L"Win32Finder", this);
    SetPropW(
        field_, L"Win32FinderField",
        reinterpret_cast<HANDLE>(SetWindowLongPtrW(field_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FieldProc))));
    for (const PanelDesign& panel : kPanels)
        panelPictures_[panel.panel] = PictureBitmaps::Load(instance, panel.owner);
}

Win32Finder::~Win32Finder()
{
    if (IsWindow(window_))
        DestroyWindow(window_);
    for (HBITMAP picture : panelPictures_)
        if (picture)
            DeleteObject(picture);
    DeleteObject(font_);
}

void Win32Finder::DrawResult(const DRAWITEMSTRUCT& item) const
{
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= rows_.size())
        return;
    const bool selected = item.itemState & ODS_SELECTED;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const FinderRow& row = rows_[item.itemID];
    const TwipRect place = CellRect(row.item.cell.index);
    const int width = glyphboard::TwipsToPixels(place.width);
    const int height = glyphboard::TwipsToPixels(place.height);
    SetBkMode(item.hDC, TRANSPARENT);
    // An expression's picture is as wide as three cells.
    const int pictureWidth = row.item.IsExpression() ? width * 3 : width;
    if (row.item.IsExpression()) {
        // The expression right to left in its fonts, run after run, in the
        // picture's place.
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        int right = item.rcItem.left + 2 + pictureWidth;
        for (const doclink::TextRun& run : row.runs) {
            const std::wstring face = ToWide(run.font);
            const HFONT font =
                CreateFontW(-height * 2 / 3, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
            const HGDIOBJ old = SelectObject(item.hDC, font);
            const std::wstring text = ToWide(run.text);
            SIZE size{};
            GetTextExtentPoint32W(item.hDC, text.c_str(), static_cast<int>(text.size()), &size);
            right -= size.cx;
            RECT clip{item.rcItem.left + 2, item.rcItem.top + 2, item.rcItem.left + 2 + pictureWidth,
                      item.rcItem.top + 2 + height};
            ExtTextOutW(item.hDC, right, item.rcItem.top + 2 + height / 6, ETO_CLIPPED | ETO_RTLREADING, &clip,
                        text.c_str(), static_cast<UINT>(text.size()), nullptr);
            SelectObject(item.hDC, old);
            DeleteObject(font);
        }
    } else if (HBITMAP picture = panelPictures_[row.item.cell.panel]) {
        HDC source = CreateCompatibleDC(item.hDC);
        const HGDIOBJ old = SelectObject(source, picture);
        BitBlt(item.hDC, item.rcItem.left + 2, item.rcItem.top + 2, width, height, source,
               glyphboard::TwipsToPixels(place.left), glyphboard::TwipsToPixels(place.top), SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }
    const std::wstring label = ToWide(row.Label());
    RECT text = item.rcItem;
    text.left += pictureWidth + 8;
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(item.hDC, label.c_str(), static_cast<int>(label.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

LRESULT CALLBACK Win32Finder::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetPropW(window, L"Win32Finder", reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    auto* self = static_cast<Win32Finder*>(GetPropW(window, L"Win32Finder"));
    if (message == WM_NCDESTROY)
        RemovePropW(window, L"Win32Finder");
    if (!self || !self->window_)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT Win32Finder::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kFieldId && HIWORD(wParam) == EN_CHANGE) {
            const int length = GetWindowTextLengthW(field_);
            std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
            GetWindowTextW(field_, text.data(), length + 1);
            text.resize(static_cast<std::size_t>(length));
            logic_.OnQueryChanged(FromWide(text));
        }
        // The keys select through the field, which sends no notification,
        // so a selection change the list reports is a click on a result.
        else if (LOWORD(wParam) == kResultsId && HIWORD(wParam) == LBN_SELCHANGE) {
            const LRESULT row = SendMessageW(results_, LB_GETCURSEL, 0, 0);
            if (row != LB_ERR)
                logic_.OnResultClicked(static_cast<std::size_t>(row));
        } else if (LOWORD(wParam) == kSaveId && HIWORD(wParam) == BN_CLICKED)
            logic_.SaveSelection();
        return 0;
    case WM_CONTEXTMENU:
        // "WM_CONTEXTMENU message": the list passes its right click on to
        // its parent, with the pointer in screen coordinates.
        if (save_ && reinterpret_cast<HWND>(wParam) == results_)
            OnListMenu({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
            static_cast<UINT>(glyphboard::TwipsToPixels(kCellSize.height) + 4);
        return TRUE;
    case WM_DRAWITEM: DrawResult(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE && IsWindowVisible(window_))
            logic_.OnDeactivated();
        return 0;
    case WM_CLOSE: logic_.OnCloseRequested(); return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void Win32Finder::OnListMenu(POINT screen)
{
    // The result under the pointer ("LB_ITEMFROMPOINT message": the item
    // nearest a point in client coordinates, the high word 1 outside the
    // list), when the pointer is on it ("LB_GETITEMRECT message"); from the
    // keyboard ("WM_CONTEXTMENU message": both coordinates -1), the
    // selected one.
    LRESULT row = LB_ERR;
    if (screen.x == -1 && screen.y == -1) {
        row = SendMessageW(results_, LB_GETCURSEL, 0, 0);
        RECT place{};
        SendMessageW(results_, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&place));
        screen = {place.left, place.bottom};
        ClientToScreen(results_, &screen);
    } else {
        POINT client = screen;
        ScreenToClient(results_, &client);
        const LRESULT hit = SendMessageW(results_, LB_ITEMFROMPOINT, 0,
                                         MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
        RECT place{};
        if (HIWORD(hit) == 0
            && SendMessageW(results_, LB_GETITEMRECT, LOWORD(hit), reinterpret_cast<LPARAM>(&place)) != LB_ERR
            && PtInRect(&place, client))
            row = LOWORD(hit);
    }
    menuAt_ = screen;
    logic_.OnListMenu(row == LB_ERR ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row)));
}

// The verbs.

bool Win32Finder::IsShown() const
{
    return IsWindowVisible(window_);
}

void Win32Finder::Show()
{
    if (!IsWindowVisible(window_)) {
        // Below the palette, at its left edge.
        RECT palette;
        GetWindowRect(paletteWindow_, &palette);
        SetWindowPos(window_, HWND_TOPMOST, palette.left, palette.bottom + 1, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    }
    TakeKeyboard();
}

void Win32Finder::Hide()
{
    ShowWindow(window_, SW_HIDE);
}

void Win32Finder::RememberKeyboardOwner()
{
    // The palette never takes activation, so this is the document's window
    // (or whichever window the user works in).
    previous_ = GetForegroundWindow();
}

void Win32Finder::GiveKeyboardBack()
{
    // "SetForegroundWindow function (winuser.h)": the finder's process is
    // the foreground process at this point, which may set the foreground
    // window.
    if (previous_ && previous_ != window_ && previous_ != paletteWindow_ && IsWindow(previous_))
        SetForegroundWindow(previous_);
}

void Win32Finder::TakeKeyboard()
{
    // "SetForegroundWindow function (winuser.h)": allowed here, since the
    // palette's process received the last input event (the right click,
    // the hot key or the answer to a question of the finder).
    SetForegroundWindow(window_);
    SetFocus(field_);
}

void Win32Finder::ClearQuery()
{
    SetWindowTextW(field_, L"");
}

void Win32Finder::ShowRows(const std::vector<FinderRow>& rows)
{
    rows_ = rows;
    SendMessageW(results_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(results_, LB_RESETCONTENT, 0, 0);
    // The label is the string a screen reader reads.
    for (const FinderRow& row : rows_)
        SendMessageW(results_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(row.Label()).c_str()));
    SendMessageW(results_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(results_, nullptr, TRUE);
}

void Win32Finder::SelectRow(std::size_t row)
{
    SendMessageW(results_, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

std::optional<std::size_t> Win32Finder::ChooseFromMenu(const std::vector<std::u16string>& entries)
{
    return dialogs::ChooseFromMenu(window_, entries, menuAt_);
}

// Asks for a file through the common file dialog ("GetSaveFileNameW
// function (commdlg.h)", "GetOpenFileNameW function (commdlg.h)").
std::optional<std::u16string> Win32Finder::AskFile(bool toWrite, std::u16string_view title)
{
    std::wstring path(MAX_PATH * 4, L'\0');
    const std::wstring filter = FileFilter();
    const std::wstring caption = ToWide(title);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrTitle = caption.c_str();
    dialog.lpstrDefExt = L"tsv";
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY
                   | (toWrite ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    if (!(toWrite ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)))
        return std::nullopt;
    path.resize(wcslen(path.c_str()));
    return FromWide(path);
}

FileRead Win32Finder::ReadFile(std::u16string_view path)
{
    return ReadExpressionsFile(ToWide(path), kLargestExpressionsFile);
}

bool Win32Finder::WriteFile(std::u16string_view path, std::string_view text)
{
    return WriteWholeFile(ToWide(path), text);
}

std::optional<std::u16string> Win32Finder::AskName(std::u16string_view title, std::u16string_view prompt,
                                                   std::u16string_view initial)
{
    return dialogs_->AskName(title, prompt, initial);
}

ExpressionDialogs::NameInUse Win32Finder::AskNameInUse(std::u16string_view question)
{
    return dialogs_->AskNameInUse(question);
}

void Win32Finder::Tell(std::u16string_view text)
{
    dialogs_->Tell(text);
}

LRESULT CALLBACK Win32Finder::FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<Win32Finder*>(GetPropW(field, L"Win32Finder"));
    const auto original = reinterpret_cast<WNDPROC>(GetPropW(field, L"Win32FinderField"));
    if (self && message == WM_KEYDOWN) {
        switch (wParam) {
        case VK_DOWN: self->logic_.OnKey(FinderKey::Down); return 0;
        case VK_UP: self->logic_.OnKey(FinderKey::Up); return 0;
        case VK_RETURN: self->logic_.OnKey(FinderKey::Enter); return 0;
        case VK_ESCAPE: self->logic_.OnKey(FinderKey::Escape); return 0;
        }
    }
    // Enter and Esc also arrive as characters, which an edit control would
    // answer with a beep.
    if (message == WM_CHAR && (wParam == L'\r' || wParam == 0x1B))
        return 0;
    if (message == WM_NCDESTROY) {
        RemovePropW(field, L"Win32Finder");
        RemovePropW(field, L"Win32FinderField");
    }
    return CallWindowProcW(original, field, message, wParam, lParam);
}

} // namespace palette
