"""Glyphboard.exe closes within 2 s of being asked, whatever a click is doing.

Run inside tools/wine-desktop.sh, like palette_under_wine.py, whose helpers
it shares. The user's Word is the fake of fake_word_server.exe, hung: its
first Selection.TypeText answers only after a minute, as a Word busy with
something else does. For each case the palette is started, a cell clicked,
and, once the click has reached the state the case names, the palette asked
to close as Windows asks it; its window must go within 2 s of that, and its
program end:

- while the click waits for the hung Word, by its close box;
- with the click's failure box up, after the click's time limit, by
  WM_CLOSE, as another program asks a program to end (the box disables the
  palette, its owner, so that its own close box takes no click).

Usage: palette_closes_under_wine.py <Glyphboard.exe> <fake_word_server.exe>
                                    <close_request.exe>
                                    <palette_click_table.exe> <work dir>
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette_under_wine as pw  # noqa: E402

from palette_under_wine import Failure, wait_for, window  # noqa: E402

# The longest the palette may take to end once asked.
CLOSE_BOUND = 2.0
# How long the hung Word takes to answer the click's TypeText: longer than
# any case waits.
HANG_MS = 60000
# The palette's window class.
PALETTE_CLASS = "GlyphboardForm1"
TYPED = "Selection.TypeText"

# Each case: its name, what must have happened before the palette is asked
# (a test on the fake's log), and how it is asked.
CASES = [
    ("while the click waits for the hung Word", lambda log: any(line.startswith(TYPED) for line in log.lines),
     "/CloseBox"),
    ("with the click's failure box up", lambda log: pw.boxes(), "/Close"),
]


def run_case(palette_exe, server_exe, close_exe, cell_at, work, case):
    name, ready, how = case
    log_path = os.path.join(work, "fake-word-closes.log")
    if os.path.exists(log_path):
        os.remove(log_path)
    log = pw.FakeWordLog(log_path)
    word = subprocess.Popen([pw.WINE, server_exe, "/User", pw.windows_path(log_path), "/Hang", "TypeText",
                             str(HANG_MS)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    palette = None
    try:
        word_window = window(pw.USERS_WORD)
        pw.xdotool("windowactivate", "--sync", word_window)
        palette = subprocess.Popen([pw.WINE, palette_exe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shown = window("Glyphboard")
        time.sleep(1)  # let the window finish its start-up
        pw.click(shown, cell_at)
        wait_for(f"the click {name}", lambda: ready(log.refresh()), 40)
        asked = subprocess.run([pw.WINE, close_exe, PALETTE_CLASS, how], capture_output=True, text=True, timeout=60)
        if asked.returncode != 0:
            raise Failure(f"{name}: the palette's window did not go when asked")
        took = int(asked.stdout.split()[0]) / 1000
        if took > CLOSE_BOUND:
            raise Failure(f"{name}: the palette's window took {took:.1f} s to go")
        try:
            palette.wait(timeout=CLOSE_BOUND)
        except subprocess.TimeoutExpired:
            raise Failure(f"{name}: the palette's window went, but its program did not end")
        if pw.boxes():
            raise Failure(f"{name}: the failure box stayed")
        print(f"{name}: the window went {took:.1f} s after it was asked, and the program ended")
    finally:
        for process in (palette, word):
            if process and process.poll() is None:
                process.kill()
        subprocess.run(["wineserver", "-k"], timeout=120)
        subprocess.run(["wineserver", "-w"], timeout=120)


def main(palette_exe, server_exe, close_exe, click_table_exe, work):
    at = {row["control"]: row["at"] for row in pw.read_table(click_table_exe)}
    for case in CASES:
        run_case(palette_exe, server_exe, close_exe, at["Label1_0"], work, case)


if __name__ == "__main__":
    try:
        main(*sys.argv[1:])
    except Failure as failure:
        print(f"FAIL {failure}")
        sys.exit(1)
