#pragma once

#include "DocumentLink.h"

#include <windows.h>
#include <oleauto.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>

namespace doclink {
class BusyWordFilter;
} // namespace doclink

namespace doclink::word {

// Owns a VARIANT, cleared on destruction.
class Variant {
public:
    Variant() { VariantInit(&value_); }
    Variant(Variant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&value_); }

    // `text` as it stands: UTF-16 code units, embedded spaces and marks
    // included.
    static Variant Text(const std::u16string& text);
    static Variant Long(long value);
    static Variant Bool(bool value);

    VARIANT* Get() { return &value_; }
    const VARIANT* Get() const { return &value_; }

private:
    VARIANT value_;
};

// A call Word failed, with the result that tells whether Word is busy.
class CallError : public DocumentLinkError {
public:
    CallError(const std::string& message, HRESULT result);
    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};

// While it lives, the calls this thread makes check `calledOff` first and,
// once it is raised, throw DocumentLinkError (FailureReason::NotAnswering)
// instead of reaching Word: a click's job watches its flag so. Watching no
// flag (nullptr) lets the calls through, for what must happen also after a
// click was called off: ending its undo record, taking it back. The flag
// watched before comes back afterwards.
class CalledOffWatch {
public:
    explicit CalledOffWatch(const std::atomic<bool>* calledOff);
    ~CalledOffWatch();
    CalledOffWatch(const CalledOffWatch&) = delete;
    CalledOffWatch& operator=(const CalledOffWatch&) = delete;

private:
    const std::atomic<bool>* saved_;
};

// One object of Word's object model, its members called by name through
// IDispatch (late bound, as any Word version answers). The object knows its
// own name, the class it has in Word's object model ("Selection", "Font"),
// and a failing call says which member of which object failed ("Word call
// Selection.TypeText failed: ..."). A call that Word rejects because it is
// busy is made again for a while (kBusyWait, BusyWait.h). Owns one
// reference to the object.
class Object {
public:
    Object() = default;
    // Takes over the reference `dispatch` holds.
    Object(IDispatch* dispatch, std::string name) : dispatch_(dispatch), name_(std::move(name)) { }
    Object(Object&& other) noexcept;
    Object& operator=(Object&& other) noexcept;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() { Release(); }

    explicit operator bool() const { return dispatch_ != nullptr; }
    const std::string& Name() const { return name_; }
    void Release();

    // Whether the object has a member called `member` (a member that only
    // newer Words have).
    bool Has(const wchar_t* member) const;

    // A property's value: as Word gives it, as an object of Word's class
    // `name` (throws when Word gives none), or converted.
    Variant Get(const wchar_t* property) const;
    Object GetObject(const wchar_t* property, std::string name) const;
    // The same as a typed object T of the Word object model (WordObjects.h),
    // named T::kName.
    template <typename T>
    T GetObject(const wchar_t* property) const
    {
        return T(GetObject(property, T::kName));
    }
    std::u16string GetText(const wchar_t* property) const;
    long GetLong(const wchar_t* property) const;
    bool GetBool(const wchar_t* property) const;

    void Put(const wchar_t* property, Variant value) const;

    Variant Call(const wchar_t* method) const;
    Variant Call(const wchar_t* method, Variant argument) const;

    // Item `place` of a collection, counted from 1, an object of Word's
    // class `name`.
    Object Item(long place, std::string name) const;

private:
    Variant Invoke(const wchar_t* member, WORD flags, VARIANT* argument) const;
    Variant Converted(const wchar_t* property, VARTYPE type) const;

    IDispatch* dispatch_ = nullptr;
    std::string name_;
};

// Makes the calling thread, while it lives, a single-threaded apartment
// with the busy filter of BusyWait.h registered: the calls of a click are
// made in one.
class Apartment {
public:
    Apartment();
    ~Apartment();
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;

private:
    bool initialised_ = false;
    std::unique_ptr<BusyWordFilter> filter_;
};

} // namespace doclink::word
