// UTF-8 in and out: what the palette's files, the installer's log and its
// command line go through. Arabic and characters beyond the first plane
// survive the round trip; bytes that are no text are refused where a file's
// damage must be seen, and become U+FFFD where a text is only logged.

#include "Check.h"
#include "Utf8.h"

#include <optional>
#include <string>

namespace {

using glyphboard::FromUtf8;
using glyphboard::FromUtf8Replacing;
using glyphboard::ToUtf8;

void TextsSurviveTheRoundTrip()
{
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"ascii", u"ascii"},
        {"\xd9\x85\xd8\xb9\xd9\x84\xd9\x85\xd8\xa9", u"\u0645\u0639\u0644\u0645\u0629"},
        {" \xd8\xac\xd8\xaf ", u" \u062c\u062f "}, // spaces kept
        {"\xe2\x86\x92", u"\u2192"},
        {"\xf0\x9d\x9b\xbc", u"\U0001D6FC"},
    };
    for (const auto& c : cases) {
        CHECK_EQ(ToUtf8(c.utf16), c.utf8);
        CHECK(FromUtf8(c.utf8) == std::optional<std::u16string>(c.utf16));
        CHECK(FromUtf8Replacing(c.utf8) == c.utf16);
    }
}

void MalformedBytesAreRefusedOrReplaced()
{
    const struct {
        std::string bytes;
        std::u16string replaced;
    } cases[] = {
        {"a\xd9", u"a\uFFFD"},                             // cut off
        {"\xc0\xaf", u"\uFFFD\uFFFD"},                     // overlong '/'
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},           // a surrogate's code
        {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
        {"\x80x", u"\uFFFDx"},                             // a lone continuation byte
        {"\xd9x", u"\uFFFDx"},                             // a lead byte without its continuation
    };
    for (const auto& c : cases) {
        CHECK(!FromUtf8(c.bytes));
        CHECK(FromUtf8Replacing(c.bytes) == c.replaced);
    }
}

void UnpairedSurrogatesBecomeReplacements()
{
    CHECK_EQ(ToUtf8(u"\xD800x"), "\xef\xbf\xbdx");
    CHECK_EQ(ToUtf8(u"x\xDC00"), "x\xef\xbf\xbd");
    CHECK_EQ(ToUtf8(u"\xDC00\xD800"), "\xef\xbf\xbd\xef\xbf\xbd"); // pair in the wrong order
}

} // namespace

int main()
{
    return check::Run({
        {"TextsSurviveTheRoundTrip", TextsSurviveTheRoundTrip},
        {"MalformedBytesAreRefusedOrReplaced", MalformedBytesAreRefusedOrReplaced},
        {"UnpairedSurrogatesBecomeReplacements", UnpairedSurrogatesBecomeReplacements},
    });
}
