// The palette cells as a screen reader finds them: the real palette window
// runs on this program's main thread, as in Glyphboard.exe, and another
// thread (another COM apartment) asks for the cells' container object with
// AccessibleObjectFromWindow and reads the children's names, places and hit
// tests, on two panels.

#include "Check.h"
#include "DocumentLink.h"
#include "Form1Layout.h"
#include "Form1Window.h"
#include "SymbolCatalogue.h"
#include "Win32Finder.h"

#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Nothing is clicked: nothing is typed.
class NoDocument final : public doclink::DocumentLink {
public:
    void TypeInFont(const std::u16string&, const std::u16string&, bool, const std::u16string&) override { }
    void TypeRuns(const std::vector<doclink::TextRun>&, const std::u16string&) override { }
    doclink::SelectionRuns ReadSelection() override { return {}; }
};

HWND gPalette = nullptr;

std::string Utf8(const wchar_t* text, int length)
{
    if (!text || length == 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

std::string Utf8(std::u16string_view text)
{
    return Utf8(reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()));
}

VARIANT Child(long id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// The client objects of the palette's child windows that have children:
// there must be exactly one, the cells' container.
std::vector<IAccessible*> ObjectsWithChildren()
{
    std::vector<HWND> windows;
    EnumChildWindows(
        gPalette,
        [](HWND window, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    std::vector<IAccessible*> objects;
    for (HWND window : windows) {
        IAccessible* object = nullptr;
        if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&object)))
            || !object)
            continue;
        long count = 0;
        if (SUCCEEDED(object->get_accChildCount(&count)) && count > 0)
            objects.push_back(object);
        else
            object->Release();
    }
    return objects;
}

IAccessible* CellsObject()
{
    std::vector<IAccessible*> objects = ObjectsWithChildren();
    CHECK_EQ(objects.size(), std::size_t{1});
    for (std::size_t i = 1; i < objects.size(); ++i)
        objects[i]->Release();
    return objects.empty() ? nullptr : objects.front();
}

// Selects a panel as its button's click does, through the window's thread.
void SelectPanel(const char* button)
{
    std::wstring caption;
    for (const palette::ControlDesign& design : palette::kForm1Controls)
        if (std::strcmp(design.name, button) == 0) {
            const int length = MultiByteToWideChar(CP_UTF8, 0, design.caption, -1, nullptr, 0);
            caption.resize(static_cast<std::size_t>(length));
            MultiByteToWideChar(CP_UTF8, 0, design.caption, -1, caption.data(), length);
            caption.pop_back();
        }
    HWND control = FindWindowExW(gPalette, nullptr, L"BUTTON", caption.c_str());
    CHECK(control != nullptr);
    SendMessageW(gPalette, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

// The name a screen reader reads for child `id`; "(none)" for S_FALSE.
std::string NameOf(IAccessible& cells, long id)
{
    BSTR name = nullptr;
    const HRESULT result = cells.get_accName(Child(id), &name);
    if (result == S_FALSE)
        return "(none)";
    if (FAILED(result))
        return "(failed)";
    std::string text = Utf8(name, static_cast<int>(SysStringLen(name)));
    SysFreeString(name);
    return text;
}

struct NameCase {
    const char* button;
    palette::Panel panel;
    long child; // cell index + 1
    const char* name;
};

// Names as the catalogue gives them, at the grid's corners and inside, on
// the base panel and on an overlay panel; and the unnamed cells.
constexpr NameCase kNames[] = {
    {"Command3", palette::PanelAlgebra, 1, "أقل من أو يساوي"},
    {"Command3", palette::PanelAlgebra, 14, "ناقص"},
    {"Command3", palette::PanelAlgebra, 21, "فاصلة"},
    {"Command3", palette::PanelAlgebra, 56, "قوس مجموعة"},
    {"Command4", palette::PanelLetters, 1, "ع بسط"},
    {"Command4", palette::PanelLetters, 14, "أ بسط"},
    {"Command4", palette::PanelLetters, 21, "ط مقام"},
    {"Command4", palette::PanelLetters, 56, "جا مقام"},
    {"Command5", palette::PanelGeometry, 43, "(none)"},
    {"Command6", palette::PanelCalculus, 15, "(none)"},
};

void CellsAreChildrenNamedForTheShownPanel()
{
    IAccessible* cells = CellsObject();
    if (!cells)
        return;
    long count = 0;
    CHECK(SUCCEEDED(cells->get_accChildCount(&count)));
    CHECK_EQ(count, long{palette::kCellCount});
    for (const NameCase& c : kNames) {
        SelectPanel(c.button);
        CHECK_EQ(NameOf(*cells, c.child), std::string(c.name));
    }
    // Every cell of two panels, against the catalogue the clicks type from.
    for (const auto& [button, panel] :
         {std::pair{"Command4", palette::PanelLetters}, std::pair{"Command6", palette::PanelCalculus}}) {
        SelectPanel(button);
        for (int i = 0; i < palette::kCellCount; ++i) {
            const std::u16string_view name = palette::SymbolCatalogue(panel, i).name;
            CHECK_EQ(NameOf(*cells, i + 1), name.empty() ? std::string("(none)") : Utf8(name));
        }
    }
    // The container's own name is the system's, and IDs outside the cells
    // are refused.
    BSTR name = nullptr;
    CHECK_EQ(cells->get_accName(Child(0), &name) >= 0, true);
    SysFreeString(name);
    for (long id : {-1L, long{palette::kCellCount} + 1}) {
        name = nullptr;
        CHECK_EQ(cells->get_accName(Child(id), &name), E_INVALIDARG);
    }
    cells->Release();
}

// A cell's place, and the point in its middle, lead back to that cell.
void CellsHaveTheirPlaces()
{
    IAccessible* cells = CellsObject();
    if (!cells)
        return;
    for (long id : {1L, 14L, 43L, 56L}) {
        long left = 0, top = 0, width = 0, height = 0;
        CHECK(SUCCEEDED(cells->accLocation(&left, &top, &width, &height, Child(id))));
        CHECK(width > 0 && height > 0);
        VARIANT hit;
        VariantInit(&hit);
        CHECK(SUCCEEDED(cells->accHitTest(left + width / 2, top + height / 2, &hit)));
        CHECK_EQ(hit.vt, VARTYPE{VT_I4});
        CHECK_EQ(hit.lVal, id);
        VariantClear(&hit);
        VARIANT role;
        CHECK(SUCCEEDED(cells->get_accRole(Child(id), &role)));
        CHECK_EQ(role.lVal, long{ROLE_SYSTEM_PUSHBUTTON});
    }
    cells->Release();
}

} // namespace

int main()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    palette::Form1Window::RegisterClasses(instance);
    palette::Win32Finder::RegisterClasses(instance);
    NoDocument link;
    int status = 1;
    {
        palette::Form1Window window(instance, link);
        window.Load();
        gPalette = window.Handle();
        const DWORD windowThread = GetCurrentThreadId();
        std::thread reader([&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            status = check::Run({
                {"the cells are children named for the shown panel", CellsAreChildrenNamedForTheShownPanel},
                {"the cells have their places", CellsHaveTheirPlaces},
            });
            CoUninitialize();
            PostThreadMessageW(windowThread, WM_QUIT, 0, 0);
        });
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        reader.join();
    }
    CoUninitialize();
    return status;
}
