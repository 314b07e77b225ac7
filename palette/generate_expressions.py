#!/usr/bin/python3
"""Turns the ready expressions into the C++ table behind ReadyExpressions.

Usage: generate_expressions.py <ready-expressions.tsv> <output.inc>

ready_expressions.py reads and checks the table. The output lists each
expression's name, keywords and pieces as the teacher clicks and types
them: a palette cell (panel and index), a strip cell (its index in
kStripCells), or a text typed in the text font, on the line or raised. The
program takes each
cell's text and font from the catalogue and the strip table themselves, so
that what an expression types is what its clicks type.

A flaw of the table stops the build with its message and writes nothing.
Standard library only.
"""

import sys

from ready_expressions import ReadyExpressionError, read_ready_expressions


def cxx_units(text):
    """A typed text as UTF-16 code units, exactly as the table lists it."""
    return 'u"' + "".join(f"\\x{ord(unit):04X}" for unit in text) + '"'


def cxx_text(text):
    """A name or keywords as a readable literal."""
    return 'u"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def cxx_piece(step):
    if step.kind in ("text", "raised"):
        kind = "Text" if step.kind == "text" else "Raised"
        return f"{{ReadyPiece::{kind}, PanelAlgebra, 0, {cxx_units(step.text)}}}"
    if step.kind == "strip":
        return f"{{ReadyPiece::Strip, PanelAlgebra, {step.index}, u\"\"}}"
    return f"{{ReadyPiece::Cell, Panel{step.panel}, {step.index}, u\"\"}}"


def write(expressions, path):
    lines = ["// Generated from palette/ready-expressions.tsv by generate_expressions.py; do not edit.", ""]
    rows = []
    for number, expression in enumerate(expressions):
        pieces = ", ".join(cxx_piece(step) for step in expression.steps)
        lines.append(f"inline constexpr ReadyPiece kRecipe{number}[] = {{{pieces}}};")
        rows.append(f"    {{{cxx_text(expression.name)}, {cxx_text(' '.join(expression.keywords))}, "
                    f"kRecipe{number}}},")
    lines += ["", "inline constexpr ReadyRecipe kReadyRecipes[] = {"] + rows + ["};"]
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        expressions = read_ready_expressions(sys.argv[1])
    except ReadyExpressionError as error:
        sys.exit(str(error))
    write(expressions, sys.argv[2])


if __name__ == "__main__":
    main()
