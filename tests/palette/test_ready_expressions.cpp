// The ready expressions: the guide's recipes, named by their captions, each
// typing what its clicks type, with neighbouring pieces of one font as one
// run.

#include "Check.h"
#include "ReadyExpressions.h"

#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace palette;
using doclink::TextRun;

namespace {

const std::u16string kDiza = u"Al-DizaDorvan";
const std::u16string kZavura = u"Al-ZavuraDorvan";
const std::u16string kArabic = u"Traditional Arabic";

std::u16string Utf16(const std::string& utf8)
{
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// The names the table of ready expressions gives, in its order; a strip
// cell typed alone has none there.
std::vector<std::u16string> Captions()
{
    std::ifstream table(GLYPHBOARD_EXPRESSIONS);
    std::vector<std::u16string> captions;
    for (std::string line; std::getline(table, line);)
        if (!line.empty() && line[0] != '#' && line[0] != '\t')
            captions.push_back(Utf16(line.substr(0, line.find('\t'))));
    return captions;
}

const Expression* Named(std::u16string_view name)
{
    for (const Expression& expression : ReadyExpressions())
        if (expression.name == name)
            return &expression;
    return nullptr;
}

std::string Show(const std::vector<TextRun>& runs)
{
    std::string text;
    for (const TextRun& run : runs)
        text += "[" + check::Utf8(run.text) + " in " + check::Utf8(run.font) + (run.raised ? " raised" : "") + "] ";
    return text;
}

void NamesAreTheGuidesCaptions()
{
    std::vector<std::u16string> expected = Captions();
    CHECK(expected.size() > 30);
    // The strip's two ready-made expressions come last, as in the guide.
    expected.push_back(u"من الشريط: (س،ص)");
    expected.push_back(u"من الشريط: د(س)=");
    std::vector<std::u16string> names;
    for (const Expression& expression : ReadyExpressions())
        names.push_back(expression.name);
    CHECK(names == expected);
    CHECK_EQ(std::set<std::u16string>(names.begin(), names.end()).size(), names.size());
}

void RunsAreTheClicksInTypingOrder()
{
    struct {
        std::u16string name;
        std::vector<TextRun> runs;
    } cases[] = {
        // Two cells of one font make one run.
        {u"كسر حرفين: أ على ب", {{u"\u0627\u0020\u0628\u0628\u0020", kZavura}}},
        // Cells and typed text alternate.
        {u"جذر تربيعي: √(س + ١)",
         {{u"[", kDiza}, {u"س", kArabic}, {u"/", kDiza}, {u"+", kArabic}, {u"/", kDiza}, {u"١", kArabic}}},
        {u"اقتضاء", {{u"س = ٢ ", kArabic}, {u"\u0626\u0020", kDiza}, {u" ٢س = ٤", kArabic}}},
        // A cell that deletes first takes back the character typed before
        // it (a space the guide says to type), as its click does.
        {u"جذر في البسط: √(س + ب) على ع",
         {{u"ش س ", kZavura}, {u"؛", kDiza}, {u":+", kZavura}, {u"؛", kDiza}, {u": ب عع", kZavura}}},
        // A raised piece is a run of its own, raised; the text after it is
        // on the line again.
        {u"جذر تكعيبي: ∛س", {{u"٣", kArabic, true}, {u"\u0020\u0648", kDiza}, {u"س", kArabic}}},
        {u"نظرية فيثاغورس",
         {{u"جـ", kArabic},
          {u"٢", kArabic, true},
          {u" = أ", kArabic},
          {u"٢", kArabic, true},
          {u" + ب", kArabic},
          {u"٢", kArabic, true}}},
        // A strip cell types its own text in its own font.
        {u"من الشريط: (س،ص)", {{u"\u007B\u0633\u060C\u0635\u007D", kDiza}}},
    };
    for (const auto& c : cases) {
        const Expression* expression = Named(c.name);
        CHECK(expression);
        if (expression && expression->runs != c.runs)
            check::Report(__FILE__, __LINE__,
                          check::Utf8(c.name) + ": " + Show(expression->runs) + "expected " + Show(c.runs));
    }
}

void EveryExpressionIsWhole()
{
    for (const Expression& expression : ReadyExpressions()) {
        CHECK(!expression.keywords.empty());
        CHECK(!expression.runs.empty());
        for (std::size_t i = 0; i < expression.runs.size(); ++i) {
            const TextRun& run = expression.runs[i];
            CHECK(!run.text.empty());
            CHECK(run.font == kDiza || run.font == kZavura || run.font == kArabic);
            if (i > 0)
                CHECK(run.font != expression.runs[i - 1].font || run.raised != expression.runs[i - 1].raised);
        }
    }
}

} // namespace

int main()
{
    return check::Run({
        {"names are the guide's captions", NamesAreTheGuidesCaptions},
        {"runs are the clicks in typing order", RunsAreTheClicksInTypingOrder},
        {"every expression is whole", EveryExpressionIsWhole},
    });
}
