"""Runs of text as flat OpenDocument spans, for the sheets Writer renders
with the built fonts: the fonts' proof sheet and the guide's recipe sheet.

A run is typed in its font at a size, on the line or raised as Writer's
automatic superscript raises it ("super 58%", what Format > Character >
Position > Superscript and Ctrl+Shift+P give), every space kept. The
sheets collect the styles their spans name and write them out once.
Standard library only.
"""

from xml.sax.saxutils import escape


def odf_text(text):
    """Text with every space kept: ODF collapses plain runs of spaces."""
    return "".join("<text:s/>" if c == " " else escape(c) for c in text)


class RunStyles:
    """The text styles of the spans made so far, one per font, size and
    position."""

    def __init__(self):
        self._styles = {}

    def name(self, font, size, raised=False):
        name = "F_" + "".join(c for c in font if c.isalnum()) + f"_{size}" + ("_raised" if raised else "")
        if name not in self._styles:
            position = ' style:text-position="super 58%"' if raised else ""
            self._styles[name] = (
                f'<style:style style:name="{name}" style:family="text">'
                f'<style:text-properties style:font-name="{font}" fo:font-size="{size}pt" '
                f'style:font-name-asian="{font}" style:font-size-asian="{size}pt" '
                f'style:font-name-complex="{font}" style:font-size-complex="{size}pt"{position}/>'
                f'</style:style>')
        return name

    def span(self, text, font, size, raised=False):
        return f'<text:span text:style-name="{self.name(font, size, raised)}">{odf_text(text)}</text:span>'

    def xml(self):
        return "".join(self._styles.values())
