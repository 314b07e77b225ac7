#include "ReadyExpressions.h"

#include "MathFonts.h"
#include "Panels.h"
#include "StripCells.h"
#include "SymbolCatalogue.h"
#include "TextFont.h"

#include <span>
#include <string_view>

namespace palette {
namespace {

// One click of a recipe: a palette cell, a strip cell (its row in
// kStripCells) or text typed in the text font, on the line or raised.
struct ReadyPiece {
    enum Kind { Cell, Strip, Text, Raised } kind;
    Panel panel;
    int index;
    std::u16string_view text;
};

// A recipe as the guide lists it: its name, keywords and clicks.
struct ReadyRecipe {
    std::u16string_view name;
    std::u16string_view keywords;
    std::span<const ReadyPiece> pieces;
};

#include "CatalogueTables.inc"
#include "ExpressionTables.inc"

using glyphboard::kTextFontFamily;

constexpr bool IsKnownFont(std::u16string_view font)
{
    return glyphboard::IsMathFontFamily(font) || font == kTextFontFamily;
}

// What a piece's click or typing does: delete the character before the
// insertion point first, or not, then type its text in its font, on the
// line or raised.
struct PieceText {
    std::u16string_view text;
    std::u16string_view font;
    bool deleteFirst = false;
    bool raised = false;
};

constexpr PieceText TextOf(const ReadyPiece& piece)
{
    switch (piece.kind) {
    case ReadyPiece::Cell: {
        const CatalogueEntry& entry = kCatalogueTables[piece.panel][piece.index];
        return {entry.text, entry.font, entry.deleteFirst};
    }
    case ReadyPiece::Strip: {
        const StripCell& cell = kStripCells[piece.index].behaviour;
        return {cell.text, cell.font, cell.deleteFirst};
    }
    case ReadyPiece::Text: return {piece.text, kTextFontFamily};
    case ReadyPiece::Raised: return {piece.text, kTextFontFamily, false, true};
    }
    return {};
}

// Every piece names a cell that exists and types something, in one of the
// three fonts, and one that deletes first has something before it to
// delete; every recipe has a name and keywords.
constexpr bool RecipesAreWellFormed()
{
    for (const ReadyRecipe& recipe : kReadyRecipes) {
        if (recipe.name.empty() || recipe.keywords.empty() || recipe.pieces.empty())
            return false;
        std::size_t typedUnits = 0;
        for (const ReadyPiece& piece : recipe.pieces) {
            if (piece.kind == ReadyPiece::Cell
                && (piece.panel < 0 || piece.panel >= kPanelCount || piece.index < 0 || piece.index >= kCellCount))
                return false;
            if (piece.kind == ReadyPiece::Strip && (piece.index < 0 || piece.index >= kStripCellCount))
                return false;
            const PieceText typed = TextOf(piece);
            if (typed.text.empty() || !IsKnownFont(typed.font) || (typed.deleteFirst && typedUnits == 0))
                return false;
            typedUnits += typed.text.size() - (typed.deleteFirst ? 1 : 0);
        }
    }
    return true;
}
static_assert(RecipesAreWellFormed());

Expression Build(const ReadyRecipe& recipe)
{
    Expression expression{std::u16string(recipe.name), std::u16string(recipe.keywords), {}};
    for (const ReadyPiece& piece : recipe.pieces) {
        const PieceText typed = TextOf(piece);
        // The click deletes the character its recipe typed last.
        if (typed.deleteFirst) {
            expression.runs.back().text.pop_back();
            if (expression.runs.back().text.empty())
                expression.runs.pop_back();
        }
        if (!expression.runs.empty() && expression.runs.back().font == typed.font
            && expression.runs.back().raised == typed.raised)
            expression.runs.back().text += typed.text;
        else
            expression.runs.push_back({std::u16string(typed.text), std::u16string(typed.font), typed.raised});
    }
    return expression;
}

} // namespace

const std::vector<Expression>& ReadyExpressions()
{
    static const std::vector<Expression> expressions = [] {
        std::vector<Expression> built;
        for (const ReadyRecipe& recipe : kReadyRecipes)
            built.push_back(Build(recipe));
        return built;
    }();
    return expressions;
}

} // namespace palette
