#pragma once

#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <string>

namespace palette {

// What a screen reader learns of the palette cells, which their container
// draws itself and so are no windows the system could describe: the
// container's client object, whose children 1 to `count` are the cells, each
// a simple element (no object of its own) with its catalogue name and its
// place. Everything about the container itself comes from the standard
// object the system makes for its window.
//
// "WM_GETOBJECT message" and "How to Handle WM_GETOBJECT": the container
// answers OBJID_CLIENT with LresultFromObject on this object.
// "CreateStdAccessibleObject function (oleacc.h)": the standard object the
// rest is delegated to. "IAccessible::get_accName method (oleacc.h)": child
// IDs 1 to count name the children; S_FALSE where an element has no name.
class CellsAccessible final : public IAccessible {
public:
    // The name of cell `index` (0 based) as it shows now, and its place in
    // the container's client pixels.
    using NameFunction = std::function<std::u16string(int index)>;
    using PlaceFunction = std::function<RECT(int index)>;

    // A new object with one reference, or nullptr when the system gives no
    // standard object for `container`.
    static CellsAccessible* Create(HWND container, int count, NameFunction name, PlaceFunction place);

    // The window is going: every later call answers RPC_E_DISCONNECTED, as
    // clients may hold the object longer than the window lives.
    void Disconnect();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch, the standard object's
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID riid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    CellsAccessible(HWND container, IAccessible* standard, int count, NameFunction name, PlaceFunction place);
    ~CellsAccessible();

    // 0 for the container itself, 1 to count for a cell, -1 for no valid ID.
    int ChildOf(const VARIANT& child) const;

    LONG references_ = 1;
    HWND container_;
    IAccessible* standard_;
    int count_;
    NameFunction name_;
    PlaceFunction place_;
    bool connected_ = true;
};

} // namespace palette
