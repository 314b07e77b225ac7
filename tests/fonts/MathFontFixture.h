// Shared helpers of the font tests: the catalogue as the build reads it, and
// HarfBuzz fonts loaded from the build folder, shaped the way a word
// processor shapes a right-to-left Arabic run.
#pragma once

#include <hb-ot.h>
#include <hb.h>

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <map>
#include <memory>
#include <string>

struct CatalogueRow {
    QString panel;
    int index = 0;
    QString text;
    QString font;
    bool deleteFirst = false;
    QString cell() const { return panel + QLatin1Char('.') + QString::number(index); }
};

// The tab-separated columns of each line of a table file, less comment and
// blank lines; no lines when the file cannot be read.
inline QList<QStringList> readTableRows(const QString& path)
{
    QList<QStringList> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.startsWith(QLatin1Char('#')) && !line.trimmed().isEmpty())
            rows.append(line.split(QLatin1Char('\t')));
    }
    return rows;
}

inline QList<CatalogueRow> readCatalogue(const QString& path)
{
    QList<CatalogueRow> rows;
    for (const QStringList& f : readTableRows(path)) {
        CatalogueRow row{f.value(0), f.value(1).toInt(), {}, f.value(3), f.value(5) == QLatin1String("yes")};
        for (const QString& cp : f.value(2).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            row.text.append(QChar(char16_t(cp.mid(2).toUInt(nullptr, 16))));
        rows.append(row);
    }
    return rows;
}

// One piece of a ready expression as it is typed: its text and font, and
// whether it is raised.
struct ReadyPiece {
    QString text;
    QString font;
    bool raised = false;
};

// A ready expression of palette/ready-expressions.tsv: its name, its
// measures column as written, and its pieces in typing order.
struct ReadyExpression {
    QString name;
    QString measures;
    QList<ReadyPiece> pieces;
};

// The ready expressions of the table at `path` made of palette cells and
// typed text, in file order, each piece with the text and font its cell
// types (`textFont` for typed text). A cell that deletes first takes the
// last character of the pieces before it, as its click does; a piece left
// with no text keeps its place. A strip cell typed alone is one cell, whose
// text the shaping test draws; it is left out here.
inline QList<ReadyExpression> readReadyExpressions(const QString& path, const QString& textFont)
{
    std::map<QString, CatalogueRow> cells;
    for (const CatalogueRow& row : readCatalogue(QStringLiteral(GLYPHBOARD_CATALOGUE)))
        cells[row.panel + QLatin1Char(' ') + QString::number(row.index)] = row;
    QList<ReadyExpression> expressions;
    for (const QStringList& columns : readTableRows(path)) {
        ReadyExpression expression{columns.value(0), columns.value(2), {}};
        bool cellsAndText = true;
        for (const QString& piece : columns.mid(3)) {
            const auto cell = cells.find(piece);
            if (cell != cells.end() && cell->second.deleteFirst) {
                for (auto before = expression.pieces.rbegin(); before != expression.pieces.rend(); ++before) {
                    if (!before->text.isEmpty()) {
                        before->text.chop(1);
                        break;
                    }
                }
            }
            if (piece.startsWith(QLatin1String("text:")))
                expression.pieces.append({piece.mid(5), textFont});
            else if (piece.startsWith(QLatin1String("raised:")))
                expression.pieces.append({piece.mid(7), textFont, true});
            else if (cell != cells.end())
                expression.pieces.append({cell->second.text, cell->second.font});
            else
                cellsAndText = false;
        }
        if (cellsAndText)
            expressions.append(expression);
    }
    return expressions;
}

// The file each math family is shipped in, as fonts/math-fonts.tsv names it.
inline const std::map<QString, QString>& mathFontFiles()
{
    static const std::map<QString, QString> files = [] {
        std::map<QString, QString> read;
        for (const QStringList& row : readTableRows(QStringLiteral(GLYPHBOARD_MATH_FONTS)))
            read[row.value(0)] = row.value(1);
        return read;
    }();
    return files;
}

struct ShapedGlyph {
    QString name;
    int advance = 0;
    bool hasInk = false;
};

class ShapingFont {
public:
    explicit ShapingFont(const QString& path)
    {
        const QByteArray file = QFile::encodeName(path);
        std::unique_ptr<hb_blob_t, decltype(&hb_blob_destroy)> blob(
            hb_blob_create_from_file_or_fail(file.constData()), hb_blob_destroy);
        if (!blob)
            return;
        face_ = hb_face_create(blob.get(), 0);
        font_ = hb_font_create(face_);
    }
    ~ShapingFont()
    {
        hb_font_destroy(font_);
        hb_face_destroy(face_);
    }
    ShapingFont(const ShapingFont&) = delete;
    ShapingFont& operator=(const ShapingFont&) = delete;

    bool isValid() const { return font_ && hb_face_get_glyph_count(face_) > 1; }
    hb_face_t* face() const { return face_; }
    hb_font_t* font() const { return font_; }

    QString glyphName(hb_codepoint_t glyph) const
    {
        char name[64] = {};
        hb_font_get_glyph_name(font_, glyph, name, sizeof name);
        return QString::fromLatin1(name);
    }

    // Glyphs in logical order, as typed into a right-to-left run. Runs of
    // spaces, punctuation and marks alone may reach the shaper with no
    // script of their own (Common), as word processors itemise them.
    QList<ShapedGlyph> shape(const QString& text, hb_script_t script = HB_SCRIPT_ARABIC) const
    {
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()), 0,
                            int(text.size()));
        hb_buffer_set_direction(buffer, HB_DIRECTION_RTL);
        hb_buffer_set_script(buffer, script);
        hb_buffer_set_language(buffer, hb_language_from_string("ar", -1));
        hb_shape(font_, buffer, nullptr, 0);
        hb_buffer_reverse(buffer); // visual right-to-left back to typing order
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        QList<ShapedGlyph> glyphs;
        for (unsigned i = 0; i < count; ++i) {
            hb_glyph_extents_t extents{};
            const bool ink = hb_font_get_glyph_extents(font_, info[i].codepoint, &extents) && extents.width != 0
                             && extents.height != 0;
            glyphs.append({glyphName(info[i].codepoint), pos[i].x_advance, ink});
        }
        hb_buffer_destroy(buffer);
        return glyphs;
    }

private:
    hb_face_t* face_ = nullptr;
    hb_font_t* font_ = nullptr;
};
