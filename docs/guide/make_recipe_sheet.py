#!/usr/bin/python3
"""Writes the guide's recipe sheet as a flat OpenDocument text for Writer to
render, as the proof sheet is rendered, with the real math fonts.

Page 1 is a sample worksheet (a title, a sentence and an expression) for the
guide's picture of the palette beside the word processor. Every later page
holds one recipe's result, the runs its clicks leave: page 2 the first
ready expression of palette/ready-expressions.tsv, and so on.

Usage: make_recipe_sheet.py CATALOGUE OUT.fodt
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "palette"))
from catalogue_reader import CatalogueError, read_catalogue  # noqa: E402
from design_tables import MATH_FONTS, TEXT_FONT, TableError, read_strip  # noqa: E402
from odf_runs import RunStyles  # noqa: E402
from ready_expressions import ReadyExpressionError, read_ready_expressions, typed_runs  # noqa: E402

SIZE = 28
# A recipe's page is as wide as most results need at SIZE; a longer result
# gets a page as wide as an estimate of it that errs on the wide side (in em
# of SIZE: a typed character at most TEXT_EM, a raised one RAISED_EM, a
# cell's piece CELL_EM), rounded up to whole centimetres. A result that
# still ran over would take a second page, which make_guide.py refuses.
RECIPE_PAGE_CM = 12
PAGE_MARGIN_CM = 0.2
TEXT_EM, RAISED_EM, CELL_EM = 0.6, 0.4, 1.1
CM_PER_POINT = 2.54 / 72


def page_width(recipe):
    """The width of the recipe's page in whole centimetres."""
    ems = sum(TEXT_EM * len(step.text) if step.kind == "text" else
              RAISED_EM * len(step.text) if step.kind == "raised" else CELL_EM
              for step in recipe.steps)
    return max(RECIPE_PAGE_CM, math.ceil(ems * SIZE * CM_PER_POINT + 2 * PAGE_MARGIN_CM))


def typed(recipe, cells, strip, styles):
    """The runs a teacher's clicks leave in the document: Writer makes
    neighbouring clicks of one font one run, which the font shapes as one
    (a limit's value joins its limit, a denominator radical takes its
    alternate), so the sheet types them so too."""
    return "".join(styles.span(text, font, SIZE, raised) for text, font, raised in typed_runs(recipe, cells, strip))


def document(cells, strip, recipes):
    fonts = (TEXT_FONT,) + MATH_FONTS
    decls = "".join(f'<style:font-face style:name="{f}" svg:font-family="\'{f}\'"/>' for f in fonts)
    styles = RunStyles()
    body = [
        '<text:p text:style-name="Title">ورقة عمل: الكسور</text:p>',
        '<text:p text:style-name="Sentence">اكتب الكسر الآتي في أبسط صورة:</text:p>',
        f'<text:p text:style-name="Expr">{typed(recipes[0], cells, strip, styles)}</text:p>',
    ]
    widths = sorted({page_width(recipe) for recipe in recipes})
    for recipe in recipes:
        body.append(f'<text:p text:style-name="Recipe{page_width(recipe)}">{typed(recipe, cells, strip, styles)}'
                    "</text:p>")
    # A page layout, master page and paragraph style for each width.
    pages = "".join(f'<style:page-layout style:name="RecipePage{w}"><style:page-layout-properties '
                    f'fo:page-width="{w}cm" fo:page-height="2.8cm" fo:margin="{PAGE_MARGIN_CM}cm" '
                    f'style:writing-mode="rl-tb"/></style:page-layout>'
                    f'<style:style style:name="Recipe{w}" style:family="paragraph" style:master-page-name="Recipe{w}">'
                    f'<style:paragraph-properties style:writing-mode="rl-tb" fo:text-align="center" '
                    f'fo:break-before="page" fo:line-height="2.2cm"/></style:style>' for w in widths)
    masters = "".join(f'<style:master-page style:name="Recipe{w}" style:page-layout-name="RecipePage{w}"/>'
                      for w in widths)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls>{decls}</office:font-face-decls>
<office:automatic-styles>
<style:page-layout style:name="SheetPage"><style:page-layout-properties
 fo:page-width="10.5cm" fo:page-height="7.4cm" fo:margin="0.6cm" style:writing-mode="rl-tb"/></style:page-layout>
{pages}
<style:style style:name="Title" style:family="paragraph" style:master-page-name="Sheet">
 <style:paragraph-properties style:writing-mode="rl-tb" fo:text-align="center" fo:margin-bottom="0.3cm"/>
 <style:text-properties style:font-name-complex="{TEXT_FONT}" style:font-size-complex="20pt"
  style:font-weight-complex="bold"/></style:style>
<style:style style:name="Sentence" style:family="paragraph">
 <style:paragraph-properties style:writing-mode="rl-tb" fo:text-align="start"/>
 <style:text-properties style:font-name-complex="{TEXT_FONT}" style:font-size-complex="16pt"/></style:style>
<style:style style:name="Expr" style:family="paragraph">
 <style:paragraph-properties style:writing-mode="rl-tb" fo:text-align="center" fo:line-height="2.6cm"/></style:style>
{styles.xml()}
</office:automatic-styles>
<office:master-styles>
<style:master-page style:name="Sheet" style:page-layout-name="SheetPage"/>
{masters}
</office:master-styles>
<office:body><office:text>
{"".join(body)}
</office:text></office:body></office:document>
"""


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        cells = {(entry.panel, entry.index): entry for entry in read_catalogue(sys.argv[1])}
        strip = read_strip()
        text = document(cells, strip, read_ready_expressions())
    except (CatalogueError, TableError, ReadyExpressionError) as error:
        sys.exit(str(error))
    with open(sys.argv[2], "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
