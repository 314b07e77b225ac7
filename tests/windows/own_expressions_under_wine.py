"""The teacher's own expressions in Glyphboard.exe end to end under wine.

Run inside tools/wine-desktop.sh, like palette_under_wine.py, whose helpers
it shares. The user's Word is the fake of fake_word_server.exe, a Word with
Application.UndoRecord that logs its document after every change. In order:

(a) Ctrl+Shift+F1 opens the finder; "قانون", a word of the quadratic
    formula's name, and Enter leave the document holding exactly that
    formula's runs, each in its font and its powers raised (Word's
    superscript), as one step of Word's undo list titled with its name, and
    the next key typed in Word lands after it;
(b) that text selected in Word and saved through the palette's right-click
    menu under a name is typed with the same runs, the raised ones raised,
    from the finder after the palette has been restarted;
(c) a file of hers with a damaged line: the finder says so, the sound
    expression is typed, and the file is left as it was;
(d) a shared file imported through the finder's list menu and the open
    dialog, its expression's name in use: both are kept, and the damaged
    file is kept whole beside the new one, the note she sees naming it;
(e) a name of exactly 100 characters starting with "#", and the twin that
    "keep both" makes of it, typed from the finder after a restart under
    their own names;
(f) her file held by another program with no sharing: the finder says it
    cannot be read and why, a save is refused before any name is asked,
    and the file is byte-identical afterwards.

Usage: own_expressions_under_wine.py <Glyphboard.exe> <fake_word_server.exe>
                                     <palette_click_table.exe>
                                     <palette_expressions_table.exe>
                                     <expressions_file_probe.exe> <work dir>
"""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette_under_wine as pw  # noqa: E402

from palette_under_wine import Failure, xdotool, wait_for, window  # noqa: E402

# The ready expression typed first, as the gallery names it, and what the
# test types into the finder for it: a word inside its name.
READY = "القانون العام والمميز: حل المعادلة التربيعية"
READY_QUERY = "قانون"
# The name her saved selection gets.
SAVED = "تجربة"
# A key typed in Word after the insertion.
NEXT_KEY = "ب"
TEXT_FONT = "Traditional Arabic"
# Titles of the palette's questions and notes on her expressions.
SAVE_TITLE = "^حفظ التحديد كتعبير$"
# The palette menu's entry that saves the selection, and the finder's list
# menu's entry that imports (off her expressions), counted from 0.
MENU_SAVE_ENTRY = 1
IMPORT_ENTRY = 1
IMPORT_TITLE = "^استيراد تعبيرات$"
# The longest name, starting with "#", and the twin "keep both" makes of it.
LONG_NAME = "#١ تجربة" + "س" * 92
LONG_TWIN = LONG_NAME[:96] + " (2)"
# What finds the two of them, and nothing else, and how the finder marks hers.
LONG_QUERY = "سسسسسس"
OWN_KIND = "تعبير من تعبيراتي"
# What the notes on a file held by another program begin with.
UNREAD_NOTE = "تعذرت قراءة ملف تعبيراتك"
HELD_REASON = "مفتوح في برنامج آخر يمنع قراءته"
REFUSED_NOTE = "لم يحفظ التغيير"
# What the note on the damaged file kept before her first change begins with.
KEPT_NOTE = "حُفظ ملف التعبيرات كما كان"


def log_text(text):
    """A text as the fake Word logs it (LogText.h)."""
    units = text.encode("utf-16-le")
    shown = ""
    for i in range(0, len(units), 2):
        unit = int.from_bytes(units[i:i + 2], "little")
        shown += chr(unit) if 0x20 <= unit < 0x7F else f"\\u{unit:04X}"
    return shown


def merged(runs):
    """Neighbouring runs of one font as one, as the document shows them."""
    result = []
    for font, text in runs:
        if result and result[-1][0] == font:
            result[-1] = (font, result[-1][1] + text)
        elif text:
            result.append((font, text))
    return result


def read_expressions(table_exe):
    output = subprocess.run([pw.WINE, table_exe], capture_output=True, text=True, timeout=120,
                            encoding="utf-8").stdout
    expressions = {}
    for line in output.splitlines():
        name, font, text = line.rstrip("\r").split("\t")
        expressions.setdefault(name, []).append((font, text))
    return expressions


class Document:
    """The fake Word's document as its log says after each change: its
    runs and selection, then Word's undo list."""

    def __init__(self, log):
        self.log = log

    def last(self):
        lines = self.log.refresh().lines
        runs, undo = None, None
        for line in lines:
            if line.startswith("document "):
                fields = line.split("\t")
                start, end = (int(n) for n in fields[0].split()[1:3])
                runs = {"selection": (start, end),
                        "runs": [(fields[i], fields[i + 1]) for i in range(1, len(fields) - 1, 2)]}
                undo = None  # its undo list is the line after it
            elif line.startswith("undo list"):
                undo = line.split("\t")[1:]
        return runs, undo

    def wait_for(self, what, runs, timeout=20):
        def matches():
            state, undo = self.last()
            return state and state["runs"] == runs and undo is not None
        try:
            wait_for(what, matches, timeout)
        except Failure:
            raise Failure(f"{what}: the document holds {self.last()[0]}, expected {runs}")
        return self.last()

    def wait_for_undo(self, what, steps, timeout=10):
        """Waits for Word's undo list to be `steps` (names, oldest first),
        as it is once the insertion's undo record has ended."""
        try:
            wait_for(what, lambda: self.last()[1] == steps, timeout)
        except Failure:
            raise Failure(f"{what}: the undo list is {self.last()[1]}, expected {steps}")


def roaming_folder():
    """%APPDATA% of the prefix's user, as a path of this machine."""
    shown = subprocess.run([pw.WINE, "cmd", "/c", "echo", "%APPDATA%"], capture_output=True, text=True,
                           timeout=120).stdout.strip()
    return subprocess.run([pw.WINE, "winepath", "-u", shown], capture_output=True, text=True,
                          timeout=60).stdout.strip()


def start_palette(palette_exe):
    process = subprocess.Popen([pw.WINE, palette_exe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    palette = window("Glyphboard")
    time.sleep(1)  # let the window finish its start-up
    return process, palette


def stop_palette(process, palette, exit_at):
    pw.click(palette, exit_at)
    process.wait(timeout=30)


def type_from_finder(word_window, query):
    """Opens the finder from Word, types `query` and Enter."""
    xdotool("key", "ctrl+shift+F1")
    finder = pw.take_keyboard(window(pw.FINDER_TITLE, 15))
    xdotool("type", "--delay", "100", query)
    xdotool("key", "Return")
    wait_for("the keyboard back in Word", lambda: xdotool("getactivewindow") == [word_window], 15)
    return finder


def answer_note(probe_exe, what, *parts):
    """Checks that the note that shows says `parts`, and closes it."""
    note = pw.take_keyboard(window(SAVE_TITLE, 15))
    said = subprocess.run([pw.WINE, probe_exe, "text", SAVE_TITLE.strip("^$")], capture_output=True, text=True,
                          timeout=60, encoding="utf-8").stdout
    if any(part not in said for part in parts):
        raise Failure(f"{what}: the note says {said!r}, expected {parts}")
    xdotool("key", "Return")
    wait_for(f"{what}: the note to close",
             lambda: note not in xdotool("search", "--onlyvisible", "--name", SAVE_TITLE), 15)


def finder_rows(probe_exe):
    """The rows the finder's list shows, read by the probe."""
    return subprocess.run([pw.WINE, probe_exe, "results"], capture_output=True, text=True, timeout=60,
                          encoding="utf-8").stdout.splitlines()


def save_selection_as(palette, at, name):
    """Saves Word's selection through the palette's menu under `name`."""
    pw.choose_menu_entry(palette, at, MENU_SAVE_ENTRY)
    ask = pw.take_keyboard(window(SAVE_TITLE, 15))
    xdotool("type", "--delay", "60", name)
    xdotool("key", "Return")
    return ask


def main(palette_exe, server_exe, click_table_exe, table_exe, probe_exe, work):
    at = {row["control"]: row["at"] for row in pw.read_table(click_table_exe)}
    exit_at = at["Command2"]
    expressions = read_expressions(table_exe)
    ready = merged(expressions[log_text(READY)])
    if not any(font.endswith(" raised") for font, _ in ready):
        raise Failure(f"{READY} has no raised run to type")
    log_path = os.path.join(work, "fake-word-own.log")
    if os.path.exists(log_path):
        os.remove(log_path)
    log = pw.FakeWordLog(log_path)
    document = Document(log)
    started = time.monotonic()

    subprocess.run(["setxkbmap", "-layout", "us,ara"], check=True, timeout=30)
    registered = subprocess.run([pw.WINE, server_exe, "/RegServer", pw.windows_path(log_path)],
                                capture_output=True, text=True, timeout=120)
    if "registered" not in registered.stdout.split():
        raise Failure(f"the fake Word could not be registered: {registered.stdout}{registered.stderr}")
    stored = os.path.join(roaming_folder(), "Glyphboard", "expressions.tsv")
    if os.path.exists(stored):
        os.remove(stored)

    subprocess.Popen([pw.WINE, server_exe, "/User", pw.windows_path(log_path)], stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL)
    word_window = window(pw.USERS_WORD)
    xdotool("windowactivate", "--sync", word_window)
    process, palette = start_palette(palette_exe)
    try:
        # (a) A ready expression from the finder: its runs, one undo step
        # titled with its name, and the next key after it.
        type_from_finder(word_window, READY_QUERY)
        state, _ = document.wait_for("the ready expression typed", ready)
        length = sum(len(re.sub(r"\\u[0-9A-F]{4}", "u", text)) for _, text in ready)
        document.wait_for_undo("one undo step titled with its name", [log_text(READY)])
        if state["selection"] != (length, length):
            raise Failure(f"the insertion point is at {state['selection']}, expected after the expression")
        xdotool("type", "--delay", "100", NEXT_KEY)
        document.wait_for("the next key after the expression", merged(ready + [(TEXT_FONT, log_text(NEXT_KEY))]))
        print(f"(a) the ready expression typed as one undo step; {time.monotonic() - started:.1f} s")

        # (b) The expression's text selected in Word, saved through the
        # palette's menu, typed again after a restart.
        xdotool("key", "BackSpace")
        document.wait_for("the next key taken back", ready)
        xdotool("key", "ctrl+a")
        pw.choose_menu_entry(palette, at["Label1_20"], MENU_SAVE_ENTRY)
        ask = pw.take_keyboard(window(SAVE_TITLE, 15))
        xdotool("type", "--delay", "100", SAVED)
        xdotool("key", "Return")
        wait_for("the name dialog to close", lambda: ask not in xdotool("search", "--onlyvisible", "--name",
                                                                          SAVE_TITLE), 15)
        wait_for("the saved expression in her file",
                 lambda: os.path.exists(stored) and SAVED.encode() in open(stored, "rb").read(), 15)
        xdotool("windowactivate", "--sync", word_window)
        stop_palette(process, palette, exit_at)
        process, palette = start_palette(palette_exe)
        xdotool("windowactivate", "--sync", word_window)
        xdotool("key", "BackSpace")
        _, before = document.wait_for("the selection deleted", [])
        type_from_finder(word_window, SAVED)
        document.wait_for("the saved expression typed after a restart", ready)
        document.wait_for_undo("its own undo step", before + [log_text(SAVED)])
        print(f"(b) the saved selection typed again after a restart; {time.monotonic() - started:.1f} s")

        # (c) A damaged line in her file: the sound expression still types,
        # and the file is kept as it was.
        stop_palette(process, palette, exit_at)
        with open(stored, "rb") as source:
            damaged = source.read() + "تالف\tArial\tس\n".encode()
        with open(stored, "wb") as target:
            target.write(damaged)
        process, palette = start_palette(palette_exe)
        xdotool("windowactivate", "--sync", word_window)
        xdotool("key", "ctrl+a", "BackSpace")
        document.wait_for("the document emptied", [])
        xdotool("key", "ctrl+shift+F1")
        note = pw.take_keyboard(window(SAVE_TITLE, 15))
        xdotool("key", "Return")
        wait_for("the note to close", lambda: note not in xdotool("search", "--onlyvisible", "--name", SAVE_TITLE),
                 15)
        try:
            finder = window(pw.FINDER_TITLE, 5)
        except Failure:
            # Wine's X11 driver passes the activation on asynchronously: a
            # late deactivation from the closed note can close the finder
            # that has just shown. The note is told only once; the shortcut
            # opens the finder again.
            xdotool("key", "ctrl+shift+F1")
            finder = window(pw.FINDER_TITLE, 15)
        pw.take_keyboard(finder)
        xdotool("type", "--delay", "100", SAVED)
        xdotool("key", "Return")
        document.wait_for("the sound expression of a damaged file typed", ready)
        with open(stored, "rb") as source:
            if source.read() != damaged:
                raise Failure("the damaged file was changed")
        print(f"(c) a damaged file loaded its sound expression and was kept; {time.monotonic() - started:.1f} s")

        # (d) A file whose expression has a name in use, imported through
        # the finder's list menu and the open dialog: Enter takes the
        # question's default, keeping both; the damaged file is kept
        # beside the new one.
        shared = os.path.join(work, "shared-expressions.tsv")
        with open(shared, "w", encoding="utf-8") as target:
            target.write(f"glyphboard expressions 1\n{SAVED}\tAl-DizaDorvan\t[\n")
        xdotool("key", "ctrl+shift+F1")
        finder = pw.take_keyboard(window(pw.FINDER_TITLE, 15))
        width, height = pw.size_of(finder)
        # Below the results, above the save button: entries export, import.
        pw.choose_menu_entry(finder, (width // 2, height - 70), IMPORT_ENTRY)
        pw.take_keyboard(window(IMPORT_TITLE, 15))
        xdotool("type", "--delay", "50", pw.windows_path(shared))
        xdotool("key", "Return")
        question = pw.take_keyboard(window(SAVE_TITLE, 15))
        xdotool("key", "Return")
        wait_for("the question to close",
                 lambda: question not in xdotool("search", "--onlyvisible", "--name", SAVE_TITLE), 15)
        wait_for("both kept in her file",
                 lambda: f"{SAVED} (2)\tAl-DizaDorvan\t[\n".encode() in open(stored, "rb").read(), 15)
        kept = [name for name in os.listdir(os.path.dirname(stored)) if name.startswith("expressions.tsv.damaged-")]
        if len(kept) != 1 or open(os.path.join(os.path.dirname(stored), kept[0]), "rb").read() != damaged:
            raise Failure(f"the damaged file is not kept whole beside the new one: {kept}")
        # She is told where, in the note she sees.
        answer_note(probe_exe, "the damaged file kept", KEPT_NOTE, kept[0])
        print(f"(d) an import kept both expressions of one name; {time.monotonic() - started:.1f} s")
        xdotool("key", "Escape")

        # (e) The longest name and its twin, saved from the palette's menu,
        # listed by the finder after a restart under their own names.
        xdotool("windowactivate", "--sync", word_window)
        xdotool("key", "ctrl+a")
        ask = save_selection_as(palette, at["Label1_20"], LONG_NAME)
        escaped = ("\\" + LONG_NAME + "\t").encode()
        wait_for("the long name in her file", lambda: escaped in open(stored, "rb").read(), 20)
        xdotool("windowactivate", "--sync", word_window)
        xdotool("key", "ctrl+a")
        ask = save_selection_as(palette, at["Label1_20"], LONG_NAME)
        wait_for("the name dialog to close", lambda: ask not in xdotool("search", "--onlyvisible", "--name",
                                                                          SAVE_TITLE), 15)
        pw.take_keyboard(window(SAVE_TITLE, 15))
        xdotool("key", "Return")  # the question's default: keep both
        wait_for("the twin in her file", lambda: (LONG_TWIN + "\t").encode() in open(stored, "rb").read(), 20)
        xdotool("windowactivate", "--sync", word_window)
        stop_palette(process, palette, exit_at)
        process, palette = start_palette(palette_exe)
        xdotool("windowactivate", "--sync", word_window)
        xdotool("key", "ctrl+shift+F1")
        pw.take_keyboard(window(pw.FINDER_TITLE, 15))
        xdotool("type", "--delay", "100", LONG_QUERY)
        expected = [f"{LONG_NAME} — {OWN_KIND}", f"{LONG_TWIN} — {OWN_KIND}"]
        wait_for("both long names listed after a restart", lambda: finder_rows(probe_exe) == expected, 15)
        xdotool("key", "Escape")
        wait_for("the keyboard back in Word", lambda: xdotool("getactivewindow") == [word_window], 15)
        print(f"(e) a 100-character name and its twin survived a restart; {time.monotonic() - started:.1f} s")

        # (f) Her file held by another program with no sharing.
        stop_palette(process, palette, exit_at)
        with open(stored, "rb") as source:
            held_bytes = source.read()
        holder = subprocess.Popen([pw.WINE, probe_exe, "hold", pw.windows_path(stored)], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)
        try:
            if holder.stdout.readline().strip() != "held":
                raise Failure("the probe could not hold her file")
            process, palette = start_palette(palette_exe)
            xdotool("windowactivate", "--sync", word_window)
            xdotool("key", "ctrl+shift+F1")
            answer_note(probe_exe, "the finder opened", UNREAD_NOTE, HELD_REASON)
            xdotool("key", "Escape")
            xdotool("windowactivate", "--sync", word_window)
            xdotool("key", "ctrl+a")
            pw.choose_menu_entry(palette, at["Label1_20"], MENU_SAVE_ENTRY)
            # The refusal comes before any name is asked.
            answer_note(probe_exe, "a save", REFUSED_NOTE, HELD_REASON)
        finally:
            holder.stdin.close()
            holder.wait(timeout=60)
        with open(stored, "rb") as source:
            if source.read() != held_bytes:
                raise Failure("her file held by another program was changed")
        print(f"(f) a file held by another program was said, refused and kept; {time.monotonic() - started:.1f} s")
        stop_palette(process, palette, exit_at)
    finally:
        if process.poll() is None:
            process.kill()


if __name__ == "__main__":
    try:
        main(*sys.argv[1:])
    except Failure as failure:
        print(f"FAIL {failure}")
        sys.exit(1)
