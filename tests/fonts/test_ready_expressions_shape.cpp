// Every math-font run of the ready expressions shapes in its font: no
// character falls to the missing glyph. A run made of cells' texts shapes
// into the glyphs of those cells, or their contextual alternates.
#include "MathFontFixture.h"
#include "ReadyExpressions.h"

#include <QSet>
#include <QTest>

class TestReadyExpressionsShape : public QObject {
    Q_OBJECT

    std::map<QString, std::unique_ptr<ShapingFont>> fonts_;
    // The glyph names of the cells typed in each math font.
    std::map<QString, QSet<QString>> cellGlyphs_;

private slots:
    void initTestCase()
    {
        for (const auto& [family, file] : mathFontFiles()) {
            auto font = std::make_unique<ShapingFont>(QStringLiteral(GLYPHBOARD_FONTS_DIR "/") + file);
            QVERIFY2(font->isValid(), qPrintable(file));
            fonts_[family] = std::move(font);
        }
        for (const CatalogueRow& row : readCatalogue(QStringLiteral(GLYPHBOARD_CATALOGUE)))
            cellGlyphs_[row.font].insert(row.cell());
    }

    void everyMathRunShapesInItsFont_data()
    {
        QTest::addColumn<QString>("font");
        QTest::addColumn<QString>("text");
        int runs = 0;
        for (const palette::Expression& expression : palette::ReadyExpressions()) {
            for (const doclink::TextRun& run : expression.runs) {
                const QString font = QString::fromStdU16String(run.font);
                if (!mathFontFiles().count(font))
                    continue;
                QTest::newRow(qPrintable(QString::fromStdU16String(expression.name) + QLatin1Char('/')
                                         + QString::number(++runs)))
                    << font << QString::fromStdU16String(run.text);
            }
        }
    }

    void everyMathRunShapesInItsFont()
    {
        QFETCH(QString, font);
        QFETCH(QString, text);
        const QList<ShapedGlyph> glyphs = fonts_.at(font)->shape(text);
        QVERIFY(!glyphs.isEmpty());
        for (const ShapedGlyph& glyph : glyphs)
            QVERIFY2(glyph.name != QLatin1String(".notdef") && !glyph.name.isEmpty(), qPrintable(text));
        // The strip's ready-made texts are not cells; every other run is.
        if (QTest::currentDataTag()
            && QString::fromUtf8(QTest::currentDataTag()).startsWith(QStringLiteral("من الشريط")))
            return;
        // A cell may be drawn by a contextual alternate of its glyph
        // ("Letters.16.low" under a denominator's radical).
        const QSet<QString>& cells = cellGlyphs_[font];
        for (const ShapedGlyph& glyph : glyphs) {
            const QString base = glyph.name.left(glyph.name.lastIndexOf(QLatin1Char('.')));
            QVERIFY2(cells.contains(glyph.name) || cells.contains(base), qPrintable(glyph.name));
        }
    }
};

QTEST_GUILESS_MAIN(TestReadyExpressionsShape)
#include "test_ready_expressions_shape.moc"
