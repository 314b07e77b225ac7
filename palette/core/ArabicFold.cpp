#include "ArabicFold.h"

namespace palette {
namespace {

bool IsSpace(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u'\u00A0';
}

// The diacritics and the tatweel, which a search reads past: the marks
// U+064B (fathatan) ... U+065F, the superscript alef U+0670 and the tatweel
// U+0640. They are written as numbers: a lone mark between quotes would
// join the quote.
constexpr char16_t kFirstMark = 0x064B;
constexpr char16_t kLastMark = 0x065F;
constexpr char16_t kSuperscriptAlef = 0x0670;
constexpr char16_t kTatweel = 0x0640;

// The unit `unit` reads as, or 0 when it is dropped.
char16_t Folded(char16_t unit)
{
    if ((unit >= kFirstMark && unit <= kLastMark) || unit == kSuperscriptAlef || unit == kTatweel)
        return 0;
    switch (unit) {
    case u'أ':
    case u'إ':
    case u'آ':
    case u'ٱ': return u'ا';
    case u'ى':
    case u'ئ': return u'ي';
    case u'ة': return u'ه';
    case u'ؤ': return u'و';
    default: break;
    }
    // Arabic-Indic and Eastern Arabic-Indic digits read as ASCII digits.
    if (unit >= u'٠' && unit <= u'٩')
        return static_cast<char16_t>(u'0' + (unit - u'٠'));
    if (unit >= u'۰' && unit <= u'۹')
        return static_cast<char16_t>(u'0' + (unit - u'۰'));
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
