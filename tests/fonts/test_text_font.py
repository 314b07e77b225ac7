"""The files that name the text font by hand name the one of
fonts/text-font.tsv.

Usage: test_text_font.py <source folder>

The C++ constants and the generators' copies follow fonts/text-font.tsv by
themselves; the two OpenDocument files (the link's blank document and the
template's source) and the fontconfig alias are written by hand. Each
failure names the file and what in it to change.
"""

import os
import sys
import unittest
import xml.etree.ElementTree as ElementTree

SOURCE_DIR = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(SOURCE_DIR, "palette"))
from design_tables import MATH_FONTS, TEXT_FONT, TEXT_FONT_TABLE, read_text_font  # noqa: E402

STYLE = "urn:oasis:names:tc:opendocument:xmlns:style:1.0"
SVG = "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
DOCUMENTS = ("doclink/documents/blank-arabic.fodt", "template/VovediVoda.fodt")
TABLE = os.path.relpath(TEXT_FONT_TABLE, SOURCE_DIR)
FONT_ATTRIBUTES = tuple(f"{{{STYLE}}}{name}" for name in ("font-name", "font-name-asian", "font-name-complex"))


def font_names(path):
    """(declared font faces {name: svg family}, font names each style
    uses for complex-script text, font names every style uses)."""
    root = ElementTree.parse(path).getroot()
    faces = {face.get(f"{{{STYLE}}}name"): face.get(f"{{{SVG}}}font-family")
             for face in root.iter(f"{{{STYLE}}}font-face")}
    complex_names, used = set(), set()
    for element in root.iter():
        for attribute in FONT_ATTRIBUTES:
            name = element.get(attribute)
            if name is not None:
                used.add(name)
                if attribute.endswith("complex"):
                    complex_names.add(name)
    return faces, complex_names, used


class TextFontFiles(unittest.TestCase):
    def test_documents_set_complex_script_text_in_the_text_font(self):
        for document in DOCUMENTS:
            with self.subTest(document=document):
                faces, complex_names, used = font_names(os.path.join(SOURCE_DIR, document))
                change = (f"{document}: change its font face and its style:font-name-complex attributes "
                          f"to the text font of {TABLE}, {TEXT_FONT!r}")
                self.assertEqual(complex_names - set(MATH_FONTS), {TEXT_FONT}, change)
                self.assertEqual(faces.get(TEXT_FONT, "").strip("'"), TEXT_FONT, change)
                self.assertLessEqual(used, set(faces), f"{document}: a style names a font without a font face")

    def test_alias_draws_the_text_font(self):
        alias_file = read_text_font()["alias-file"]
        path = os.path.join(SOURCE_DIR, "fonts", alias_file)
        self.assertTrue(os.path.isfile(path), f"fonts/{alias_file}, the alias of {TABLE}, is missing")
        families = [alias.findtext("family") for alias in ElementTree.parse(path).getroot().iter("alias")]
        self.assertEqual(families, [TEXT_FONT],
                         f"fonts/{alias_file}: change the <family> of its alias to {TEXT_FONT!r}")


if __name__ == "__main__":
    unittest.main()
