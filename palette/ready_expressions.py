"""Reads palette/ready-expressions.tsv, the ready expressions, and checks it
while reading.

A ready expression is a formula the finder types whole and a recipe of the
teacher's guide: its name, its Latin keywords, how the font tests measure
it, and its steps, the clicks and typing that make it. Every program that
needs them reads them here: the palette's table (generate_expressions.py),
the guide (docs/guide/), the proof sheet and the recipe sheet. Standard
library only: the generator runs under a plain Python on Windows too.

A flaw raises ReadyExpressionError, whose text names the file and line: a
wrong number of columns, a name missing, repeated or holding a tab, a
keyword that is not lower-case Latin letters and digits, measures without
one role per piece, a piece that is neither a cell of a known panel, a cell
of the strip, nor text, or an empty text.
"""

import collections
import pathlib

from catalogue_reader import CELLS, KEYWORD
from design_tables import PANELS, TEXT_FONT, read_strip, table_rows

HERE = pathlib.Path(__file__).resolve().parent
READY_TABLE = HERE / "ready-expressions.tsv"

# What the guide and the finder call a strip cell's expression: this, then
# the cell's face.
STRIP_CAPTION = "من الشريط: "
STRIP_PIECE = "Strip"
TEXT_PIECE = "text:"
RAISED_PIECE = "raised:"
# The text a measures column gives between its bars and its roles.
ROLES_AFTER = " / "

# One click or typing: kind "cell" (panel, index), "strip" (index), "text"
# (text typed in the text font) or "raised" (text typed in the text font,
# raised as the word processor's superscript raises it).
Step = collections.namedtuple("Step", "kind panel index text", defaults=(None, None, None))


class ReadyExpression(collections.namedtuple("ReadyExpression", "name keywords measures steps where")):
    """One ready expression: its name (for a strip cell typed alone, made
    from the cell's face), its keywords (a tuple of str), its measures
    column as written and its steps, in typing order."""

    __slots__ = ()

    @property
    def roles(self):
        """One role letter per step, as the render test colours them."""
        return self.measures.partition(ROLES_AFTER)[2]


class ReadyExpressionError(Exception):
    """A flaw of the table, with the place it was found."""

    def __init__(self, where, message):
        super().__init__(f"{where}: {message}")


def _step(piece, strip_count):
    for kind, prefix in (("text", TEXT_PIECE), ("raised", RAISED_PIECE)):
        if piece.startswith(prefix):
            if piece == prefix:
                raise ValueError(f"a {prefix!r} piece types nothing")
            return Step(kind, text=piece[len(prefix):])
    kind, _, index = piece.partition(" ")
    if not index.isdigit():
        raise ValueError(f"piece {piece!r} is neither \"Panel index\", \"{STRIP_PIECE} index\", {TEXT_PIECE!r} "
                         f"nor {RAISED_PIECE!r}")
    if kind == STRIP_PIECE:
        if int(index) >= strip_count:
            raise ValueError(f"the strip has no cell {index}")
        return Step("strip", index=int(index))
    if kind not in PANELS:
        raise ValueError(f"unknown panel {kind!r} in piece {piece!r}")
    if int(index) >= CELLS:
        raise ValueError(f"cell index {index} is not 0 to {CELLS - 1}")
    return Step("cell", panel=kind, index=int(index))


def _keywords(field):
    words = field.split(" ")
    if not field or not all(KEYWORD.fullmatch(word) for word in words):
        raise ValueError(f"keywords {field!r} are not lower-case Latin words one space apart")
    return tuple(words)


def read_ready_expressions(path=READY_TABLE):
    """The ready expressions in file order, the guide's order."""
    strip = read_strip()
    expressions = []
    names = set()
    for where, fields in table_rows(path):
        if len(fields) < 4:
            raise ReadyExpressionError(where, f"expected a name, keywords, measures and pieces, "
                                              f"found {len(fields)} columns")
        name, keywords, measures, *pieces = fields
        try:
            steps = [_step(piece, len(strip)) for piece in pieces]
            keywords = _keywords(keywords)
            if ROLES_AFTER not in measures or len(measures.partition(ROLES_AFTER)[2]) != len(steps):
                raise ValueError(f"measures {measures!r} do not end in one role per piece after "
                                 f"{ROLES_AFTER!r}")
            if not name:
                if len(steps) != 1 or steps[0].kind != "strip":
                    raise ValueError("only a strip cell typed alone goes without a name")
                name = STRIP_CAPTION + strip[steps[0].index].face
            if name != name.strip():
                raise ValueError(f"the name {name!r} is padded")
        except ValueError as error:
            raise ReadyExpressionError(where, str(error)) from None
        if name in names:
            raise ReadyExpressionError(where, f"{name!r} appears twice")
        names.add(name)
        expressions.append(ReadyExpression(name, keywords, measures, steps, where))
    if not expressions:
        raise ReadyExpressionError(path, "no ready expressions")
    return expressions


def typed_runs(expression, cells, strip=None):
    """What the expression's steps leave in the document: (text, font,
    raised) runs in typing order, neighbouring pieces of one font and one
    position joined, and the
    character before a cell that deletes first deleted, as its click
    deletes it. `cells` maps (panel, index) to the catalogue's entries;
    `strip` is the strip table (read when not given). ReadyExpressionError
    when a cell would delete before anything was typed."""
    strip = read_strip() if strip is None else strip
    runs = []
    for step in expression.steps:
        raised = step.kind == "raised"
        if step.kind in ("text", "raised"):
            text, font, delete_first = step.text, TEXT_FONT, False
        elif step.kind == "strip":
            cell = strip[step.index]
            text, font, delete_first = cell.text, cell.font, cell.delete_first
        else:
            entry = cells[(step.panel, step.index)]
            text, font, delete_first = entry.text, entry.font, entry.delete_first
        if delete_first:
            if not runs:
                raise ReadyExpressionError(expression.where, "a cell that deletes first comes before anything "
                                                             "it could delete")
            runs[-1][0] = runs[-1][0][:-1]
            if not runs[-1][0]:
                runs.pop()
        if runs and runs[-1][1:] == [font, raised]:
            runs[-1][0] += text
        elif text:
            runs.append([text, font, raised])
    return [tuple(run) for run in runs]
