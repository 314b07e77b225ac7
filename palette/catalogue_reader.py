"""Reads palette/catalogue.tsv and checks it while reading.

Every program that needs the catalogue (the C++ table generator, the math
font build, the proof sheet) reads it through `read_catalogue`, so a damaged
table stops each of them with the same message instead of being read in
three ways. The panels' names and order (PANELS) come from the palette's
table of panels, palette/panels.tsv, and the fonts (FONTS) are the two math
fonts and the text font of fonts/text-font.tsv, both read by
design_tables.py. Standard library only: the generator runs under a plain
Python on Windows too.

A flaw raises CatalogueError, whose text names the file and line: a wrong
number of columns, an unknown panel or font, a cell index out of range, a
malformed code point, a text longer than five code units, a name without
its double quotes, a delete-first flag other than "yes" or "no", a keyword
that is not lower-case Latin letters and digits, a named cell without
keywords or an unnamed one with some, a cell listed twice, or a panel with
cells missing.
"""

import collections
import re

from design_tables import FONTS, GRID_COLUMNS, GRID_ROWS, PANELS, code_units, flag, quoted

CELLS = GRID_ROWS * GRID_COLUMNS
MAX_TEXT_UNITS = 5
KEYWORD = re.compile(r"[a-z0-9]+")


class CatalogueError(Exception):
    """A flaw of the table, with the place it was found."""

    def __init__(self, where, message):
        super().__init__(f"{where}: {message}")


def _panel(field):
    if field not in PANELS:
        raise ValueError(f"unknown panel {field!r}")
    return field


def _index(field):
    if not field.isdigit() or not 0 <= int(field) < CELLS:
        raise ValueError(f"cell index {field!r} is not 0 to {CELLS - 1}")
    return int(field)


def _text(field):
    """The inserted text from its code units; every unit, space or lone mark,
    is kept as written."""
    text = code_units(field)
    if len(text) > MAX_TEXT_UNITS:
        raise ValueError(f"text has {len(text)} code units, at most {MAX_TEXT_UNITS}")
    return text


def _font(field):
    if field not in FONTS:
        raise ValueError(f"unknown font {field!r}: the fonts are {', '.join(FONTS)} "
                         f"(the last the text font of fonts/text-font.tsv)")
    return field


def _keywords(field):
    """The finder's Latin keywords: words of lower-case letters and digits,
    one space apart; an empty field for none."""
    words = field.split(" ") if field else []
    for word in words:
        if not KEYWORD.fullmatch(word):
            raise ValueError(f"keyword {word!r} is not lower-case Latin letters and digits")
    return tuple(words)


# The columns in file order, each with the function that checks and converts
# its field. A new column is one more row here.
COLUMNS = (
    ("panel", _panel),
    ("index", _index),
    ("text", _text),
    ("font", _font),
    ("name", quoted),
    ("delete_first", flag),
    ("keywords", _keywords),
)


class Entry(collections.namedtuple("Entry", [name for name, _ in COLUMNS], defaults=((),))):
    """One palette cell: the text it types (a str of UTF-16 code units, all
    in the Basic Multilingual Plane), its font, its tooltip name, whether
    it deletes the character before the insertion point first (a bool) and
    the finder's Latin keywords (a tuple of str)."""

    __slots__ = ()

    @property
    def cell(self):
        """The cell as the font build and the proof sheet name it, "Letters 7"."""
        return f"{self.panel} {self.index}"


def read_catalogue(path):
    """The 224 entries, panel by panel in the order of PANELS, each panel's
    cells by index."""
    entries = {}
    with open(path, encoding="utf-8", newline="") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            where = f"{path}:{number}"
            fields = line.split("\t")
            if len(fields) != len(COLUMNS):
                raise CatalogueError(
                    where, f"expected {len(COLUMNS)} tab-separated columns, found {len(fields)}")
            try:
                entry = Entry(*(convert(field) for (_, convert), field in zip(COLUMNS, fields)))
            except ValueError as error:
                raise CatalogueError(where, str(error)) from None
            # The finder lists exactly the named cells, so a named cell must
            # be findable by a Latin word too, and an unnamed one, which is
            # never listed, must not carry words that suggest otherwise.
            if entry.name.strip() and not entry.keywords:
                raise CatalogueError(where, f"{entry.cell} has a name but no keywords")
            if not entry.name.strip() and entry.keywords:
                raise CatalogueError(where, f"{entry.cell} has keywords but no name")
            key = (entry.panel, entry.index)
            if key in entries:
                raise CatalogueError(where, f"{entry.cell} appears twice")
            entries[key] = entry
    for panel in PANELS:
        missing = [index for index in range(CELLS) if (panel, index) not in entries]
        if missing:
            raise CatalogueError(path, f"{panel} lacks cells {missing}")
    return [entries[(panel, index)] for panel in PANELS for index in range(CELLS)]
