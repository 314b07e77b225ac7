#include "WordAutomation.h"

#include "BusyWait.h"
#include "ComErrorText.h"
#include "WinText.h"

#include <chrono>
#include <thread>
#include <utility>

namespace doclink::word {

namespace {

// The called-off flag of the click this thread makes calls for, if any.
thread_local const std::atomic<bool>* calledOffHere = nullptr;

std::string CallName(const std::string& object, const wchar_t* member)
{
    return object + "." + glyphboard::win::ToUtf8(std::wstring_view(member));
}

[[noreturn]] void Fail(const std::string& call, HRESULT result, const std::string& detail = {})
{
    throw CallError("Word call " + call + " failed: " + DescribeComResult(result) + detail, result);
}

// Word's own account of an error it raised, and the exception's strings freed.
std::string TakeExceptionText(EXCEPINFO& exception)
{
    // Word may fill the exception lazily through a deferred callback.
    if (exception.pfnDeferredFillIn)
        exception.pfnDeferredFillIn(&exception);
    std::string text;
    if (exception.bstrDescription && *exception.bstrDescription)
        text += ": " + glyphboard::win::ToUtf8(std::wstring_view(exception.bstrDescription));
    if (exception.scode)
        text += " [" + DescribeComResult(exception.scode) + "]";
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    exception = {};
    return text;
}

// Makes `call` (a COM call returning its result) and, while Word rejects
// it as busy, makes it again after a pause, for up to kBusyWait from the
// first try. The message filter does the same inside COM on Windows; this
// loop serves where a rejection reaches the caller as a result instead.
template <typename Call>
HRESULT CallWhileBusy(Call call)
{
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        const HRESULT result = call();
        if (!IsBusyRejection(result) || std::chrono::steady_clock::now() - started >= kBusyWait)
            return result;
        std::this_thread::sleep_for(kBusyRetryPause);
    }
}

} // namespace

Variant Variant::Text(const std::u16string& text)
{
    Variant argument;
    V_VT(argument.Get()) = VT_BSTR;
    V_BSTR(argument.Get()) =
        SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
    if (!V_BSTR(argument.Get()))
        throw DocumentLinkError("out of memory for the text sent to Word");
    return argument;
}

Variant Variant::Long(long value)
{
    Variant argument;
    V_VT(argument.Get()) = VT_I4;
    V_I4(argument.Get()) = value;
    return argument;
}

Variant Variant::Bool(bool value)
{
    Variant argument;
    V_VT(argument.Get()) = VT_BOOL;
    V_BOOL(argument.Get()) = value ? VARIANT_TRUE : VARIANT_FALSE;
    return argument;
}

CallError::CallError(const std::string& message, HRESULT result)
    : DocumentLinkError(message, IsBusyRejection(result) ? FailureReason::Busy : FailureReason::Unknown),
      result_(result)
{
}

CalledOffWatch::CalledOffWatch(const std::atomic<bool>* calledOff) : saved_(std::exchange(calledOffHere, calledOff))
{
}

CalledOffWatch::~CalledOffWatch()
{
    calledOffHere = saved_;
}

Object::Object(Object&& other) noexcept
    : dispatch_(std::exchange(other.dispatch_, nullptr)), name_(std::move(other.name_))
{
}

Object& Object::operator=(Object&& other) noexcept
{
    if (this != &other) {
        Release();
        dispatch_ = std::exchange(other.dispatch_, nullptr);
        name_ = std::move(other.name_);
    }
    return *this;
}

void Object::Release()
{
    if (dispatch_)
        std::exchange(dispatch_, nullptr)->Release();
}

bool Object::Has(const wchar_t* member) const
{
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    return SUCCEEDED(dispatch_->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id));
}

Variant Object::Invoke(const wchar_t* member, WORD flags, VARIANT* argument) const
{
    const std::string call = CallName(name_, member);
    if (calledOffHere && *calledOffHere)
        throw DocumentLinkError("the click was called off before " + call, FailureReason::NotAnswering);

    DISPID id = DISPID_UNKNOWN;
    LPOLESTR name = const_cast<LPOLESTR>(member);
    HRESULT result =
        CallWhileBusy([&] { return dispatch_->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id); });
    if (FAILED(result))
        Fail(call, result);

    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS parameters = {};
    if (argument) {
        parameters.rgvarg = argument;
        parameters.cArgs = 1;
    }
    if (flags & DISPATCH_PROPERTYPUT) {
        // A property put names its value argument.
        parameters.rgdispidNamedArgs = &putId;
        parameters.cNamedArgs = 1;
    }

    Variant returned;
    EXCEPINFO exception = {};
    UINT argumentError = 0;
    result = CallWhileBusy([&] {
        return dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters,
                                 (flags & DISPATCH_PROPERTYPUT) ? nullptr : returned.Get(), &exception,
                                 &argumentError);
    });
    if (result == DISP_E_EXCEPTION)
        Fail(call, result, TakeExceptionText(exception));
    if (FAILED(result))
        Fail(call, result);
    return returned;
}

Variant Object::Get(const wchar_t* property) const
{
    return Invoke(property, DISPATCH_PROPERTYGET, nullptr);
}

namespace {

Object TakeObject(Variant value, const std::string& call, std::string name)
{
    if (V_VT(value.Get()) != VT_DISPATCH || !V_DISPATCH(value.Get()))
        throw DocumentLinkError("Word call " + call + " gave no object");
    return Object(std::exchange(V_DISPATCH(value.Get()), nullptr), std::move(name));
}

} // namespace

Object Object::GetObject(const wchar_t* property, std::string name) const
{
    return TakeObject(Get(property), CallName(name_, property), std::move(name));
}

Variant Object::Converted(const wchar_t* property, VARTYPE type) const
{
    Variant value = Get(property);
    const HRESULT result = VariantChangeType(value.Get(), value.Get(), 0, type);
    if (FAILED(result))
        Fail(CallName(name_, property) + " (its value)", result);
    return value;
}

std::u16string Object::GetText(const wchar_t* property) const
{
    const Variant value = Converted(property, VT_BSTR);
    const BSTR text = V_BSTR(value.Get());
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text)) : std::u16string();
}

long Object::GetLong(const wchar_t* property) const
{
    return V_I4(Converted(property, VT_I4).Get());
}

bool Object::GetBool(const wchar_t* property) const
{
    return V_BOOL(Converted(property, VT_BOOL).Get()) != VARIANT_FALSE;
}

void Object::Put(const wchar_t* property, Variant value) const
{
    Invoke(property, DISPATCH_PROPERTYPUT, value.Get());
}

Variant Object::Call(const wchar_t* method) const
{
    return Invoke(method, DISPATCH_METHOD, nullptr);
}

Variant Object::Call(const wchar_t* method, Variant argument) const
{
    return Invoke(method, DISPATCH_METHOD, argument.Get());
}

Object Object::Item(long place, std::string name) const
{
    Variant index = Variant::Long(place);
    return TakeObject(Invoke(L"Item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, index.Get()),
                      CallName(name_, L"Item"), std::move(name));
}

Apartment::Apartment()
{
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    initialised_ = SUCCEEDED(result);
    if (!initialised_)
        Fail("CoInitializeEx", result);
    filter_ = std::make_unique<BusyWordFilter>();
}

Apartment::~Apartment()
{
    filter_.reset();
    if (initialised_)
        CoUninitialize();
}

} // namespace doclink::word
