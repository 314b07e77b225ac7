#!/usr/bin/python3
"""Writes the teacher's guide as one HTML file that carries its pictures.

The prose comes from guide.html.in; this script fills in what must agree
with the program: the reference card of every panel (from the catalogue and
the pictures the palette window itself shows), the recipes (the ready
expressions of palette/ready-expressions.tsv, each step a picture of its
cell, each result typed by Writer),
the pictures of the programs' windows, the version and the feedback address.

Placeholders in guide.html.in: @VERSION@, @FEEDBACK@, @CARDS@, @RECIPES@,
@TOC@ and @picture:NAME@ (a picture of the programs, from the shots folder).

Usage: make_guide.py --catalogue TSV --shots DIR --recipes DIR
                     --version V --address A --out GUIDE.html
"""

import argparse
import base64
import glob
import os
import re
import sys
from html import escape

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "palette"))
from catalogue_reader import PANELS, CatalogueError, read_catalogue  # noqa: E402
from design_tables import TableError, read_strip  # noqa: E402
from ready_expressions import ReadyExpressionError, read_ready_expressions  # noqa: E402

PANEL_NAMES = {
    "Algebra": "جبر وعمليات",
    "Letters": "حروف ودوال",
    "Geometry": "هندسة",
    "Calculus": "تفاضل وتكامل",
}

# What a cell is for, by the words of its name: the first row that matches.
PURPOSES = (
    ("تكملة", "قطعة تكمل رمزًا بدأته خلية قبلها: اضغطها بعد كل ما يقع تحت الرمز"),
    ("حد علوي", "حدّ أعلى للتكامل: يوضع فوق علامة التكامل"),
    ("حد تكامل علوي", "حدّ أعلى للتكامل: يوضع فوق علامة التكامل"),
    ("حد التكامل العلوي", "حدّ أعلى للتكامل: يوضع فوق علامة التكامل"),
    ("حد سفلي", "حدّ أدنى للتكامل: يوضع تحت علامة التكامل"),
    ("حد تكامل سفلي", "حدّ أدنى للتكامل: يوضع تحت علامة التكامل"),
    ("غلق", "يغلق القوس الذي فتحته الخلية المقابلة له"),
    ("قوس", "يفتح قوسًا تغلقه الخلية المقابلة له"),
    ("جذر", "علامة الجذر: اكتب بعدها ما تحت الجذر، وبين كل قطعتين خلية التكملة"),
    ("بسط", "قطعة في البسط، فوق خط الكسر: تتبعها قطعة المقام"),
    ("مقام", "قطعة في المقام، تحت خط الكسر: تأتي بعد قطعة البسط"),
    ("نهاية", "لكتابة النهايات"),
    ("مجموع", "لكتابة المجموع"),
    ("مشتقة", "لكتابة المشتقات"),
)
DEFAULT_PURPOSE = "يكتب الرمز في موضع المؤشر"
# A recipe's step that types only a space, which a dotted box would hide.
SPACE_STEP = "اضغط مفتاح المسافة"
# Under a recipe's cell that deletes the character before the insertion
# point first.
DELETES_BEFORE = "تحذف أولًا الحرف الذي قبل المؤشر"
DELETE_FIRST = "يحذف الحرف الذي قبل المؤشر أولًا، ثم يكتب"
EMPTY_CELL = "خلية فارغة: لا تكتب شيئًا"


class GuideError(Exception):
    pass


def picture(path, alt, css=""):
    """An <img> carrying the PNG file itself, so the guide is one file."""
    if not os.path.isfile(path):
        raise GuideError(f"missing picture {path}")
    with open(path, "rb") as source:
        data = base64.b64encode(source.read()).decode("ascii")
    klass = f' class="{css}"' if css else ""
    return (f'<img{klass} alt="{escape(alt)}" data-source="{escape(os.path.basename(path))}" '
            f'src="data:image/png;base64,{data}">')


def purpose(entry):
    if not entry.name:
        return EMPTY_CELL
    text = next((p for words, p in PURPOSES if words in entry.name), DEFAULT_PURPOSE)
    return f"{DELETE_FIRST}. {text}" if entry.delete_first else text


def cards(entries, shots):
    out = []
    for panel in PANELS:
        out.append(f'<h3 id="card-{panel}">لوحة «{PANEL_NAMES[panel]}»</h3>')
        out.append(f'<figure>{picture(os.path.join(shots, f"palette-{panel}.png"), PANEL_NAMES[panel])}'
                   f'<figcaption>اللوحة بعد الضغط على زر «{PANEL_NAMES[panel]}»</figcaption></figure>')
        out.append('<table class="card"><tr><th>الخلية</th><th>مكانها</th><th>الاسم</th>'
                   '<th>الاستعمال</th></tr>')
        for entry in (e for e in entries if e.panel == panel):
            row, column = divmod(entry.index, 14)
            cell = picture(os.path.join(shots, "cells", f"{panel}-{entry.index}.png"), entry.name or "—")
            out.append(f'<tr id="cell-{panel}-{entry.index}" data-name="{escape(entry.name, quote=True)}">'
                       f'<td class="cell">{cell}</td>'
                       f'<td>صف {row + 1}، عمود {column + 1}</td>'
                       f'<td class="name">{escape(entry.name) or "—"}</td>'
                       f'<td>{escape(purpose(entry))}</td></tr>')
        out.append("</table>")
    return "\n".join(out)


def result_pages(recipes_dir, count):
    """Writer's pages: the sample worksheet, then one page a recipe."""
    pages = sorted(glob.glob(os.path.join(recipes_dir, "recipes-*.png")),
                   key=lambda p: int(re.search(r"-(\d+)\.png$", p).group(1)))
    if len(pages) != count + 1:
        raise GuideError(f"{recipes_dir}: {len(pages)} rendered pages for {count} recipes and the worksheet")
    return pages


def recipe_steps(steps, cells, strip, shots):
    out = ['<ol class="steps">']
    for number, step in enumerate(steps, 1):
        if step.kind == "text" and step.text == " ":
            what = SPACE_STEP
        elif step.kind == "text":
            what = f'اكتب <span class="typed">{escape(step.text)}</span>'
        elif step.kind == "raised":
            what = (f'اكتب مرفوعًا <span class="typed raised">{escape(step.text)}</span>'
                    f'<br><a href="#raise">كيف ترفع؟</a>')
        elif step.kind == "strip":
            face = strip[step.index].face
            what = (picture(os.path.join(shots, "cells", f"Strip-{step.index}.png"), face)
                    + f"<br>الشريط: {escape(face)}")
        else:
            entry = cells.get((step.panel, step.index))
            if entry is None:
                raise GuideError(f"no palette cell {step.panel} {step.index}")
            what = (f'<a href="#cell-{step.panel}-{step.index}">'
                    f'{picture(os.path.join(shots, "cells", f"{step.panel}-{step.index}.png"), entry.name)}</a>'
                    f"<br>{escape(PANEL_NAMES[step.panel])}: {escape(entry.name)}")
            if entry.delete_first:
                what += f"<br>{DELETES_BEFORE}"
        out.append(f'<li><span class="n">{number}</span>{what}</li>')
    out.append("</ol>")
    return "".join(out)


def recipes_html(recipes, pages, cells, strip, shots):
    out = []
    for number, (recipe, page) in enumerate(zip(recipes, pages[1:]), 1):
        out.append(f'<div class="recipe" id="recipe-{number}"><h3>{escape(recipe.name)}</h3>'
                   f"<p>اضغط بالترتيب:</p>{recipe_steps(recipe.steps, cells, strip, shots)}"
                   f'<span class="result">النتيجة في المستند: {picture(page, recipe.name)}</span></div>')
    return "\n".join(out)


def toc(template):
    items = re.findall(r'<h2(?: class="[^"]*")? id="([^"]+)">([^<]+)</h2>', template)
    return "<ol>" + "".join(f'<li><a href="#{i}">{t}</a></li>' for i, t in items) + "</ol>"


def build(args):
    entries = read_catalogue(args.catalogue)
    cells = {(e.panel, e.index): e for e in entries}
    strip = read_strip()
    recipes = read_ready_expressions()
    pages = result_pages(args.recipes, len(recipes))
    with open(os.path.join(HERE, "guide.html.in"), encoding="utf-8") as source:
        text = source.read()
    with open(os.path.join(HERE, "guide.css"), encoding="utf-8") as source:
        css = source.read()
    feedback = (f'على العنوان <span class="latin">{escape(args.address)}</span>' if args.address
                else "عبر من وزّع عليك البرنامج")
    fills = {
        "@CSS@": css,
        "@TOC@": toc(text),
        "@VERSION@": escape(args.version),
        "@FEEDBACK@": feedback,
        "@CARDS@": cards(entries, args.shots),
        "@RECIPES@": recipes_html(recipes, pages, cells, strip, args.shots),
        "@WORKSHEET@": picture(pages[0], "ورقة عمل في الوورد", "page"),
    }
    for key, value in fills.items():
        text = text.replace(key, value)
    text = re.sub(r"@picture:([\w.-]+)@",
                  lambda m: picture(os.path.join(args.shots, m.group(1)), m.group(1)), text)
    leftover = re.search(r"@[\w:.-]+@", text)
    if leftover:
        raise GuideError(f"guide.html.in: unknown placeholder {leftover.group(0)}")
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("catalogue", "shots", "recipes", "version", "out"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("--address", default="")
    args = parser.parse_args()
    try:
        text = build(args)
    except (CatalogueError, TableError, ReadyExpressionError, GuideError) as error:
        sys.exit(f"make_guide.py: {error}")
    with open(args.out, "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
