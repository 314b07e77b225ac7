#!/usr/bin/python3
"""Turns the guide's recipes into the C++ table behind ReadyExpressions.

Usage: generate_expressions.py <expression-keywords.tsv> <output.inc>

The recipes are the composed expressions of fonts/proof/expressions.tsv, read
by docs/guide/recipes.py as the guide reads them, and the editing strip's
ready-made expressions. The output lists each recipe's pieces as the
teacher clicks them: a palette cell (panel and index), a strip cell (its
index in kStripCells) or a text typed in the text font. The program
takes each cell's text and font from the catalogue and the strip table
themselves, so what an expression types is what its clicks type.

Every recipe must have a row of keywords and every row of keywords a
recipe; a flaw (a malformed keyword, a recipe without keywords, keywords
without a recipe, a piece naming an unknown panel or cell) stops the build
with its message and writes nothing. Standard library only.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "docs", "guide"))
from catalogue_reader import CELLS, KEYWORD, PANELS  # noqa: E402
from recipes import STRIP_EXPRESSIONS, RecipeError, read_expressions  # noqa: E402


class KeywordError(Exception):
    pass


def read_keywords(path):
    """{recipe: keywords} in file order."""
    keywords = {}
    with open(path, encoding="utf-8", newline="") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            where = f"{path}:{number}"
            fields = line.split("\t")
            if len(fields) != 2:
                raise KeywordError(f"{where}: expected 2 tab-separated columns, found {len(fields)}")
            recipe, words = fields
            if not words or not all(KEYWORD.fullmatch(word) for word in words.split(" ")):
                raise KeywordError(f"{where}: keywords {words!r} are not lower-case Latin words one space apart")
            if recipe in keywords:
                raise KeywordError(f"{where}: {recipe!r} appears twice")
            keywords[recipe] = words
    return keywords


def cxx_units(text):
    """A typed text as UTF-16 code units, exactly as the table lists it."""
    return 'u"' + "".join(f"\\x{ord(unit):04X}" for unit in text) + '"'


def cxx_text(text):
    """A name or keywords as a readable literal."""
    return 'u"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def cxx_piece(step):
    if step[0] == "text":
        return f"{{ReadyPiece::Text, PanelAlgebra, 0, {cxx_units(step[1])}}}"
    if step[0] == "strip":
        return f"{{ReadyPiece::Strip, PanelAlgebra, {step[1]}, u\"\"}}"
    _, panel, index = step
    if panel not in PANELS or not 0 <= index < CELLS:
        raise RecipeError(f"no palette cell {panel} {index}")
    return f"{{ReadyPiece::Cell, Panel{panel}, {index}, u\"\"}}"


def write(recipes, path):
    lines = ["// Generated from the guide's recipes by generate_expressions.py; do not edit.", ""]
    rows = []
    for number, (caption, steps, words) in enumerate(recipes):
        pieces = ", ".join(cxx_piece(step) for step in steps)
        lines.append(f"inline constexpr ReadyPiece kRecipe{number}[] = {{{pieces}}};")
        # A strip recipe's name is made from the strip cell's face.
        name = "u\"\"" if steps[0][0] == "strip" and len(steps) == 1 else cxx_text(caption)
        rows.append(f"    {{{name}, {cxx_text(words)}, kRecipe{number}}},")
    lines += ["", "inline constexpr ReadyRecipe kReadyRecipes[] = {"] + rows + ["};"]
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        keywords = read_keywords(sys.argv[1])
        recipes = []
        for caption, steps in read_expressions():
            if caption not in keywords:
                raise KeywordError(f"{sys.argv[1]}: the recipe {caption!r} has no keywords")
            recipes.append((caption, steps, keywords.pop(caption)))
        for index in STRIP_EXPRESSIONS:
            key = f"strip {index}"
            if key not in keywords:
                raise KeywordError(f"{sys.argv[1]}: the strip's expression {index} has no keywords")
            recipes.append((key, [("strip", index)], keywords.pop(key)))
        if keywords:
            raise KeywordError(f"{sys.argv[1]}: keywords for no recipe: {', '.join(keywords)}")
        write(recipes, sys.argv[2])
    except (KeywordError, RecipeError) as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
