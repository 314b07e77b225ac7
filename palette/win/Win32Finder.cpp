#include "Win32Finder.h"

#include "ExpressionTexts.h"
#include "ExpressionsFileWin.h"
#include "Form1Layout.h"
#include "OwnExpressions.h"
#include "PictureBitmaps.h"
#include "RecentSymbols.h"
#include "SymbolCatalogue.h"
#include "Twips.h"
#include "Win32Dialogs.h"
#include "WinText.h"

#include <commdlg.h>

#include <algorithm>
#include <stdexcept>

namespace palette {
namespace {

constexpr wchar_t kFinderClass[] = L"GlyphboardFinder";
constexpr int kFieldId = 1;
constexpr int kResultsId = 2;
constexpr int kSaveId = 3;
// The list menu's entries.
enum MenuEntry : UINT { kRename = 1, kDelete, kExport, kImport };
constexpr int kWidth = 360;
constexpr int kHeight = 420;
constexpr int kMargin = 8;
constexpr int kFieldHeight = 24;
constexpr int kButtonHeight = 26;
// The largest file of expressions an import reads, as for her own file.
constexpr std::size_t kLargestImport = 16 * 1024 * 1024;

using glyphboard::win::ToWide;
using glyphboard::win::Utf8ToWide;

const PanelDesign& DesignOf(Panel panel)
{
    for (const PanelDesign& design : kPanels)
        if (design.panel == panel)
            return design;
    return kPanels[0];
}

// The caption of the button that selects `panel`: "تفاضل وتكامل".
std::wstring PanelCaption(Panel panel)
{
    return glyphboard::win::Utf8ToWide(DesignOf(panel).caption);
}

// The name without the trailing spaces some names carry.
std::wstring DisplayName(SymbolCell cell)
{
    std::u16string_view name = SymbolCatalogue(cell.panel, cell.index).name;
    while (!name.empty() && name.back() == u' ')
        name.remove_suffix(1);
    return glyphboard::win::ToWide(name);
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

Win32Finder::Win32Finder(HINSTANCE instance, const RecentStore* recent, TypeFunction type, OwnExpressions* own,
                         ReadFunction read)
    : recent_(recent), type_(std::move(type)), own_(own), read_(std::move(read))
{
    // A topmost tool window laid out right to left, as Arabic reads.
    window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYOUTRTL, kFinderClass, L"بحث عن رمز",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, kWidth, kHeight, nullptr, nullptr, instance,
                              this);
    if (!window_)
        throw std::runtime_error("the finder window could not be created");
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
    const int buttonSpace = own_ ? kButtonHeight + kMargin : 0;
    results_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS
                                   | LBS_NOINTEGRALHEIGHT,
                               kMargin, 2 * kMargin + kFieldHeight, client.right - 2 * kMargin,
                               client.bottom - 3 * kMargin - kFieldHeight - buttonSpace, window_,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kResultsId)), instance, nullptr);
    SendMessageW(field_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    SendMessageW(results_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    if (own_) {
        finder_.SetOwnExpressions(&own_->List());
        dialogs_ = std::make_unique<Win32ExpressionDialogs>(window_, [this](bool open) { DuringDialog(open); });
        editing_ = std::make_unique<ExpressionEditing>(*own_, *dialogs_);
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

void Win32Finder::Open(POINT at, HWND typing)
{
    if (!IsWindowVisible(window_)) {
        // The palette never takes activation, so this is the document's
        // window (or whichever window the user works in).
        previous_ = typing ? typing : GetForegroundWindow();
        // A damaged file of her expressions is told of once, before the
        // finder shows: what was left out.
        if (editing_)
            editing_->TellProblemsOnce();
        recentItems_ = recent_ ? LoadRecent(*recent_) : std::vector<FinderItem>{};
        SetWindowTextW(field_, L"");
        ShowResults();
        SetWindowPos(window_, HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    }
    // "SetForegroundWindow function (winuser.h)": allowed here, since the
    // palette's process received the last input event (the right click or
    // the hot key).
    SetForegroundWindow(window_);
    SetFocus(field_);
}

void Win32Finder::ShowResults()
{
    const int length = GetWindowTextLengthW(field_);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(field_, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    SendMessageW(results_, WM_SETREDRAW, FALSE, 0);
    SendMessageW(results_, LB_RESETCONTENT, 0, 0);
    shown_ = finder_.Find(glyphboard::win::FromWide(text), recentItems_);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const FinderItem& item = shown_[i];
        const Expression* expression = finder_.ExpressionOf(item);
        // An expression is marked as one, hers or one the palette has.
        const std::wstring label =
            expression ? ToWide(expression->name) + L" — "
                             + Utf8ToWide(item.kind == FinderItem::Kind::OwnExpression ? texts::kOwnExpression
                                                                                       : texts::kReadyExpression)
                       : DisplayName(item.cell) + L" — " + PanelCaption(item.cell.panel);
        const LRESULT row = SendMessageW(results_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
        SendMessageW(results_, LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(i));
    }
    SendMessageW(results_, LB_SETCURSEL, 0, 0);
    SendMessageW(results_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(results_, nullptr, TRUE);
}

void Win32Finder::Choose()
{
    const LRESULT row = SendMessageW(results_, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR)
        return;
    const auto index =
        static_cast<std::size_t>(SendMessageW(results_, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    if (index >= shown_.size())
        return;
    const FinderItem item = shown_[index];
    CloseAndGiveKeyboardBack();
    type_(item);
}

void Win32Finder::CloseAndGiveKeyboardBack()
{
    ShowWindow(window_, SW_HIDE);
    // "SetForegroundWindow function (winuser.h)": the finder's process is
    // the foreground process at this point, which may set the foreground
    // window.
    if (previous_ && IsWindow(previous_))
        SetForegroundWindow(previous_);
}

void Win32Finder::DrawResult(const DRAWITEMSTRUCT& item) const
{
    if (item.itemID == static_cast<UINT>(-1))
        return;
    const bool selected = item.itemState & ODS_SELECTED;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const auto index = static_cast<std::size_t>(item.itemData);
    if (index >= shown_.size())
        return;
    const SymbolCell cell = shown_[index].cell;
    const TwipRect place = CellRect(cell.index);
    const int width = glyphboard::TwipsToPixels(place.width);
    const int height = glyphboard::TwipsToPixels(place.height);
    SetBkMode(item.hDC, TRANSPARENT);
    const Expression* expression = finder_.ExpressionOf(shown_[index]);
    // An expression's picture is as wide as three cells.
    const int pictureWidth = expression ? width * 3 : width;
    if (expression) {
        // The expression right to left in its fonts, run after run, in the
        // picture's place.
        SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        int right = item.rcItem.left + 2 + pictureWidth;
        for (const doclink::TextRun& run : expression->runs) {
            const std::wstring face = glyphboard::win::ToWide(run.font);
            const HFONT font =
                CreateFontW(-height * 2 / 3, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
            const HGDIOBJ old = SelectObject(item.hDC, font);
            std::wstring text = glyphboard::win::ToWide(run.text);
            std::replace(text.begin(), text.end(), L'\r', L' ');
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
    } else if (HBITMAP picture = panelPictures_[cell.panel]) {
        HDC source = CreateCompatibleDC(item.hDC);
        const HGDIOBJ old = SelectObject(source, picture);
        BitBlt(item.hDC, item.rcItem.left + 2, item.rcItem.top + 2, width, height, source,
               glyphboard::TwipsToPixels(place.left), glyphboard::TwipsToPixels(place.top), SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }
    const int length = static_cast<int>(SendMessageW(results_, LB_GETTEXTLEN, item.itemID, 0));
    std::wstring label(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(results_, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(label.data()));
    label.resize(static_cast<std::size_t>(length));
    RECT text = item.rcItem;
    text.left += pictureWidth + 8;
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(item.hDC, label.c_str(), length, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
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
        if (LOWORD(wParam) == kFieldId && HIWORD(wParam) == EN_CHANGE)
            ShowResults();
        // The keys select through the field, which sends no notification,
        // so a selection change the list reports is a click on a result.
        else if (LOWORD(wParam) == kResultsId && HIWORD(wParam) == LBN_SELCHANGE)
            Choose();
        else if (LOWORD(wParam) == kSaveId && HIWORD(wParam) == BN_CLICKED)
            SaveSelection();
        return 0;
    case WM_CONTEXTMENU:
        // "WM_CONTEXTMENU message": the list passes its right click on to
        // its parent, with the pointer in screen coordinates.
        if (editing_ && reinterpret_cast<HWND>(wParam) == results_)
            ShowListMenu({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return 0;
    case WM_MEASUREITEM:
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight =
            static_cast<UINT>(glyphboard::TwipsToPixels(kCellSize.height) + 4);
        return TRUE;
    case WM_DRAWITEM: DrawResult(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_ACTIVATE:
        // A click elsewhere closes the finder; the keyboard stays where the
        // user put it.
        // A dialog of its own keeps it open.
        if (LOWORD(wParam) == WA_INACTIVE && IsWindowVisible(window_) && dialogsOpen_ == 0)
            ShowWindow(window_, SW_HIDE);
        return 0;
    case WM_CLOSE: CloseAndGiveKeyboardBack(); return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void Win32Finder::DuringDialog(bool open)
{
    dialogsOpen_ += open ? 1 : -1;
    if (dialogsOpen_ == 0 && IsWindowVisible(window_)) {
        SetForegroundWindow(window_);
        SetFocus(field_);
    }
}

void Win32Finder::SaveSelection()
{
    if (!editing_ || !read_)
        return;
    if (editing_->SaveSelection(read_()))
        ShowResults();
    // The button took the focus: the keys belong in the field.
    if (IsWindowVisible(window_))
        SetFocus(field_);
}

void Win32Finder::ShowListMenu(POINT screen)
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
    std::optional<std::u16string> hers;
    if (row != LB_ERR) {
        const auto index =
            static_cast<std::size_t>(SendMessageW(results_, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
        if (index < shown_.size() && shown_[index].kind == FinderItem::Kind::OwnExpression)
            hers = shown_[index].name;
    }
    HMENU menu = CreatePopupMenu();
    if (hers) {
        AppendMenuW(menu, MF_STRING, kRename, Utf8ToWide(texts::kRenameEntry).c_str());
        AppendMenuW(menu, MF_STRING, kDelete, Utf8ToWide(texts::kDeleteEntry).c_str());
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    }
    AppendMenuW(menu, MF_STRING, kExport, Utf8ToWide(texts::kExportEntry).c_str());
    AppendMenuW(menu, MF_STRING, kImport, Utf8ToWide(texts::kImportEntry).c_str());
    DuringDialog(true);
    // "TrackPopupMenu function (winuser.h)": TPM_RETURNCMD answers with the
    // chosen entry, 0 for none; the finder is the foreground window, so the
    // menu closes on a click elsewhere.
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LAYOUTRTL,
                                                         screen.x, screen.y, 0, window_, nullptr));
    DestroyMenu(menu);
    bool changed = false;
    switch (chosen) {
    case kRename: changed = editing_->Rename(*hers); break;
    case kDelete: changed = editing_->Remove(*hers); break;
    case kExport: ExportOwn(); break;
    case kImport: ImportOwn(); break;
    default: break;
    }
    DuringDialog(false);
    if (changed)
        ShowResults();
}

namespace {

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

// Asks for a file through the common file dialog ("GetSaveFileNameW
// function (commdlg.h)", "GetOpenFileNameW function (commdlg.h)"); empty
// when she cancels.
std::wstring AskFile(HWND owner, const char* title, bool save)
{
    std::wstring path(MAX_PATH * 4, L'\0');
    const std::wstring filter = FileFilter();
    const std::wstring caption = Utf8ToWide(title);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrTitle = caption.c_str();
    dialog.lpstrDefExt = L"tsv";
    dialog.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY
                   | (save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    if (!(save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)))
        return {};
    path.resize(wcslen(path.c_str()));
    return path;
}

} // namespace

void Win32Finder::ExportOwn()
{
    const std::wstring path = AskFile(window_, texts::kExportTitle, true);
    if (path.empty())
        return;
    if (!WriteWholeFile(path, editing_->ExportText()))
        editing_->ExportFailed(glyphboard::win::FromWide(path));
}

void Win32Finder::ImportOwn()
{
    const std::wstring path = AskFile(window_, texts::kImportTitle, false);
    if (path.empty())
        return;
    editing_->Import(ReadWholeFile(path, kLargestImport), glyphboard::win::FromWide(path));
    ShowResults();
}

LRESULT CALLBACK Win32Finder::FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<Win32Finder*>(GetPropW(field, L"Win32Finder"));
    const auto original = reinterpret_cast<WNDPROC>(GetPropW(field, L"Win32FinderField"));
    if (self && message == WM_KEYDOWN) {
        const LRESULT row = SendMessageW(self->results_, LB_GETCURSEL, 0, 0);
        const LRESULT count = SendMessageW(self->results_, LB_GETCOUNT, 0, 0);
        switch (wParam) {
        case VK_DOWN:
            if (row + 1 < count)
                SendMessageW(self->results_, LB_SETCURSEL, static_cast<WPARAM>(row + 1), 0);
            return 0;
        case VK_UP:
            if (row > 0)
                SendMessageW(self->results_, LB_SETCURSEL, static_cast<WPARAM>(row - 1), 0);
            return 0;
        case VK_RETURN: self->Choose(); return 0;
        case VK_ESCAPE: self->CloseAndGiveKeyboardBack(); return 0;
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
