#include "ArabicFold.h"

namespace palette {
namespace {

bool IsSpace(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u'\u00A0';
}

// The unit `unit` reads as, or 0 when it is dropped.
char16_t Folded(char16_t unit)
{
    if ((unit >= u'\u064B' && unit <= u'\u065F') || unit == u'\u0670' || unit == u'\u0640')
        return 0;
    switch (unit) {
    case u'\u0623': // أ
    case u'\u0625': // إ
    case u'\u0622': // آ
    case u'\u0671': // ٱ
        return u'\u0627';
    case u'\u0649': // ى
    case u'\u0626': // ئ
        return u'\u064A';
    case u'\u0629': // ة
        return u'\u0647';
    case u'\u0624': // ؤ
        return u'\u0648';
    default: break;
    }
    if (unit >= u'\u0660' && unit <= u'\u0669')
        return static_cast<char16_t>(u'0' + (unit - u'\u0660'));
    if (unit >= u'\u06F0' && unit <= u'\u06F9')
        return static_cast<char16_t>(u'0' + (unit - u'\u06F0'));
    if (unit >= u'A' && unit <= u'Z')
        return static_cast<char16_t>(unit - u'A' + u'a');
    return unit;
}

} // namespace

std::u16string FoldForSearch(std::u16string_view text)
{
    std::u16string folded;
    folded.reserve(text.size());
    bool spacePending = false;
    for (char16_t unit : text) {
        if (IsSpace(unit)) {
            spacePending = !folded.empty();
            continue;
        }
        const char16_t reading = Folded(unit);
        if (!reading)
            continue;
        if (spacePending)
            folded += u' ';
        spacePending = false;
        folded += reading;
    }
    return folded;
}

} // namespace palette
