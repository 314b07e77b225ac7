"""Reads the palette's design tables and the fonts, checking them while
reading.

The tables are data files: palette/panels.tsv (the symbol panels),
palette/strip-cells.tsv (the editing strip), palette/pictures.tsv (the
window's pictures), fonts/text-font.tsv (the right-to-left text font) and
fonts/math-fonts.tsv (the math fonts and their files).
Every program that needs them reads them here: the C++ generator
(generate_tables.py, which also writes the list of pictures the build
reads), the catalogue reader, the math font build and the guide. Standard
library only: the generators run under a plain Python on Windows too.

A flaw raises TableError, whose text names the file and line.
"""

import collections
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
PANELS_TABLE = HERE / "panels.tsv"
STRIP_TABLE = HERE / "strip-cells.tsv"
PICTURES_TABLE = HERE / "pictures.tsv"
TEXT_FONT_TABLE = HERE.parent / "fonts" / "text-font.tsv"
MATH_FONTS_TABLE = HERE.parent / "fonts" / "math-fonts.tsv"
# How the strip table names the text font.
TEXT_FONT_MARK = "text font"
GRID_ROWS = 4
GRID_COLUMNS = 14
COLOURS = "WGBY"
STRIP_CELL_ARRAY = "Label2"
STRIP_FRAME_ARRAY = "Shape2"
PANEL_PICTURE = "panel "


class TableError(Exception):
    """A flaw of a table, with the place it was found."""

    def __init__(self, where, message):
        super().__init__(f"{where}: {message}")


def table_rows(path, columns=None):
    """(place, fields) of each row of the table at `path` that is neither
    empty nor a comment; a row has `columns` fields, or one of the numbers
    in `columns`, or any number of them when `columns` is None."""
    allowed = columns if isinstance(columns, tuple) or columns is None else (columns,)
    with open(path, encoding="utf-8", newline="") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\r\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            where = f"{path}:{number}"
            if allowed is not None and len(fields) not in allowed:
                raise TableError(where, f"expected {' or '.join(map(str, allowed))} tab-separated columns, "
                                        f"found {len(fields)}")
            yield where, fields


def code_units(field):
    """A text from its UTF-16 code units, "U+0020 U+062C"; every unit, space
    or lone mark, is kept as written. ValueError on a malformed unit."""
    units = []
    for token in field.split(" ") if field else []:
        if len(token) != 6 or not token.startswith("U+") or any(c not in "0123456789ABCDEF" for c in token[2:]):
            raise ValueError(f"malformed code point {token!r}")
        units.append(chr(int(token[2:], 16)))
    return "".join(units)


def flag(field):
    """A yes/no column; anything else, an empty field included, is a flaw, so
    that a mistyped flag cannot silently read as "no"."""
    if field not in ("yes", "no"):
        raise ValueError(f"flag {field!r} is neither \"yes\" nor \"no\"")
    return field == "yes"


def quoted(field):
    if len(field) < 2 or field[0] != '"' or field[-1] != '"':
        raise ValueError("the name must stand between double quotes")
    return field[1:-1]


def _numbers(field, count):
    parts = field.split(" ")
    if len(parts) != count or not all(part.isdigit() for part in parts):
        raise ValueError(f"{field!r} is not {count} whole numbers one space apart")
    return tuple(int(part) for part in parts)


def _name(field):
    if not field.isascii() or not field.isalnum() or not field[0].isalpha():
        raise ValueError(f"{field!r} is not a name of Latin letters and digits")
    return field


def _plain(where, key, value):
    """A value written into C++ and CMake as it is, so that nothing there
    needs escaping: not empty, not padded, none of "\\$;<>&."""
    if not value or value != value.strip() or any(c in value for c in '"\\$;<>&'):
        raise TableError(where, f"{key}: {value!r} is empty, padded or holds one of \"\\$;<>&")
    return value


def read_text_font(path=TEXT_FONT_TABLE):
    """{"family": ..., "alias-file": ...}, both present and non-empty."""
    facts = {}
    for where, (key, value) in table_rows(path, 2):
        if key in facts:
            raise TableError(where, f"{key!r} appears twice")
        facts[key] = _plain(where, key, value)
    for key in ("family", "alias-file"):
        if key not in facts:
            raise TableError(path, f"no {key!r} row")
    return facts


def read_math_fonts(path=MATH_FONTS_TABLE):
    """{family: file} of the math fonts in table order, at least one; no
    family or file twice, and no family that is the text font's."""
    fonts = {}
    for where, (family, file) in table_rows(path, 2):
        _plain(where, "family", family)
        _plain(where, "file", file)
        if family in fonts or file in fonts.values():
            raise TableError(where, f"{family!r} or {file!r} appears twice")
        if not file.endswith(".ttf") or "/" in file or "\\" in file:
            raise TableError(where, f"file {file!r} is not the name of a .ttf file")
        fonts[family] = file
    if not fonts:
        raise TableError(path, "no math fonts")
    if read_text_font()["family"] in fonts:
        raise TableError(path, "a math font has the text font's family")
    return fonts


TEXT_FONT = read_text_font()["family"]
MATH_FONT_FILES = read_math_fonts()
MATH_FONTS = tuple(MATH_FONT_FILES)
FONTS = MATH_FONTS + (TEXT_FONT,)

Panel = collections.namedtuple("Panel", "name button owner caption colours tint")


def read_panels(path=PANELS_TABLE):
    """The panels in table order; the first is the base panel."""
    panels = []
    for where, fields in table_rows(path, 6):
        try:
            name, button, owner = (_name(field) for field in fields[:3])
            caption = fields[3]
            if not caption or '"' in caption or "\\" in caption:
                raise ValueError(f"caption {caption!r} is empty or holds a quote or backslash")
            colours = tuple(fields[4].split(" "))
            if len(colours) != GRID_ROWS or any(len(row) != GRID_COLUMNS or set(row) - set(COLOURS)
                                                for row in colours):
                raise ValueError(f"colours are not {GRID_ROWS} rows of {GRID_COLUMNS} of {COLOURS}")
            tint = fields[5]
            if len(tint) != 8 or not tint.startswith("0x") or any(c not in "0123456789ABCDEF" for c in tint[2:]):
                raise ValueError(f"tint {tint!r} is not 0xRRGGBB")
        except ValueError as error:
            raise TableError(where, str(error)) from None
        for column, value in (("name", name), ("button", button), ("owner", owner)):
            if any(getattr(panel, column) == value for panel in panels):
                raise TableError(where, f"{column} {value!r} appears twice")
        panels.append(Panel(name, button, owner, caption, colours, tint))
    if not panels:
        raise TableError(path, "no panels")
    return panels


PANELS = tuple(panel.name for panel in read_panels())

StripCell = collections.namedtuple(
    "StripCell", "what cell frame cell_rect frame_rect field font text delete_first beep_first face")


def read_strip(path=STRIP_TABLE):
    """The strip cells, row i the cell Label2_i; `font` is the font's family
    (the text font's given by fonts/text-font.tsv)."""
    cells = []
    for where, fields in table_rows(path, 11):
        what, cell, frame, cell_rect, frame_rect, field, font, text, delete, beep, face = fields
        index = len(cells)
        try:
            if not what or "*/" in what:
                raise ValueError(f"{what!r} is empty or ends a C++ comment")
            if cell != f"{STRIP_CELL_ARRAY}_{index}" or frame != f"{STRIP_FRAME_ARRAY}_{index}":
                raise ValueError(f"row {index} must be {STRIP_CELL_ARRAY}_{index} with {STRIP_FRAME_ARRAY}_{index}")
            field = _numbers(field, 2)
            if field[0] >= field[1]:
                raise ValueError(f"field {field} does not run left to right")
            if font == TEXT_FONT_MARK:
                font = TEXT_FONT
            elif font not in MATH_FONTS:
                raise ValueError(f"font {font!r} is neither a math font nor {TEXT_FONT_MARK!r}")
            cells.append(StripCell(what, cell, frame, _numbers(cell_rect, 4), _numbers(frame_rect, 4), field,
                                   font, code_units(text), flag(delete), flag(beep), quoted(face)))
        except ValueError as error:
            raise TableError(where, str(error)) from None
    if not cells:
        raise TableError(path, "no strip cells")
    return cells


Picture = collections.namedtuple("Picture", "owner panel width height what")


def read_pictures(path=PICTURES_TABLE, panels=None):
    """The pictures in table order; a panel's picture has its panel's name
    and owner and no size of its own (None)."""
    panels = {panel.name: panel for panel in (panels if panels is not None else read_panels())}
    pictures = []
    for where, fields in table_rows(path, (1, 3, 4)):
        if fields[0].startswith(PANEL_PICTURE):
            name = fields[0][len(PANEL_PICTURE):]
            if len(fields) != 1 or name not in panels:
                raise TableError(where, f"{fields[0]!r} names no panel of panels.tsv, or has more columns")
            picture = Picture(panels[name].owner, name, None, None, "")
        else:
            if len(fields) == 1:
                raise TableError(where, f"{fields[0]!r} has no size")
            try:
                width, height = _numbers(f"{fields[1]} {fields[2]}", 2)
                picture = Picture(_name(fields[0]), None, width, height, fields[3] if len(fields) == 4 else "")
            except ValueError as error:
                raise TableError(where, str(error)) from None
        if any(known.owner == picture.owner for known in pictures):
            raise TableError(where, f"a second picture of {picture.owner}")
        pictures.append(picture)
    missing = set(panels) - {picture.panel for picture in pictures}
    if missing:
        raise TableError(path, f"no picture of the panels {sorted(missing)}")
    return pictures
