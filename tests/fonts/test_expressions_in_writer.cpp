// Types every composed expression of the proof sheet into a Writer document
// the way a teacher clicks it, at 30, 16 and 12 pt, one page each, has
// LibreOffice print it to PDF with this build's fonts and rasterises the
// pages at 300 dpi. Every piece is typed in the colour of its role (radical,
// radicand, numerator, denominator, index, limit, the limit's value), so
// that the ink of each can be told apart, and the expression is measured as
// a teacher would look at the print:
//   - a radical's bar ends 0 to 0.25 em beyond its radicand's far edge;
//   - the radicand's ink (hamza, madda, dots, digits) keeps 0.06 em of white
//     from the radical, sign and bar alike; a numerator as much from its
//     fraction bar;
//   - a root's index is 0.5 to 0.7 of its radicand's height, raised into the
//     radical's notch;
//   - a limit's subscript stays one group under its نها.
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
            expression.pieces.append(
                {ready.pieces[i].text, ready.pieces[i].font, i < roles.size() ? roles.at(i).toLatin1() : '?'});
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

QString styleName(const QString& font, int size, char role)
{
    QString name = QStringLiteral("T%1_%2_").arg(size).arg(int(role));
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
    const auto span = [&](const QString& text, const QString& font, int size, char role) {
        fonts.insert(font);
        const QString name = styleName(font, size, role);
        const QRgb colour = colourOf(role);
        styles[name] =
            QStringLiteral("<style:style style:name=\"%1\" style:family=\"text\"><style:text-properties "
                           "fo:color=\"%2\" style:font-name=\"%3\" fo:font-size=\"%4pt\" "
                           "style:font-name-asian=\"%3\" style:font-size-asian=\"%4pt\" "
                           "style:font-name-complex=\"%3\" style:font-size-complex=\"%4pt\"/></style:style>")
                .arg(name, QColor(colour).name(), font)
                .arg(size);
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
                for (; i < typed.size() && typed[i].font == piece.font
                       && colourOf(typed[i].role) == colourOf(piece.role);
                     ++i)
                    text += typed[i].text;
                body += span(text, piece.font, size, piece.role);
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

// What the fonts still get wrong, measured on today's print: each row a
// check, an expression and the sizes at which it fails. A row the fonts
// come to pass fails the test as unexpectedly passing, so that it leaves
// this table with the fix.
struct KnownFault {
    const char* check;
    const char16_t* caption;
    const char* sizes;
};
// clang-format off
constexpr KnownFault kKnownFaults[] = {
    {"radicalBarsFitTheirRadicand", u"جذر تربيعي: √(س + ١)", "30 16 12"},
    {"radicalBarsFitTheirRadicand", u"جذر كبير: √(ص − ٤)", "30 16 12"},
    {"radicalBarsFitTheirRadicand", u"جذر صغير: √(أ × 9)", "30 16 12"},
    {"radicalBarsFitTheirRadicand", u"جذر صغير: √٤", "30 16 12"},
    {"radicalBarsFitTheirRadicand", u"جذر تربيعي: √(أ + ٩)", "30 16 12"},
    {"radicalBarsFitTheirRadicand", u"جذر تربيعي: √(إ − 7)", "30 16 12"},
    {"radicalBarsFitTheirRadicand", u"جذر كبير: √(آ × ٨)", "30 16 12"},
    {"radicalBarsFitTheirRadicand", u"جذر كبير: √(لأ + 5)", "30 16 12"},
    {"radicalBarsFitTheirRadicand", u"جذر فوق قوسين: √(ب)", "30 16 12"},
    {"radicalBarsFitTheirRadicand", u"جذر في البسط: √(س + ب) على ع", "30 16 12"},
    {"radicalBarsFitTheirRadicand", u"جذر في البسط: √أ على ب", "30 16 12"},
    // A denominator under the denominator radical takes an alternate that
    // keeps clear of the radical's bar when sign, numerator and denominator
    // are one run, as typing in one font leaves them; typed here in three
    // colours, they are three runs, and the alternate never comes.
    {"inkKeepsClear", u"جذر في المقام: ع على √س", "30 16 12"},
    {"rootIndexSitsInTheNotch", u"جذر تكعيبي: ∛س", "30 16 12"},
};
// clang-format on

bool IsKnownFault(const char* check, const QString& tag)
{
    for (const KnownFault& fault : kKnownFaults) {
        if (qstrcmp(fault.check, check) != 0)
            continue;
        for (const QString& size : QString::fromLatin1(fault.sizes).split(QLatin1Char(' ')))
            if (tag == size + QLatin1String(" pt ") + QString::fromUtf16(fault.caption))
                return true;
    }
    return false;
}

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

    static void expectKnownFault()
    {
        if (IsKnownFault(QTest::currentTestFunction(), QString::fromUtf8(QTest::currentDataTag())))
            QEXPECT_FAIL("", "a fault the fonts still have", Continue);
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
        const double beyond = (radicand.left - radical.left) / l.em;
        expectKnownFault();
        QVERIFY2(
            beyond >= 0 && beyond <= 0.25,
            qPrintable(QStringLiteral("the bar ends %1 em beyond the radicand").arg(beyond, 0, 'f', 3) + where(l)));
    }

    // White between the radicand and the radical, and between a numerator
    // and its fraction bar: at least 0.06 em.
    void inkKeepsClear_data() { addRows(QStringLiteral("RnN")); }
    void inkKeepsClear()
    {
        QFETCH(int, page);
        const Line& l = line(page);
        const int limit = int(std::ceil(0.1 * l.em));
        QStringList failures;
        Ink radicand = l.of(QStringLiteral("rN")), bars = l.of(QStringLiteral("d")), numerators;
        for (QPoint p : l.of(QStringLiteral("D")).pixels)
            (l.up(p.y()) < kFractionBarBottom ? radicand : bars).add(p);
        // A numerator wider than its column draws the rest of the bar under
        // itself, in its own colour.
        for (QPoint p : l.of(QStringLiteral("nN")).pixels)
            (l.up(p.y()) < kFractionBarTop ? bars : numerators).add(p);
        const auto check = [&](const char* what, const Ink& a, const Ink& b) {
            if (a.empty() || b.empty())
                return;
            QPoint at;
            const double gap = clearance(a, b, limit, &at) / l.em;
            if (gap < 0.06)
                failures << QStringLiteral("%1: %2 em at %3 em left of its right edge, %4 em up")
                                .arg(QLatin1String(what))
                                .arg(gap, 0, 'f', 3)
                                .arg((a.right - at.x()) / l.em, 0, 'f', 2)
                                .arg(l.up(at.y()), 0, 'f', 2);
        };
        check("radicand to radical", radicand, l.of(QStringLiteral("R")));
        check("numerator to fraction bar", numerators, bars);
        expectKnownFault();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1String("; ")) + where(l)));
    }

    // A root's index: 0.5 to 0.7 of the radicand's height, its foot above the
    // baseline, and over the radical sign's ink, in the notch, not beside it.
    void rootIndexSitsInTheNotch_data() { addRows(QStringLiteral("i")); }
    void rootIndexSitsInTheNotch()
    {
        QFETCH(int, page);
        const Line& l = line(page);
        const Ink index = l.of(QStringLiteral("i")), radicand = l.of(QStringLiteral("r")),
                  radical = l.of(QStringLiteral("R"));
        QVERIFY2(!index.empty() && !radicand.empty() && !radical.empty(), qPrintable(where(l)));
        QStringList failures;
        const double ratio = double(index.height()) / radicand.height();
        if (ratio < 0.5 || ratio > 0.7)
            failures << QStringLiteral("index %1 of the radicand's height").arg(ratio, 0, 'f', 2);
        const double foot = l.up(index.bottom + 1);
        if (foot < 0.1)
            failures << QStringLiteral("its foot %1 em above the baseline").arg(foot, 0, 'f', 3);
        if (index.left > radical.right)
            failures << QStringLiteral("%1 em beside the sign").arg((index.left - radical.right) / l.em, 0, 'f', 3);
        expectKnownFault();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1String("; ")) + where(l)));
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
        QStringList failures;
        const double leftOut = (word.left - subscript.left) / l.em,
                     rightOut = (subscript.right - word.right) / l.em;
        if (leftOut > 0.2)
            failures << QStringLiteral("the subscript runs %1 em left of نها").arg(leftOut, 0, 'f', 3);
        if (rightOut > 0.2)
            failures << QStringLiteral("the subscript runs %1 em right of نها").arg(rightOut, 0, 'f', 3);
        if (l.up(subscript.top) > -kLimitBand)
            failures << QStringLiteral("the subscript reaches %1 em above the baseline").arg(l.up(subscript.top));
        expectKnownFault();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1String("; ")) + where(l)));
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
