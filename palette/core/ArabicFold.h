#pragma once

#include <string>
#include <string_view>

namespace palette {

// The form in which the finder compares a typed query with a symbol's name
// and keywords, so that a teacher finds a symbol however she spells it:
// - tashkeel (the vowel marks U+064B to U+065F and the dagger alef U+0670)
//   and tatweel (U+0640) are dropped;
// - alef with hamza above or below, alef with madda and alef wasla
//   (أ إ آ ٱ) read as bare alef ا; alef maksura ى and yeh with hamza ئ as
//   yeh ي; teh marbuta ة as heh ه; waw with hamza ؤ as waw و;
// - Arabic-Indic (٠ to ٩) and Eastern Arabic-Indic (۰ to ۹) digits read as
//   the Latin digits 0 to 9;
// - Latin capitals read as small letters;
// - any run of spaces, tabs or line breaks becomes one space, with none at
//   either end.
std::u16string FoldForSearch(std::u16string_view text);

} // namespace palette
