"""The design tables' reader stops the build on a damaged table.

Usage: test_design_tables.py <palette folder>

Each case damages one line of a real table (panels.tsv, strip-cells.tsv,
pictures.tsv, fonts/text-font.tsv) and expects the reader to fail with a
message that names the fault, instead of the generator writing C++ rows,
or a list of pictures, that are garbled or lack a row.
"""

import os
import sys
import tempfile
import unittest

PALETTE = os.path.abspath(sys.argv.pop(1))
sys.path.insert(0, PALETTE)
import design_tables  # noqa: E402

# (case, table, start of the line to damage, damaged line or None to drop
# it, expected message)
CASES = [
    ("panel named twice", "panels.tsv", "Letters\t",
     "Algebra\tCommand4\tImage1\tحروف ودوال\tGGGGGGGGGGGGGG GGGGGGGGGGGGGG WYYYWWBBBBBBBB WYYYWWBBBBBBBB\t0xDDEEFF",
     "name 'Algebra' appears twice"),
    ("short colour row", "panels.tsv", "Letters\t",
     "Letters\tCommand4\tImage1\tحروف ودوال\tGGGGGGGGGGGGG GGGGGGGGGGGGGG WYYYWWBBBBBBBB WYYYWWBBBBBBBB\t0xDDEEFF",
     "colours are not 4 rows of 14"),
    ("unknown colour", "panels.tsv", "Letters\t",
     "Letters\tCommand4\tImage1\tحروف ودوال\tGGGGGGGGGGGGGR GGGGGGGGGGGGGG WYYYWWBBBBBBBB WYYYWWBBBBBBBB\t0xDDEEFF",
     "colours are not 4 rows of 14"),
    ("tint without 0x", "panels.tsv", "Letters\t",
     "Letters\tCommand4\tImage1\tحروف ودوال\tGGGGGGGGGGGGGG GGGGGGGGGGGGGG WYYYWWBBBBBBBB WYYYWWBBBBBBBB\tDDEEFF",
     "tint 'DDEEFF'"),
    ("caption with a quote", "panels.tsv", "Letters\t",
     "Letters\tCommand4\tImage1\tحروف \"ودوال\tGGGGGGGGGGGGGG GGGGGGGGGGGGGG WYYYWWBBBBBBBB WYYYWWBBBBBBBB\t0xDDEEFF",
     "quote or backslash"),
    ("strip rows out of order", "strip-cells.tsv", "delete\t", None, "row 1 must be Label2_1 with Shape2_1"),
    ("strip font unknown", "strip-cells.tsv", "space\t",
     "space\tLabel2_0\tShape2_0\t2070 2145 5280 450\t2070 2130 5310 465\t2025 7395\tTraditional Arabic\tU+0020"
     "\tno\tyes\t\"مسافة\"", "neither a math font nor 'text font'"),
    ("strip field backwards", "strip-cells.tsv", "space\t",
     "space\tLabel2_0\tShape2_0\t2070 2145 5280 450\t2070 2130 5310 465\t7395 2025\ttext font\tU+0020"
     "\tno\tyes\t\"مسافة\"", "does not run left to right"),
    ("strip rectangle short", "strip-cells.tsv", "space\t",
     "space\tLabel2_0\tShape2_0\t2070 2145 5280\t2070 2130 5310 465\t2025 7395\ttext font\tU+0020"
     "\tno\tyes\t\"مسافة\"", "is not 4 whole numbers"),
    ("strip text literal", "strip-cells.tsv", "space\t",
     "space\tLabel2_0\tShape2_0\t2070 2145 5280 450\t2070 2130 5310 465\t2025 7395\ttext font\t \tno\tyes"
     "\t\"مسافة\"", "malformed code point"),
    ("strip flag misspelt", "strip-cells.tsv", "space\t",
     "space\tLabel2_0\tShape2_0\t2070 2145 5280 450\t2070 2130 5310 465\t2025 7395\ttext font\tU+0020"
     "\tno\tYes\t\"مسافة\"", "flag 'Yes'"),
    ("panel without picture", "pictures.tsv", "panel Geometry", None, "no picture of the panels ['Geometry']"),
    ("picture of no panel", "pictures.tsv", "panel Geometry", "panel Geometrie", "names no panel"),
    ("picture twice", "pictures.tsv", "Image5\t", "Image4\t46\t35\texpand icon", "a second picture of Image4"),
    ("picture without size", "pictures.tsv", "Image5\t", "Image5", "has no size"),
    ("no text font", "text-font.tsv", "family\t", None, "no 'family' row"),
    ("text font padded", "text-font.tsv", "family\t", "family\tTraditional Arabic ", "padded"),
    ("text font quoted", "text-font.tsv", "family\t", "family\t\"Traditional Arabic\"", "padded or holds"),
]

READERS = {
    "panels.tsv": design_tables.read_panels,
    "strip-cells.tsv": design_tables.read_strip,
    "pictures.tsv": design_tables.read_pictures,
    "text-font.tsv": design_tables.read_text_font,
}
SOURCES = {
    "panels.tsv": design_tables.PANELS_TABLE,
    "strip-cells.tsv": design_tables.STRIP_TABLE,
    "pictures.tsv": design_tables.PICTURES_TABLE,
    "text-font.tsv": design_tables.TEXT_FONT_TABLE,
}


class DamagedTables(unittest.TestCase):
    def test_the_real_tables_pass(self):
        for table, read in READERS.items():
            with self.subTest(table=table):
                self.assertTrue(read())

    def test_damage_is_rejected(self):
        for case, table, start, damaged, expected in CASES:
            with self.subTest(case=case), tempfile.TemporaryDirectory(prefix="glyphboard-tables-") as folder:
                with open(SOURCES[table], encoding="utf-8", newline="") as source:
                    lines = source.readlines()
                index = next(i for i, line in enumerate(lines) if line.startswith(start))
                if damaged is None:
                    del lines[index]
                else:
                    lines[index] = damaged + "\n"
                path = os.path.join(folder, table)
                with open(path, "w", encoding="utf-8", newline="") as out:
                    out.writelines(lines)
                with self.assertRaises(design_tables.TableError) as raised:
                    READERS[table](path)
                self.assertIn(expected, str(raised.exception))
                self.assertIn(f"{path}", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
