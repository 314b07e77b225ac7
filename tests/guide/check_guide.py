#!/usr/bin/python3
"""Checks the built teacher's guide against the program's own tables.

- the HTML declares Arabic and right to left;
- every named palette cell of the catalogue has its card row: its name and
  a picture of the cell's size;
- every recipe (the ready expressions of palette/ready-expressions.tsv) is
  there with a picture for each click and a picture of its result;
- every Latin keyword the guide tells a teacher to type into the finder is
  one the catalogue gives the finder;
- every link inside the guide leads to an element of it, and every picture
  is carried inside it (so the one file opens anywhere);
- the PDF is a PDF that carries the Arabic face its text is set in, and
  its text can be searched: pdftotext reads every recipe's caption back in
  reading order, and reads each numbered step's number as a word apart
  from the step's first word.

Usage: check_guide.py SOURCE_ROOT GUIDE.html GUIDE.pdf
"""

import base64
import os
import re
import struct
import subprocess
import sys
import unicodedata
from html.parser import HTMLParser

# The Arabic typefaces the guide's style sheet names first.
ARABIC_FACES = ("Noto-Naskh-Arabic", "Amiri")

# A cell's face in the drawn panel pictures, with its grid lines: the
# 628 x 139 pixel panel is cut into 14 x 4 cells of 44 or 45 by 34 or 35
# pixels between lines.
FACE_WIDTHS = (45, 46)
FACE_HEIGHTS = (35, 36)


# The direction marks pdftotext puts around runs of the other direction:
# formatting, not text.
BIDI_MARKS = re.compile("[\u202a-\u202e]")

# A numbered step as the guide writes its number: Arabic-Indic digits and a
# hyphen, then the step's first word. The number must be a word apart, with
# a space on one side or the other of it (pdftotext puts the gap that
# follows a number in right-to-left text before it).
NUMBERED_STEP = re.compile(r"( ?)([\u0660-\u0669]+-)( ?)(?=[^\W\d_])")


def letter_words(text):
    """The words of letters of a text, in order. Punctuation, symbols and
    numbers are left out: pdftotext lays runs of numbers inside
    right-to-left text out left to right and moves the spaces around them,
    which the guide's own text decides nothing about."""
    text = BIDI_MARKS.sub("", text)
    return "".join(c if unicodedata.category(c)[0] in "LM" else " " for c in text).split()


def pdf_text_faults(text, captions):
    """Faults of the PDF's text (as pdftotext gives it) for the recipes'
    captions and the numbered steps."""
    faults = []
    words = " " + " ".join(letter_words(text)) + " "
    for caption in captions:
        if " " + " ".join(letter_words(caption)) + " " not in words:
            faults.append(f"the PDF's text does not read the recipe caption {caption!r}")
    plain = BIDI_MARKS.sub("", text)
    glued = [m.group(2) + plain[m.end():m.end() + 8] for m in NUMBERED_STEP.finditer(plain)
             if not m.group(1) and not m.group(3)]
    if glued:
        faults.append(f"in the PDF's text numbered steps run into their first word: {glued}")
    if not NUMBERED_STEP.search(plain):
        faults.append("the PDF's text has no numbered step")
    return faults


class Guide(HTMLParser):
    """The elements the checks need, with their attributes and texts."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = {}
        self.ids = set()
        self.links = []
        self.images = []  # (alt, src, the nearest enclosing id)
        self.text_by_id = {}
        self.attrs_by_id = {}
        self.steps_by_recipe = {}
        self._stack = []  # (tag, id of the element or None)

    def _enclosing(self):
        return next((i for _, i in reversed(self._stack) if i), None)

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "html":
            self.root = attrs
        ident = attrs.get("id")
        if ident:
            if ident in self.ids:
                raise AssertionError(f"id {ident} appears twice")
            self.ids.add(ident)
            self.attrs_by_id[ident] = attrs
            self.text_by_id[ident] = ""
        if tag == "a" and "href" in attrs:
            self.links.append(attrs["href"])
        if tag == "li" and self._enclosing() and self._enclosing().startswith("recipe-"):
            self.steps_by_recipe.setdefault(self._enclosing(), 0)
            self.steps_by_recipe[self._enclosing()] += 1
        if tag == "img":
            self.images.append((attrs.get("alt", ""), attrs.get("src", ""), self._enclosing()))
        elif tag not in ("meta", "br", "link"):
            self._stack.append((tag, ident))

    def handle_endtag(self, tag):
        while self._stack:
            open_tag, _ = self._stack.pop()
            if open_tag == tag:
                break

    def handle_data(self, data):
        for _, ident in self._stack:
            if ident:
                self.text_by_id[ident] += data


def png_size(src):
    """(width, height) of a data: PNG, or None if it is not one."""
    prefix = "data:image/png;base64,"
    if not src.startswith(prefix):
        return None
    data = base64.b64decode(src[len(prefix):])
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def check(root, html_path, pdf_path):
    sys.path.insert(0, os.path.join(root, "palette"))
    from catalogue_reader import read_catalogue
    from ready_expressions import read_ready_expressions

    faults = []
    guide = Guide()
    with open(html_path, encoding="utf-8") as source:
        html = source.read()
    guide.feed(html)

    if guide.root.get("lang") != "ar" or guide.root.get("dir") != "rtl":
        faults.append(f"<html> declares lang={guide.root.get('lang')!r} dir={guide.root.get('dir')!r}")

    images_by_id = {}
    for alt, src, owner in guide.images:
        if png_size(src) is None:
            faults.append(f"picture {alt!r} in {owner} is not a PNG carried in the guide")
        images_by_id.setdefault(owner, []).append(png_size(src))

    for entry in read_catalogue(os.path.join(root, "palette", "catalogue.tsv")):
        if not entry.name:
            continue
        ident = f"cell-{entry.panel}-{entry.index}"
        if ident not in guide.ids:
            faults.append(f"{entry.cell} ({entry.name}) has no card")
            continue
        if guide.attrs_by_id[ident].get("data-name") != entry.name or entry.name.strip() not in guide.text_by_id[ident]:
            faults.append(f"{entry.cell}: the card does not show the name {entry.name!r}")
        sizes = images_by_id.get(ident, [])
        if len(sizes) != 1 or not sizes[0] or sizes[0][0] not in FACE_WIDTHS or sizes[0][1] not in FACE_HEIGHTS:
            faults.append(f"{entry.cell}: the card shows pictures {sizes}, not one cell's face")

    recipes = read_ready_expressions()
    for number, recipe in enumerate(recipes, 1):
        caption, steps = recipe.name, recipe.steps
        ident = f"recipe-{number}"
        if ident not in guide.ids or caption not in guide.text_by_id[ident]:
            faults.append(f"recipe {number} ({caption}) is missing")
            continue
        if guide.steps_by_recipe.get(ident) != len(steps):
            faults.append(f"recipe {number} ({caption}) shows {guide.steps_by_recipe.get(ident)} "
                          f"steps for {len(steps)} clicks and typings")
        pictures = [size for size in images_by_id.get(ident, []) if size]
        wanted = sum(1 for step in steps if step.kind not in ("text", "raised")) + 1
        if len(pictures) != wanted:
            faults.append(f"recipe {number} ({caption}) has {len(pictures)} pictures, expected {wanted}")

    entries = read_catalogue(os.path.join(root, "palette", "catalogue.tsv"))
    keywords = {word for entry in entries for word in entry.keywords}
    for word in re.findall(r'<code class="keyword">([^<]*)</code>', html):
        if word not in keywords:
            faults.append(f"the guide tells a teacher to type {word!r}, which the finder does not know")

    for href in guide.links:
        if not href.startswith("#") or href[1:] not in guide.ids:
            faults.append(f"link {href!r} leads nowhere in the guide")

    with open(pdf_path, "rb") as source:
        if source.read(5) != b"%PDF-":
            faults.append(f"{pdf_path} is not a PDF")
            return faults
    # The Arabic text is set in an Arabic face carried inside the PDF, so it
    # shows joined and in order on a machine without that face.
    fonts = subprocess.run(["pdffonts", pdf_path], capture_output=True, text=True, check=True).stdout
    rows = [line.split() for line in fonts.splitlines()[2:] if line.strip()]
    if not any(any(face in row[0] for face in ARABIC_FACES) for row in rows):
        faults.append(f"the PDF uses no Arabic face of {ARABIC_FACES}: {[row[0] for row in rows]}")
    for row in rows:
        if row[-5] != "yes":
            faults.append(f"the PDF does not carry the font {row[0]} whole")
    text = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf_path, "-"], capture_output=True,
                          text=True, check=True).stdout
    faults.extend(pdf_text_faults(text, [recipe.name for recipe in recipes]))
    return faults


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    faults = check(*sys.argv[1:])
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
