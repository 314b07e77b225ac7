#!/usr/bin/python3
"""Turns the palette's design tables and the fonts into C++ and into the
build's list of pictures.

Usage: generate_tables.py <output folder>

Writes, from the tables design_tables.py reads (and checks):
  TextFont.h          glyphboard::kTextFontFamily and kFontAliasFile, from
                      fonts/text-font.tsv
  MathFonts.h         glyphboard::kMathFontFamilies and IsMathFontFamily, from
                      fonts/math-fonts.tsv
  PanelTable.inc      kPanels, from palette/panels.tsv (palette/core/Panels.h)
  StripCellTable.inc  kStripCells, from palette/strip-cells.tsv
                      (palette/core/StripCells.h)
  PictureTable.inc    kPictures, from palette/pictures.tsv
                      (palette/core/PictureDesigns.h)
  picture-owners.txt  the pictures' owners in table order, one a line, for
                      cmake/PictureOwners.cmake
  TextFont.cmake      GLYPHBOARD_FONT_ALIAS_FILE, the alias file's name, for
                      the build
  MathFonts.cmake     GLYPHBOARD_MATH_FONT_FILES and _FAMILIES, the math
                      fonts' files and names, for the build and the package

The build runs it when it configures, since CMake itself needs the list of
pictures. A file whose text is unchanged is left alone, so that nothing is
rebuilt for nothing. On a flaw the script stops with its message. Standard
library only.
"""

import os
import sys

from design_tables import (TEXT_FONT, TableError, read_math_fonts, read_panels, read_pictures,
                           read_strip, read_text_font)

HEADER = "// Generated from {} by palette/generate_tables.py; do not edit."


def cxx_units(text):
    """A typed text as UTF-16 code units, exactly as the table lists it."""
    return 'u"' + "".join(f"\\x{ord(unit):04X}" for unit in text) + '"'


def text_font(facts):
    return "\n".join([
        "#pragma once",
        "",
        HEADER.format("fonts/text-font.tsv"),
        "",
        "#include <string_view>",
        "",
        "namespace glyphboard {",
        "",
        "// The right-to-left font of ordinary text: the font a click sets back",
        "// after every insertion.",
        f'inline constexpr std::u16string_view kTextFontFamily = u"{facts["family"]}";',
        "",
        "// The fontconfig alias file that draws it on Linux.",
        f'inline constexpr const char* kFontAliasFile = "{facts["alias-file"]}";',
        f'inline constexpr std::u16string_view kFontAliasFileName = u"{facts["alias-file"]}";',
        "",
        "} // namespace glyphboard",
    ])


def text_font_cmake(facts):
    return "\n".join([
        "# " + HEADER.format("fonts/text-font.tsv")[3:],
        f'set(GLYPHBOARD_FONT_ALIAS_FILE "{facts["alias-file"]}")',
    ])


def math_fonts(fonts):
    families = ", ".join(f'u"{family}"' for family in fonts)
    return "\n".join([
        "#pragma once",
        "",
        HEADER.format("fonts/math-fonts.tsv"),
        "",
        "#include <algorithm>",
        "#include <iterator>",
        "#include <string_view>",
        "",
        "namespace glyphboard {",
        "",
        "// The math fonts, whose glyphs draw the palette's symbols.",
        f"inline constexpr std::u16string_view kMathFontFamilies[] = {{{families}}};",
        "",
        "constexpr bool IsMathFontFamily(std::u16string_view family)",
        "{",
        "    return std::find(std::begin(kMathFontFamilies), std::end(kMathFontFamilies), family)",
        "           != std::end(kMathFontFamilies);",
        "}",
        "",
        "} // namespace glyphboard",
    ])


def math_fonts_cmake(fonts):
    return "\n".join([
        "# " + HEADER.format("fonts/math-fonts.tsv")[3:],
        f'set(GLYPHBOARD_MATH_FONT_FILES {" ".join(fonts.values())})',
        "set(GLYPHBOARD_MATH_FONT_FAMILIES " + " ".join(f'"{family}"' for family in fonts) + ")",
    ])


def panel_table(panels):
    lines = [HEADER.format("palette/panels.tsv"), "", "inline constexpr PanelDesign kPanels[] = {"]
    for panel in panels:
        colours = ", ".join(f'"{row}"' for row in panel.colours)
        lines.append(f'    {{Panel{panel.name}, "{panel.name}", "{panel.button}", "{panel.owner}", '
                     f'"{panel.caption}",')
        lines.append(f"     {{{colours}}}, {panel.tint}}},")
    lines.append("};")
    return "\n".join(lines)


def strip_table(cells):
    lines = [HEADER.format("palette/strip-cells.tsv"), "", "inline constexpr StripCellDesign kStripCells[] = {"]
    for cell in cells:
        rect = ", ".join(map(str, cell.cell_rect))
        frame = ", ".join(map(str, cell.frame_rect))
        font = "glyphboard::kTextFontFamily" if cell.font == TEXT_FONT else f'u"{cell.font}"'
        face = cell.face.replace("\\", "\\\\").replace('"', '\\"')
        lines.append(f'    /* {cell.what} */ {{"{cell.cell}", "{cell.frame}", {{{rect}}}, {{{frame}}}, '
                     f"{cell.field[0]}, {cell.field[1]},")
        lines.append(f"        {{{font}, {cxx_units(cell.text)}, {str(cell.delete_first).lower()}, "
                     f'{str(cell.beep_first).lower()}, u"{face}"}}}},')
    lines.append("};")
    return "\n".join(lines)


def picture_table(pictures):
    lines = [HEADER.format("palette/pictures.tsv"), "", "inline constexpr PictureDesign kPictures[] = {"]
    for picture in pictures:
        if picture.panel:
            lines.append(f"    PanelPicture(Panel{picture.panel}),")
        else:
            what = f" // {picture.what}" if picture.what else ""
            lines.append(f'    {{"{picture.owner}", {picture.width}, {picture.height}}},{what}')
    lines.append("};")
    return "\n".join(lines)


def write(path, text):
    """Writes `text` to `path` unless the file holds it already."""
    text += "\n"
    try:
        with open(path, encoding="utf-8", newline="") as existing:
            if existing.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    try:
        panels = read_panels()
        facts = read_text_font()
        fonts = read_math_fonts()
        outputs = {
            "TextFont.h": text_font(facts),
            "TextFont.cmake": text_font_cmake(facts),
            "MathFonts.h": math_fonts(fonts),
            "MathFonts.cmake": math_fonts_cmake(fonts),
            "PanelTable.inc": panel_table(panels),
            "StripCellTable.inc": strip_table(read_strip()),
            "PictureTable.inc": picture_table(read_pictures(panels=panels)),
            "picture-owners.txt": "\n".join(picture.owner for picture in read_pictures(panels=panels)),
        }
    except TableError as error:
        sys.exit(str(error))
    os.makedirs(folder, exist_ok=True)
    for name, text in outputs.items():
        write(os.path.join(folder, name), text)


if __name__ == "__main__":
    main()
