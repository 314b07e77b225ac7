#!/usr/bin/python3
"""Shows check_guide.py a copy of the built guide with one fault each and
expects it to name that fault; the built guide itself must pass.

Usage: test_check_guide.py SOURCE_ROOT GUIDE.html GUIDE.pdf
"""

import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_guide import check, pdf_text_faults  # noqa: E402


def drop_row(ident):
    return lambda html: re.sub(rf'<tr id="{ident}".*?</tr>', "", html, count=1, flags=re.S)


def first_picture_of(ident):
    """Removes the first picture inside the element with that id."""
    def mutate(html):
        start = html.index(f'id="{ident}"')
        img = html.index("<img", start)
        return html[:img] + html[html.index(">", img) + 1:]
    return mutate


# (what is wrong, how to make it so, words the report must contain)
CASES = (
    ("left to right", lambda h: h.replace('dir="rtl"', 'dir="ltr"', 1), "declares"),
    ("not Arabic", lambda h: h.replace('lang="ar"', 'lang="en"', 1), "declares"),
    ("a cell without a card", drop_row("cell-Geometry-41"), "Geometry 41"),
    ("a card with the wrong name", lambda h: h.replace('data-name="جزئية"', 'data-name="جزئي"', 1),
     "Algebra 25"),
    ("a card without its picture", first_picture_of("cell-Calculus-54"), "Calculus 54"),
    ("a recipe without its result", first_picture_of("recipe-3"), "recipe 3"),
    ("a broken link", lambda h: h.replace('href="#recipes"', 'href="#recipe"', 1), "#recipe"),
    ("a finder keyword the catalogue lacks",
     lambda h: h.replace('<code class="keyword">integral</code>', '<code class="keyword">integrate</code>', 1),
     "'integrate'"),
    ("a picture left outside", lambda h: h.replace('src="data:image/png;base64,', 'src="pictures/', 1),
     "not a PNG"),
)


# The PDF's text as pdftotext gives it, with its direction marks (LRE ... PDF
# around runs of numbers): (what it shows, the text, the captions looked
# for, words every report must contain, or None for a text that passes).
LRE, RLE, POP = "\u202a", "\u202b", "\u202c"
TEXT_CASES = (
    ("steps set apart, the gap before the number",
     f"{RLE}{LRE} ١-{POP}انسخ الملف{POP}\n{RLE}{LRE} ٢-{POP}أغلق الوورد{POP}\n{RLE}كسر حرفين{LRE} :{POP}أ على ب{POP}",
     ["كسر حرفين: أ على ب"], None),
    ("steps set apart, the gap after the number", "١- انسخ الملف\n٢- أغلق الوورد", [], None),
    ("a number run into its step's first word",
     f"{RLE}{LRE}١-{POP}انسخ الملف{POP}\n{RLE}{LRE} ٢-{POP}أغلق الوورد{POP}", [], "'١-انسخ"),
    ("no numbered step at all", "انسخ الملف", [], "no numbered step"),
    ("a caption with its words reversed, as a right-to-left run mapped whole gives it",
     "١- انسخ\nب على أ :حرفين كسر", ["كسر حرفين: أ على ب"], "'كسر حرفين: أ على ب'"),
    ("a caption with a word missing", "١- انسخ\nكسر : أ على ب", ["كسر حرفين: أ على ب"], "caption"),
    ("numbers and their spaces moved by pdftotext inside a caption",
     f"١- انسخ\n{RLE}مجموع من ر = {LRE} ١{POP}إلى م{POP}\n{RLE}مقام مربع{LRE} :{POP}ع على س{LRE}²{POP}{POP}",
     ["مجموع من ر = ١ إلى م", "مقام مربع: ع على س²"], None),
)


def text_failures():
    failures = []
    for what, text, captions, words in TEXT_CASES:
        faults = pdf_text_faults(text, captions)
        if words is None and faults:
            failures.append(f"{what}: reported {faults}")
        elif words is not None and not any(words in fault for fault in faults):
            failures.append(f"{what}: not reported (got {faults})")
    return failures


def main():
    root, html_path, pdf_path = sys.argv[1:4]
    failures = [f"the built guide: {fault}" for fault in check(root, html_path, pdf_path)]
    with open(html_path, encoding="utf-8") as source:
        html = source.read()
    with tempfile.TemporaryDirectory() as work:
        for what, mutate, words in CASES:
            broken = mutate(html)
            if broken == html:
                failures.append(f"{what}: the fixture changed nothing")
                continue
            path = os.path.join(work, "guide.html")
            with open(path, "w", encoding="utf-8") as out:
                out.write(broken)
            faults = check(root, path, pdf_path)
            if not any(words in fault for fault in faults):
                failures.append(f"{what}: not reported (got {faults})")
    # A PDF that is not one.
    faults = check(root, html_path, html_path)
    if not any("not a PDF" in fault for fault in faults):
        failures.append(f"an HTML file given as the PDF: not reported (got {faults})")
    failures.extend(text_failures())
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
