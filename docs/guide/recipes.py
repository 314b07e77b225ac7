"""The guide's recipes: the composed expressions of fonts/proof/expressions.tsv
(the proof sheet's source too) and the editing strip's two ready-made
expressions, read from palette/strip-cells.tsv.

A recipe is (caption, steps); a step is ("cell", panel, index),
("strip", index) or ("text", typed text).
"""

import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
EXPRESSIONS = os.path.join(ROOT, "fonts", "proof", "expressions.tsv")
sys.path.insert(0, os.path.join(ROOT, "palette"))
import design_tables  # noqa: E402

# The strip cells that type ready-made expressions.
STRIP_EXPRESSIONS = (4, 5)


class RecipeError(Exception):
    pass


def _step(piece, where):
    if piece.startswith("text:"):
        return ("text", piece[5:])
    panel, _, index = piece.partition(" ")
    if not index.isdigit():
        raise RecipeError(f"{where}: piece {piece!r} is neither a cell nor text:")
    return ("cell", panel, int(index))


def read_expressions(path=EXPRESSIONS):
    recipes = []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            if line.startswith("#") or not line.strip():
                continue
            caption, _bars, *pieces = line.rstrip("\n").split("\t")
            if not pieces:
                raise RecipeError(f"{path}:{number}: no pieces")
            recipes.append((caption, [_step(piece, f"{path}:{number}") for piece in pieces]))
    return recipes


def read_strip(path=design_tables.STRIP_TABLE):
    """{index: (face, font, text)} of the strip cells that type expressions."""
    try:
        cells = design_tables.read_strip(path)
    except design_tables.TableError as error:
        raise RecipeError(str(error)) from None
    strip = {}
    for index in STRIP_EXPRESSIONS:
        if index >= len(cells):
            raise RecipeError(f"{path}: strip cell {index} not found")
        strip[index] = (cells[index].face, cells[index].font, cells[index].text)
    return strip


def all_recipes():
    """Every recipe in the order the guide shows them: the strip last."""
    recipes = read_expressions()
    for index, (face, _font, _text) in read_strip().items():
        recipes.append((f"من الشريط: {face}", [("strip", index)]))
    return recipes
