#!/usr/bin/python3
"""Turns the guide's HTML into PDF with WeasyPrint, with a text layer that
a reader can search and copy.

WeasyPrint 57 (Debian 12) tells the PDF which text each glyph stands for
by walking a run's glyphs with its character clusters as if they always
ran left to right. In right-to-left Arabic runs the clusters run the other
way, so a glyph gets the text of a whole phrase or nothing at all, and
text extraction gives words reversed, repeated or missing. This script
gives every glyph its own text instead, taken from the font itself: the
characters its character map sends to the glyph, and for the contextual
forms and ligatures that shaping puts in their place, the characters they
replace (followed through the font's substitutions). A glyph the font
reaches from no character keeps the text WeasyPrint gave it.

Usage: make_pdf.py --weasyprint PACKAGE_DIR GUIDE.html GUIDE.pdf
"""

import argparse
import os
import sys
import unicodedata

# Presentation forms: code points of shaped letters (Arabic positional forms
# and ligatures, Latin ligatures such as "ffi") that fonts map to the same
# glyphs as shaping does. Searching and copying want the plain letters.
PRESENTATION_FORMS = ((0xFB00, 0xFDFF), (0xFE70, 0xFEFF))

# The substitution lookup types followed back to their characters: single,
# multiple, alternate, ligature, and the extension that wraps any of them.
SINGLE, MULTIPLE, ALTERNATE, LIGATURE, EXTENSION = 1, 2, 3, 4, 7


def is_presentation_form(code):
    return any(low <= code <= high for low, high in PRESENTATION_FORMS)


def subtables(gsub):
    for lookup in gsub.table.LookupList.Lookup if gsub.table.LookupList else ():
        for table in lookup.SubTable:
            if lookup.LookupType == EXTENSION:
                yield table.ExtSubTable.LookupType, table.ExtSubTable
            else:
                yield lookup.LookupType, table


def texts_by_glyph(ttfont):
    """Glyph id -> the texts that the font draws with that glyph, best
    first: plain characters, then presentation forms spelt out."""
    order = {name: gid for gid, name in enumerate(ttfont.getGlyphOrder())}
    cmap = ttfont.getBestCmap() or {}
    candidates = {}
    for code in sorted(cmap, key=lambda code: (is_presentation_form(code), code)):
        text = unicodedata.normalize("NFKC", chr(code)) if is_presentation_form(code) else chr(code)
        candidates.setdefault(cmap[code], []).append(text)
    rules = list(subtables(ttfont["GSUB"])) if "GSUB" in ttfont else []
    changed = True
    while changed:
        changed = False

        def reach(glyph, text):
            nonlocal changed
            if glyph not in candidates:
                candidates[glyph] = [text]
                changed = True

        for kind, table in rules:
            if kind == SINGLE:
                for source, target in table.mapping.items():
                    if source in candidates:
                        reach(target, candidates[source][0])
            elif kind == ALTERNATE:
                for source, targets in table.alternates.items():
                    for target in targets if source in candidates else ():
                        reach(target, candidates[source][0])
            elif kind == MULTIPLE:
                # One character drawn as several glyphs: the first carries it.
                for source, targets in table.mapping.items():
                    if source in candidates and targets:
                        reach(targets[0], candidates[source][0])
            elif kind == LIGATURE:
                for first, ligatures in table.ligatures.items():
                    for ligature in ligatures if first in candidates else ():
                        if all(c in candidates for c in ligature.Component):
                            reach(ligature.LigGlyph, candidates[first][0]
                                  + "".join(candidates[c][0] for c in ligature.Component))
    return {order[name]: texts for name, texts in candidates.items() if name in order}


def give_glyphs_their_text(fonts):
    """Sets each used glyph's text (font.cmap: glyph id -> text) from the
    font, keeping WeasyPrint's where it is one the font agrees with."""
    for font in fonts.values():
        if font.ttfont is None or font.bitmap:
            continue
        reached = texts_by_glyph(font.ttfont)
        for glyph, text in font.cmap.items():
            texts = reached.get(glyph)
            if texts:
                font.cmap[glyph] = text if text in texts else texts[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--weasyprint", required=True, help="the folder of Debian's weasyprint package")
    parser.add_argument("html")
    parser.add_argument("pdf")
    args = parser.parse_args()
    sys.path.insert(0, os.path.dirname(os.path.abspath(args.weasyprint)))
    import weasyprint
    import weasyprint.pdf

    # The fonts dictionary is built once the pages are drawn and before the
    # fonts are cut down to the glyphs used (which drops their
    # substitutions): the moment every glyph's text is known and the
    # substitutions are still there.
    original = getattr(weasyprint.pdf, "build_fonts_dictionary", None)
    if original is None:
        sys.exit(f"make_pdf.py: WeasyPrint {weasyprint.__version__} has no fonts dictionary step to correct")

    def build_fonts_dictionary(pdf, fonts, optimize_size):
        give_glyphs_their_text(fonts)
        return original(pdf, fonts, optimize_size)

    weasyprint.pdf.build_fonts_dictionary = build_fonts_dictionary
    weasyprint.HTML(filename=args.html).write_pdf(args.pdf)


if __name__ == "__main__":
    main()
