#include "CellsAccessible.h"

#include <utility>

// The interface ID is taken from the interface's declaration
// (__uuidof(IAccessible)), not from the IID_IAccessible symbol: mingw-w64's
// oleacc import library resolves that symbol to a function stub, whose bytes
// then pass for an interface ID no one knows.

namespace palette {
namespace {

// Answers for an element without that property: no text, S_FALSE.
HRESULT NoText(BSTR* text)
{
    if (!text)
        return E_POINTER;
    *text = nullptr;
    return S_FALSE;
}

VARIANT ChildVariant(long id)
{
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_I4;
    variant.lVal = id;
    return variant;
}

} // namespace

CellsAccessible* CellsAccessible::Create(HWND container, int count, NameFunction name, PlaceFunction place)
{
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(container, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&standard)))
        || !standard)
        return nullptr;
    return new CellsAccessible(container, standard, count, std::move(name), std::move(place));
}

CellsAccessible::CellsAccessible(HWND container, IAccessible* standard, int count, NameFunction name,
                                 PlaceFunction place)
    : container_(container), standard_(standard), count_(count), name_(std::move(name)), place_(std::move(place))
{
}

CellsAccessible::~CellsAccessible()
{
    standard_->Release();
}

void CellsAccessible::Disconnect()
{
    connected_ = false;
    name_ = nullptr;
    place_ = nullptr;
}

int CellsAccessible::ChildOf(const VARIANT& child) const
{
    if (child.vt != VT_I4 || child.lVal < CHILDID_SELF || child.lVal > count_)
        return -1;
    return child.lVal;
}

// --- IUnknown

HRESULT CellsAccessible::QueryInterface(REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CellsAccessible::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG CellsAccessible::Release()
{
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

// --- IDispatch

HRESULT CellsAccessible::GetTypeInfoCount(UINT* count)
{
    return standard_->GetTypeInfoCount(count);
}

HRESULT CellsAccessible::GetTypeInfo(UINT index, LCID locale, ITypeInfo** info)
{
    return standard_->GetTypeInfo(index, locale, info);
}

HRESULT CellsAccessible::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids)
{
    return standard_->GetIDsOfNames(riid, names, count, locale, ids);
}

HRESULT CellsAccessible::Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                VARIANT* result, EXCEPINFO* exception, UINT* argumentError)
{
    return standard_->Invoke(member, riid, locale, flags, parameters, result, exception, argumentError);
}

// --- IAccessible: the container from the standard object, the cells here

HRESULT CellsAccessible::get_accParent(IDispatch** parent)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    return standard_->get_accParent(parent);
}

HRESULT CellsAccessible::get_accChildCount(long* count)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    if (!count)
        return E_POINTER;
    *count = count_;
    return S_OK;
}

HRESULT CellsAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // The cells are simple elements: a client asks their parent about them.
    return ChildOf(child) > 0 ? S_FALSE : E_INVALIDARG;
}

HRESULT CellsAccessible::get_accName(VARIANT child, BSTR* name)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    const int id = ChildOf(child);
    if (id == CHILDID_SELF)
        return standard_->get_accName(child, name);
    if (!name)
        return E_POINTER;
    *name = nullptr;
    if (id < 0)
        return E_INVALIDARG;
    const std::u16string text = name_(id - 1);
    if (text.empty())
        return S_FALSE;
    *name = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT CellsAccessible::get_accValue(VARIANT child, BSTR* value)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    const int id = ChildOf(child);
    if (id == CHILDID_SELF)
        return standard_->get_accValue(child, value);
    return id < 0 ? E_INVALIDARG : NoText(value);
}

HRESULT CellsAccessible::get_accDescription(VARIANT child, BSTR* description)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    const int id = ChildOf(child);
    if (id == CHILDID_SELF)
        return standard_->get_accDescription(child, description);
    return id < 0 ? E_INVALIDARG : NoText(description);
}

HRESULT CellsAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    const int id = ChildOf(child);
    if (id == CHILDID_SELF)
        return standard_->get_accRole(child, role);
    if (!role)
        return E_POINTER;
    VariantInit(role);
    if (id < 0)
        return E_INVALIDARG;
    // A cell types its symbol when clicked, as a button does.
    *role = ChildVariant(ROLE_SYSTEM_PUSHBUTTON);
    return S_OK;
}

HRESULT CellsAccessible::get_accState(VARIANT child, VARIANT* state)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    const int id = ChildOf(child);
    if (id == CHILDID_SELF)
        return standard_->get_accState(child, state);
    if (!state)
        return E_POINTER;
    VariantInit(state);
    if (id < 0)
        return E_INVALIDARG;
    // The palette never takes the keyboard, so no cell is focusable: a cell
    // has no state bit set (normal) unless its window is hidden.
    *state = ChildVariant(IsWindowVisible(container_) ? 0 : STATE_SYSTEM_INVISIBLE);
    return S_OK;
}

HRESULT CellsAccessible::get_accHelp(VARIANT child, BSTR* help)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    const int id = ChildOf(child);
    if (id == CHILDID_SELF)
        return standard_->get_accHelp(child, help);
    return id < 0 ? E_INVALIDARG : NoText(help);
}

HRESULT CellsAccessible::get_accHelpTopic(BSTR* file, VARIANT child, long* topic)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    const int id = ChildOf(child);
    if (id == CHILDID_SELF)
        return standard_->get_accHelpTopic(file, child, topic);
    if (topic)
        *topic = -1;
    return id < 0 ? E_INVALIDARG : NoText(file);
}

HRESULT CellsAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    const int id = ChildOf(child);
    if (id == CHILDID_SELF)
        return standard_->get_accKeyboardShortcut(child, shortcut);
    return id < 0 ? E_INVALIDARG : NoText(shortcut);
}

HRESULT CellsAccessible::get_accFocus(VARIANT* focus)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    return standard_->get_accFocus(focus);
}

HRESULT CellsAccessible::get_accSelection(VARIANT* selection)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    return standard_->get_accSelection(selection);
}

HRESULT CellsAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    const int id = ChildOf(child);
    if (id == CHILDID_SELF)
        return standard_->get_accDefaultAction(child, action);
    return id < 0 ? E_INVALIDARG : NoText(action);
}

HRESULT CellsAccessible::accSelect(long flags, VARIANT child)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    const int id = ChildOf(child);
    if (id == CHILDID_SELF)
        return standard_->accSelect(flags, child);
    return id < 0 ? E_INVALIDARG : DISP_E_MEMBERNOTFOUND;
}

HRESULT CellsAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    const int id = ChildOf(child);
    if (id == CHILDID_SELF)
        return standard_->accLocation(left, top, width, height, child);
    if (!left || !top || !width || !height)
        return E_POINTER;
    if (id < 0)
        return E_INVALIDARG;
    RECT place = place_(id - 1);
    MapWindowPoints(container_, nullptr, reinterpret_cast<POINT*>(&place), 2);
    *left = place.left;
    *top = place.top;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
}

HRESULT CellsAccessible::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    const int id = ChildOf(start);
    if (!end)
        return E_POINTER;
    VariantInit(end);
    if (id < 0)
        return E_INVALIDARG;
    int to = 0;
    if (id == CHILDID_SELF) {
        if (direction == NAVDIR_FIRSTCHILD)
            to = 1;
        else if (direction == NAVDIR_LASTCHILD)
            to = count_;
        else
            return standard_->accNavigate(direction, start, end);
    } else if (direction == NAVDIR_NEXT) {
        to = id + 1;
    } else if (direction == NAVDIR_PREVIOUS) {
        to = id - 1;
    } else {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (to < 1 || to > count_)
        return S_FALSE;
    *end = ChildVariant(to);
    return S_OK;
}

HRESULT CellsAccessible::accHitTest(long x, long y, VARIANT* child)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    if (!child)
        return E_POINTER;
    POINT at{x, y};
    ScreenToClient(container_, &at);
    // The topmost cell first, as a click finds it.
    for (int index = count_ - 1; index >= 0; --index) {
        const RECT place = place_(index);
        if (PtInRect(&place, at)) {
            VariantInit(child);
            *child = ChildVariant(index + 1);
            return S_OK;
        }
    }
    return standard_->accHitTest(x, y, child);
}

HRESULT CellsAccessible::accDoDefaultAction(VARIANT child)
{
    if (!connected_)
        return RPC_E_DISCONNECTED;
    const int id = ChildOf(child);
    if (id == CHILDID_SELF)
        return standard_->accDoDefaultAction(child);
    return id < 0 ? E_INVALIDARG : DISP_E_MEMBERNOTFOUND;
}

HRESULT CellsAccessible::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT CellsAccessible::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

} // namespace palette
