// Types every ready expression of the proof sheet into a Writer document
// the way a teacher clicks and types it, at 30, 16 and 12 pt, one page each,
// has LibreOffice print it to PDF with this build's fonts and rasterises the
// pages at 300 dpi. Every piece is typed in the colour of its role (radical,
// radicand, numerator, denominator, index, limit, the limit's value), so
// that the ink of each can be told apart, and the expression is measured as
// a teacher would look at the print, each sub-check one figure:
//   - a radical's bar ends 0 to 0.25 em beyond its radicand's far edge;
//   - the radicand's ink (hamza, madda, dots, digits) keeps 0.06 em of white
//     from the radical, sign and bar alike; a numerator as much from its
//     fraction bar;
//   - a root's index is 0.5 to 0.7 of its radicand's height, raised above
//     the baseline, within 0.15 em of the sign;
//   - a limit's subscript stays one group under its نها.
// What the fonts still get wrong is held at today's figure (kKnownFaults).
// A black "H" of DejaVu Sans at the left end of each line, after the
// expression as a teacher types on, gives the baseline.
#include "MathFontFixture.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <climits>
#include <vector>

namespace {

constexpr int kDpi = 300;
constexpr int kSizes[] = {30, 16, 12};
constexpr auto kTextFont = "Traditional Arabic";

// The colour each role is typed in; '-' is text nothing is measured on.
struct Role {
    char letter;
    QRgb colour;
};
// clang-format off
constexpr Role kRoles[] = {
    {'-', qRgb(0, 0, 0)},       // other text, and the baseline's H
    {'R', qRgb(220, 0, 0)},     // radical sign or completion
    {'r', qRgb(0, 0, 220)},     // radicand typed in the text font
    {'n', qRgb(0, 150, 0)},     // numerator
    {'N', qRgb(0, 150, 150)},   // numerator under a radical
    {'d', qRgb(200, 0, 200)},   // denominator, with its fraction bar
    {'D', qRgb(150, 100, 0)},   // denominator under a radical: its bar above, its radicand below
    {'i', qRgb(255, 128, 0)},   // index of a root
    {'L', qRgb(0, 110, 255)},   // limit sign with its variable and arrow
    // The value under a limit in the limit's colour: a word processor
    // shapes pieces of one font and one look as one run, which lets the
    // font join them; a change of colour would cut the run in two.
    {'u', qRgb(0, 110, 255)},
};
// clang-format on

// Where fraction bars begin and end: they run from 0.23 to 0.27 em up.
constexpr double kFractionBarBottom = 0.2;
constexpr double kFractionBarTop = 0.31;
// Half the height of the limit's own bar, around the baseline.
constexpr double kLimitBand = 0.03;

struct Piece {
    QString text;
    QString font;
    char role = '-';
    bool raised = false;
};

struct Expression {
    QString caption;
    QList<Piece> pieces;
    bool has(QString roles) const
    {
        return std::any_of(pieces.begin(), pieces.end(), [&](const Piece& p) { return roles.contains(p.role); });
    }
};

QList<Expression> readExpressions()
{
    QList<Expression> expressions;
    for (const ReadyExpression& ready :
         readReadyExpressions(QStringLiteral(GLYPHBOARD_EXPRESSIONS), QString::fromLatin1(kTextFont))) {
        Expression expression{ready.name, {}};
        const QString roles = ready.measures.section(QStringLiteral(" / "), 1);
        for (int i = 0; i < ready.pieces.size(); ++i)
            expression.pieces.append({ready.pieces[i].text, ready.pieces[i].font,
                                      i < roles.size() ? roles.at(i).toLatin1() : '?', ready.pieces[i].raised});
        expressions.append(expression);
    }
    return expressions;
}

QRgb colourOf(char role)
{
    return std::find_if(std::begin(kRoles), std::end(kRoles), [&](const Role& r) { return r.letter == role; })
        ->colour;
}

QString xmlText(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char(' '))
            out += QLatin1String("<text:s/>");
        else
            out += QString(c).toHtmlEscaped();
    }
    return out;
}

QString styleName(const QString& font, int size, char role, bool raised)
{
    QString name = QStringLiteral("T%1_%2_%3_").arg(size).arg(int(role)).arg(int(raised));
    for (QChar c : font)
        if (c.isLetterOrNumber())
            name += c;
    return name;
}

// A flat OpenDocument text with one expression at one size on each page,
// in the order expressions x sizes.
QString measuringDocument(const QList<Expression>& expressions)
{
    QSet<QString> fonts{QString::fromLatin1(kTextFont), QStringLiteral("DejaVu Sans")};
    QMap<QString, QString> styles;
    QString body;
    // A raised piece as Writer's own superscript sets it, the position a
    // raised run of an expression gets.
    const auto span = [&](const QString& text, const QString& font, int size, char role, bool raised = false) {
        fonts.insert(font);
        const QString name = styleName(font, size, role, raised);
        const QRgb colour = colourOf(role);
        styles[name] =
            QStringLiteral("<style:style style:name=\"%1\" style:family=\"text\"><style:text-properties "
                           "fo:color=\"%2\" style:font-name=\"%3\" fo:font-size=\"%4pt\" "
                           "style:font-name-asian=\"%3\" style:font-size-asian=\"%4pt\" "
                           "style:font-name-complex=\"%3\" style:font-size-complex=\"%4pt\"%5/></style:style>")
                .arg(name, QColor(colour).name(), font)
                .arg(size)
                .arg(raised ? QStringLiteral(" style:text-position=\"super 58%\"") : QString());
        return QStringLiteral("<text:span text:style-name=\"%1\">%2</text:span>").arg(name, xmlText(text));
    };
    bool first = true;
    for (const Expression& expression : expressions) {
        for (int size : kSizes) {
            body += QStringLiteral("<text:p text:style-name=\"%1\">").arg(first ? "First" : "Next");
            first = false;
            // Text typed on in the same font and colour extends the run
            // before it, as typing does; so one span holds it all. A piece
            // typed and deleted again is no part of any run.
            QList<Piece> typed;
            for (const Piece& piece : expression.pieces)
                if (!piece.text.isEmpty())
                    typed.append(piece);
            for (int i = 0; i < typed.size();) {
                const Piece& piece = typed[i];
                QString text;
                for (; i < typed.size() && typed[i].font == piece.font && typed[i].raised == piece.raised
                       && colourOf(typed[i].role) == colourOf(piece.role);
                     ++i)
                    text += typed[i].text;
                body += span(text, piece.font, size, piece.role, piece.raised);
            }
            body += span(QStringLiteral("    "), QString::fromLatin1(kTextFont), size, '-');
            body += span(QStringLiteral("H"), QStringLiteral("DejaVu Sans"), size, '-');
            body += QLatin1String("</text:p>\n");
        }
    }
    QString decls;
    for (const QString& font : fonts)
        decls += QStringLiteral("<style:font-face style:name=\"%1\" svg:font-family=\"'%1'\"/>").arg(font);
    const QString paragraph =
        QStringLiteral("<style:style style:name=\"%1\" style:family=\"paragraph\"><style:paragraph-properties %2"
                       "style:writing-mode=\"rl-tb\" fo:text-align=\"end\"/></style:style>");
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls>%1</office:font-face-decls>
<office:automatic-styles>
<style:page-layout style:name="Page"><style:page-layout-properties
 fo:page-width="30cm" fo:page-height="5cm" fo:margin="1cm" style:writing-mode="rl-tb"/></style:page-layout>
%2%3%4
</office:automatic-styles>
<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="Page"/></office:master-styles>
<office:body><office:text>
%5</office:text></office:body></office:document>
)")
        .arg(decls, paragraph.arg(QStringLiteral("First"), QString()),
             paragraph.arg(QStringLiteral("Next"), QStringLiteral("fo:break-before=\"page\" ")),
             QStringList(styles.values()).join(QLatin1Char('\n')), body);
}

// The bounds a teacher's print must keep, one per sub-check: what each
// figure measures, in em of the line's size or as a ratio, the range it must
// lie in, and the roles an expression has when it is measured.
struct Bound {
    const char* subCheck;
    double low, high;
    const char* roles;
};
// clang-format off
constexpr Bound kBounds[] = {
    {"bar overhang", 0, 0.25, "R"},           // em the radical's bar runs past its radicand
    {"radicand clearance", 0.06, 1e9, "R"},   // em of white between radicand and radical
    {"numerator clearance", 0.06, 1e9, "nN"}, // em of white between numerator and fraction bar
    {"index height", 0.5, 0.7, "i"},          // the root index's height over its radicand's
    {"index foot", 0.1, 1e9, "i"},            // em the index's foot stands above the baseline
    {"index gap", -1e9, 0.15, "i"},           // em of white between the index and the sign
    {"subscript left", -1e9, 0.2, "L"},       // em the limit's subscript runs left of نها
    {"subscript right", -1e9, 0.2, "L"},      // em it runs right of نها
    {"subscript top", -1e9, -0.03, "L"},      // em its top stands above the baseline
};
// clang-format on

// What the fonts still get wrong: each row one sub-check of one expression
// at one size, with the figure measured on today's print. Such a figure
// must stay within kMargin of today's: a regression fails, and so does a
// fix, until its row goes or is updated. A row whose expression or
// sub-check is gone fails the test too.
struct KnownFault {
    const char* subCheck;
    const char16_t* caption;
    int size;
    double figure;
};
constexpr double kMargin = 0.05;
// clang-format off
constexpr KnownFault kKnownFaults[] = {
    // The bars of the text radicals run past their radicand: the radicand
    // is typed in the text font, a run of its own, and no piece of a math
    // font can know how wide it is, so a bar reaches as far as the font
    // draws it, up to about 0.9 em past a narrow last character.
    {"bar overhang", u"جذر تربيعي: √(س + ١)", 30, 0.72},
    {"bar overhang", u"جذر تربيعي: √(س + ١)", 16, 0.72},
    {"bar overhang", u"جذر تربيعي: √(س + ١)", 12, 0.72},
    {"bar overhang", u"جذر كبير: √(ص − ٤)", 30, 0.66},
    {"bar overhang", u"جذر كبير: √(ص − ٤)", 16, 0.65},
    {"bar overhang", u"جذر كبير: √(ص − ٤)", 12, 0.68},
    {"bar overhang", u"جذر صغير: √(أ × 9)", 30, 0.64},
    {"bar overhang", u"جذر صغير: √(أ × 9)", 16, 0.63},
    {"bar overhang", u"جذر صغير: √(أ × 9)", 12, 0.62},
    {"bar overhang", u"جذر صغير: √٤", 30, 0.66},
    {"bar overhang", u"جذر صغير: √٤", 16, 0.66},
    {"bar overhang", u"جذر صغير: √٤", 12, 0.68},
    {"bar overhang", u"جذر تربيعي: √(أ + ٩)", 30, 0.64},
    {"bar overhang", u"جذر تربيعي: √(أ + ٩)", 16, 0.63},
    {"bar overhang", u"جذر تربيعي: √(أ + ٩)", 12, 0.62},
    {"bar overhang", u"جذر تربيعي: √(إ − 7)", 30, 0.63},
    {"bar overhang", u"جذر تربيعي: √(إ − 7)", 16, 0.61},
    {"bar overhang", u"جذر تربيعي: √(إ − 7)", 12, 0.60},
    {"bar overhang", u"جذر كبير: √(آ × ٨)", 30, 0.59},
    {"bar overhang", u"جذر كبير: √(آ × ٨)", 16, 0.58},
    {"bar overhang", u"جذر كبير: √(آ × ٨)", 12, 0.58},
    {"bar overhang", u"جذر كبير: √(لأ + 5)", 30, 0.66},
    {"bar overhang", u"جذر كبير: √(لأ + 5)", 16, 0.65},
    {"bar overhang", u"جذر كبير: √(لأ + 5)", 12, 0.62},
    {"bar overhang", u"جذر فوق قوسين: √(ب)", 30, 0.78},
    {"bar overhang", u"جذر فوق قوسين: √(ب)", 16, 0.78},
    {"bar overhang", u"جذر فوق قوسين: √(ب)", 12, 0.78},
    {"bar overhang", u"جذر في البسط: √(س + ب) على ع", 30, 0.70},
    {"bar overhang", u"جذر في البسط: √(س + ب) على ع", 16, 0.69},
    {"bar overhang", u"جذر في البسط: √(س + ب) على ع", 12, 0.68},
    {"bar overhang", u"جذر في البسط: √أ على ب", 30, 0.86},
    {"bar overhang", u"جذر في البسط: √أ على ب", 16, 0.84},
    {"bar overhang", u"جذر في البسط: √أ على ب", 12, 0.84},
    // A denominator under the denominator radical takes an alternate that
    // keeps clear of the radical's bar when sign, numerator and denominator
    // are one run, as typing in one font leaves them; typed here in three
    // colours, they are three runs, and the alternate never comes. Its
    // numerator keeps clear of the bar.
    {"radicand clearance", u"جذر في المقام: ع على √س", 30, 0.02},
    {"radicand clearance", u"جذر في المقام: ع على √س", 16, 0.01},
    {"radicand clearance", u"جذر في المقام: ع على √س", 12, 0.03},
};
// clang-format on

// The ink of one role on a page, as a list of pixels and their extent.
struct Ink {
    std::vector<QPoint> pixels;
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    void add(QPoint p)
    {
        pixels.push_back(p);
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    void add(const Ink& other)
    {
        for (QPoint p : other.pixels)
            add(p);
    }
    bool empty() const { return pixels.empty(); }
    int height() const { return bottom - top + 1; }
};

// Which role a pixel's colour belongs to: the colour whose line from white
// passes closest, when the pixel lies at least half way along it (half the
// pixel covered); 0 for paper and for what no role's colour explains.
char roleOf(QRgb pixel)
{
    const double px = 255 - qRed(pixel), py = 255 - qGreen(pixel), pz = 255 - qBlue(pixel);
    const Role* best = nullptr;
    double bestResidual = 1e9, bestAlong = 0;
    for (const Role& role : kRoles) {
        const double cx = 255 - qRed(role.colour), cy = 255 - qGreen(role.colour), cz = 255 - qBlue(role.colour);
        const double along = std::max(0.0, (px * cx + py * cy + pz * cz) / (cx * cx + cy * cy + cz * cz));
        const double residual = std::hypot(px - along * cx, py - along * cy, pz - along * cz);
        if (residual < bestResidual) {
            bestResidual = residual;
            bestAlong = along;
            best = &role;
        }
    }
    return bestAlong >= 0.5 && bestResidual < 40 ? best->letter : 0;
}

// A rendered line: the ink of every role, the baseline (pixel row just
// under the H) and the size of an em in pixels.
struct Line {
    std::map<char, Ink> ink;
    double baseline = 0;
    double em = 0;
    QString image;
    Ink of(const QString& roles) const
    {
        Ink out;
        for (QChar role : roles) {
            const auto found = ink.find(role.toLatin1());
            if (found != ink.end())
                out.add(found->second);
        }
        return out;
    }
    // Pixel rows above the baseline, in em.
    double up(int y) const { return (baseline - y) / em; }
};

// The smallest gap of white between two inks, in pixels: the distance
// between the nearest pixel centres less one pixel.
double clearance(const Ink& a, const Ink& b, int limit, QPoint* at = nullptr)
{
    if (a.empty() || b.empty())
        return limit;
    std::vector<std::vector<int>> columns(size_t(b.right - b.left + 1));
    for (QPoint p : b.pixels)
        columns[size_t(p.x() - b.left)].push_back(p.y());
    double best = limit + 1;
    for (QPoint p : a.pixels) {
        for (int x = std::max(b.left, p.x() - limit - 1); x <= std::min(b.right, p.x() + limit + 1); ++x) {
            for (int y : columns[size_t(x - b.left)]) {
                const double d = std::hypot(double(x - p.x()), double(y - p.y()));
                if (d < best && at)
                    *at = p;
                best = std::min(best, d);
            }
        }
    }
    return std::max(0.0, best - 1);
}

} // namespace

Q_DECLARE_METATYPE(Expression)

class TestExpressionsInWriter : public QObject {
    Q_OBJECT

    QList<Expression> expressions_;
    QTemporaryDir work_;
    QStringList pages_;
    std::map<int, Line> lines_;
    bool failed_ = false;

    const Line& line(int page)
    {
        auto found = lines_.find(page);
        if (found != lines_.end())
            return found->second;
        Line& line = lines_[page];
        line.image = pages_.value(page);
        const QImage image(line.image);
        if (image.isNull())
            return line;
        std::map<char, Ink> ink;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                                       ? row[x]
                                       : image.pixel(x, y);
                if (const char role = roleOf(pixel))
                    ink[role].add(QPoint(x, y));
            }
        }
        // The H is the leftmost ink of the line, after a few spaces.
        const Ink& other = ink['-'];
        if (other.empty())
            return line;
        int hRight = other.left;
        std::vector<bool> inked(size_t(image.width()), false);
        for (const auto& [role, roleInk] : ink)
            for (QPoint p : roleInk.pixels)
                inked[size_t(p.x())] = true;
        while (hRight + 1 < image.width() && inked[size_t(hRight + 1)])
            ++hRight;
        Ink h;
        Ink rest;
        for (QPoint p : other.pixels)
            (p.x() <= hRight ? h : rest).add(p);
        ink['-'] = rest;
        line.ink = std::move(ink);
        line.baseline = h.bottom + 1;
        line.em = kSizes[page % std::size(kSizes)] * double(kDpi) / 72;
        return line;
    }

    void addRows(const QString& roles)
    {
        QTest::addColumn<int>("page");
        for (int e = 0; e < expressions_.size(); ++e) {
            if (!expressions_[e].has(roles))
                continue;
            for (int s = 0; s < int(std::size(kSizes)); ++s)
                QTest::newRow(qPrintable(QStringLiteral("%1 pt %2").arg(kSizes[s]).arg(expressions_[e].caption)))
                    << int(e * std::size(kSizes) + s);
        }
    }

    using Figures = QList<std::pair<const char*, double>>;

    // Each figure of `page` against its row of kKnownFaults for the page's
    // expression and size, or against its bound where it has none. A row
    // of one of the `measured` sub-checks without a figure fails as well:
    // what it recorded is no longer there.
    void verify(int page, const QList<const char*>& measured, const Figures& figures)
    {
        const int size = kSizes[page % std::size(kSizes)];
        const QString caption = expressions_.at(page / int(std::size(kSizes))).caption;
        const auto rowOf = [&](const char* subCheck) {
            return std::find_if(std::begin(kKnownFaults), std::end(kKnownFaults), [&](const KnownFault& f) {
                return qstrcmp(f.subCheck, subCheck) == 0 && f.size == size
                       && QString::fromUtf16(f.caption) == caption;
            });
        };
        QStringList failures;
        for (const char* subCheck : measured) {
            const bool hasFigure = std::any_of(figures.begin(), figures.end(), [&](const auto& figure) {
                return qstrcmp(figure.first, subCheck) == 0;
            });
            if (!hasFigure && rowOf(subCheck) != std::end(kKnownFaults))
                failures << QStringLiteral("%1: a row of known faults for nothing measured")
                                .arg(QLatin1String(subCheck));
        }
        for (const auto& [subCheck, figure] : figures) {
            const QString measuredFigure =
                QStringLiteral("%1 %2").arg(QLatin1String(subCheck)).arg(figure, 0, 'f', 3);
            const auto known = rowOf(subCheck);
            const Bound& bound = *std::find_if(std::begin(kBounds), std::end(kBounds),
                                               [&](const Bound& b) { return qstrcmp(b.subCheck, subCheck) == 0; });
            const bool withinBound = figure >= bound.low && figure <= bound.high;
            if (known != std::end(kKnownFaults) && withinBound) {
                failures << measuredFigure
                                + QStringLiteral(" keeps its bound now: a fix; remove its row of known faults");
            } else if (known != std::end(kKnownFaults)) {
                if (std::abs(figure - known->figure) > kMargin)
                    failures << measuredFigure
                                    + QStringLiteral(" where its row of known faults has %1 ± %2: a regression or "
                                                     "a fix; update the row")
                                          .arg(known->figure, 0, 'f', 2)
                                          .arg(kMargin);
            } else if (!withinBound) {
                failures << measuredFigure + QStringLiteral(", out of %1 to %2").arg(bound.low).arg(bound.high);
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1String("; ")) + where(line(page))));
    }

    QString where(const Line& line) const { return QStringLiteral(" (page %1)").arg(line.image); }

private slots:
    void initTestCase()
    {
        QVERIFY(work_.isValid());
        expressions_ = readExpressions();
        QVERIFY(!expressions_.isEmpty());
        for (const Expression& expression : expressions_)
            for (const Piece& piece : expression.pieces)
                QVERIFY2(std::any_of(std::begin(kRoles), std::end(kRoles),
                                     [&](const Role& r) { return r.letter == piece.role; }),
                         qPrintable(expression.caption + QLatin1String(": a piece without a role")));
        // Every known fault is of an expression there, at a size it is
        // printed at, of a sub-check measured on it.
        for (const KnownFault& fault : kKnownFaults) {
            const QString row = QStringLiteral("the known fault \"%1\" of %2 at %3 pt")
                                    .arg(QLatin1String(fault.subCheck), QString::fromUtf16(fault.caption))
                                    .arg(fault.size);
            const auto expression =
                std::find_if(expressions_.begin(), expressions_.end(),
                             [&](const Expression& e) { return e.caption == QString::fromUtf16(fault.caption); });
            const auto bound = std::find_if(std::begin(kBounds), std::end(kBounds), [&](const Bound& b) {
                return qstrcmp(b.subCheck, fault.subCheck) == 0;
            });
            QVERIFY2(expression != expressions_.end(), qPrintable(row + QLatin1String(": no such expression")));
            QVERIFY2(bound != std::end(kBounds) && expression->has(QLatin1String(bound->roles)),
                     qPrintable(row + QLatin1String(": no such sub-check of that expression")));
            QVERIFY2(std::find(std::begin(kSizes), std::end(kSizes), fault.size) != std::end(kSizes),
                     qPrintable(row + QLatin1String(": not a size printed")));
        }
        QFile document(work_.filePath(QStringLiteral("expressions.fodt")));
        QVERIFY(document.open(QIODevice::WriteOnly));
        document.write(measuringDocument(expressions_).toUtf8());
        document.close();

        QProcess render;
        render.setProcessChannelMode(QProcess::MergedChannels);
        render.start(QStringLiteral(GLYPHBOARD_RENDER_PROOF),
                     {document.fileName(), QStringLiteral(GLYPHBOARD_FONTS_DIR),
                      QStringLiteral(GLYPHBOARD_FONT_ALIAS), work_.filePath(QStringLiteral("pages")),
                      QString::number(kDpi)});
        QVERIFY(render.waitForFinished(600000));
        QVERIFY2(render.exitCode() == 0, render.readAll().constData());
        const QDir pages(work_.filePath(QStringLiteral("pages")));
        for (const QString& name : pages.entryList({QStringLiteral("expressions-*.png")}, QDir::Files, QDir::Name))
            pages_ << pages.filePath(name);
        QCOMPARE(pages_.size(), expressions_.size() * int(std::size(kSizes)));
    }

    // The bar stops within a quarter em past the radicand: the radical's
    // ink reaches left of the radicand's by 0 to 0.25 em.
    void radicalBarsFitTheirRadicand_data() { addRows(QStringLiteral("R")); }
    void radicalBarsFitTheirRadicand()
    {
        QFETCH(int, page);
        const Line& l = line(page);
        QVERIFY2(l.em > 0, qPrintable(where(l)));
        const Ink radical = l.of(QStringLiteral("R"));
        Ink radicand = l.of(QStringLiteral("rN"));
        for (QPoint p : l.of(QStringLiteral("D")).pixels)
            if (l.up(p.y()) < kFractionBarBottom)
                radicand.add(p);
        QVERIFY2(!radical.empty() && !radicand.empty(), qPrintable(where(l)));
        verify(page, {"bar overhang"}, {{"bar overhang", (radicand.left - radical.left) / l.em}});
    }

    // White between the radicand and the radical, and between a numerator
    // and its fraction bar: at least 0.06 em.
    void inkKeepsClear_data() { addRows(QStringLiteral("RnN")); }
    void inkKeepsClear()
    {
        QFETCH(int, page);
        const Line& l = line(page);
        const int limit = int(std::ceil(0.1 * l.em));
        Ink radicand = l.of(QStringLiteral("rN")), bars = l.of(QStringLiteral("d")), numerators;
        for (QPoint p : l.of(QStringLiteral("D")).pixels)
            (l.up(p.y()) < kFractionBarBottom ? radicand : bars).add(p);
        // A numerator wider than its column draws the rest of the bar under
        // itself, in its own colour.
        for (QPoint p : l.of(QStringLiteral("nN")).pixels)
            (l.up(p.y()) < kFractionBarTop ? bars : numerators).add(p);
        Figures figures;
        const auto gap = [&](const char* subCheck, const Ink& a, const Ink& b) {
            if (!a.empty() && !b.empty())
                figures.append({subCheck, clearance(a, b, limit) / l.em});
        };
        gap("radicand clearance", radicand, l.of(QStringLiteral("R")));
        gap("numerator clearance", numerators, bars);
        verify(page, {"radicand clearance", "numerator clearance"}, figures);
    }

    // A root's index: 0.5 to 0.7 of the radicand's height, its foot above
    // the baseline, and beside the radical sign, within 0.15 em of its ink,
    // where a mirrored radical's index belongs.
    void rootIndexSitsBesideTheSign_data() { addRows(QStringLiteral("i")); }
    void rootIndexSitsBesideTheSign()
    {
        QFETCH(int, page);
        const Line& l = line(page);
        const Ink index = l.of(QStringLiteral("i")), radicand = l.of(QStringLiteral("r")),
                  radical = l.of(QStringLiteral("R"));
        QVERIFY2(!index.empty() && !radicand.empty() && !radical.empty(), qPrintable(where(l)));
        verify(page, {"index height", "index foot", "index gap"},
               {{"index height", double(index.height()) / radicand.height()},
                {"index foot", l.up(index.bottom + 1)},
                {"index gap", (index.left - radical.right - 1) / l.em}});
    }

    // The limit's subscript (its variable, arrow and value) as one group
    // under نها: within 0.2 em of نها's span, below the limit's bar.
    void limitSubscriptStaysUnderTheLimit_data() { addRows(QStringLiteral("L")); }
    void limitSubscriptStaysUnderTheLimit()
    {
        QFETCH(int, page);
        const Line& l = line(page);
        Ink word, subscript;
        for (QPoint p : l.of(QStringLiteral("Lu")).pixels) {
            if (l.up(p.y()) > kLimitBand)
                word.add(p);
            else if (l.up(p.y()) < -kLimitBand)
                subscript.add(p);
        }
        QVERIFY2(!word.empty() && !subscript.empty(), qPrintable(where(l)));
        verify(page, {"subscript left", "subscript right", "subscript top"},
               {{"subscript left", (word.left - subscript.left) / l.em},
                {"subscript right", (subscript.right - word.right) / l.em},
                {"subscript top", l.up(subscript.top)}});
    }

    // Keeps the pages of a failed run for a look.
    void cleanup() { failed_ = failed_ || QTest::currentTestFailed(); }
    void cleanupTestCase()
    {
        if (failed_ || qEnvironmentVariableIsSet("GLYPHBOARD_KEEP_PAGES")) {
            work_.setAutoRemove(false);
            qInfo("pages kept in %s", qPrintable(work_.path()));
        }
    }
};

QTEST_MAIN(TestExpressionsInWriter)
#include "test_expressions_in_writer.moc"
