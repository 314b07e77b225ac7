"""The guide's recipes: the composed expressions of fonts/proof/expressions.tsv
(the proof sheet's source too) and the editing strip's two ready-made
expressions, read from palette/core/StripCells.h.

A recipe is (caption, steps); a step is ("cell", panel, index),
("strip", index) or ("text", typed text).
"""

import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
EXPRESSIONS = os.path.join(ROOT, "fonts", "proof", "expressions.tsv")
STRIP_CELLS = os.path.join(ROOT, "palette", "core", "StripCells.h")

# A strip row of StripCells.h: {"Label2_4", "Shape2_4", ...geometry...,
# then its behaviour {u"Font", u"\x007B...", deleteFirst, beepFirst, u"Face"}.
STRIP_ROW = re.compile(r'\{"Label2_(\d+)",[^\n]*\n\s*\{u"([^"]*)",\s*u"((?:\\x[0-9A-Fa-f]{4})*)",'
                       r'\s*\w+,\s*\w+,\s*u"([^"]*)"\}')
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


def read_strip(path=STRIP_CELLS):
    """{index: (face, font, text)} of the strip cells that type expressions."""
    with open(path, encoding="utf-8") as source:
        rows = {int(m.group(1)): m for m in STRIP_ROW.finditer(source.read())}
    strip = {}
    for index in STRIP_EXPRESSIONS:
        if index not in rows:
            raise RecipeError(f"{path}: strip cell {index} not found")
        row = rows[index]
        text = "".join(chr(int(unit, 16)) for unit in re.findall(r"\\x([0-9A-Fa-f]{4})", row.group(3)))
        strip[index] = (row.group(4), row.group(2), text)
    return strip


def all_recipes():
    """Every recipe in the order the guide shows them: the strip last."""
    recipes = read_expressions()
    for index, (face, _font, _text) in read_strip().items():
        recipes.append((f"من الشريط: {face}", [("strip", index)]))
    return recipes
