#include "WordObjects.h"

#include "BusyWait.h"
#include "WinText.h"
#include "WordClasses.h"

namespace doclink::word {

namespace {

const wchar_t* MemberOf(FontSlot slot)
{
    switch (slot) {
    case FontSlot::RightToLeft: return L"NameBi";
    case FontSlot::Ascii: return L"NameAscii";
    case FontSlot::Other: return L"NameOther";
    case FontSlot::FarEast: return L"NameFarEast";
    }
    return L"NameBi";
}

} // namespace

std::u16string Font::Name(FontSlot slot) const
{
    return object_.GetText(MemberOf(slot));
}

void Font::SetName(FontSlot slot, const std::u16string& name) const
{
    object_.Put(MemberOf(slot), Variant::Text(name));
}

// Each collection is an object of its own, with its Count ("InlineShapes.
// Count property (Word)", "Tables.Count property (Word)", "Fields.Count
// property (Word)").
long Selection::CountOf(const wchar_t* collection) const
{
    return object_.GetObject(collection, glyphboard::win::ToUtf8(std::wstring_view(collection))).GetLong(L"Count");
}

bool View::ReadingLayout() const
{
    return object_.Has(L"ReadingLayout") && object_.GetBool(L"ReadingLayout");
}

bool Document::Protected() const
{
    return object_.GetLong(L"ProtectionType") != kNoProtection;
}

Window Document::ActiveWindow() const
{
    return object_.GetObject<Window>(L"ActiveWindow");
}

// Word raises an error when it has no Protected View window; a Word before
// 2010 has no such member. A busy Word is not taken for an answer.
bool Application::ShowsProtectedView() const
{
    if (!object_.Has(L"ActiveProtectedViewWindow"))
        return false;
    try {
        const Variant window = object_.Get(L"ActiveProtectedViewWindow");
        return V_VT(window.Get()) == VT_DISPATCH && V_DISPATCH(window.Get());
    } catch (const CallError& error) {
        if (IsBusyRejection(error.result()))
            throw;
        return false;
    }
}

} // namespace doclink::word
