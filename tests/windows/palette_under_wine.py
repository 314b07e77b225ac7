"""Glyphboard.exe end to end under wine, on a real (virtual) X display.

Run inside tools/wine-desktop.sh, which provides DISPLAY, WINEPREFIX and
WINE. The test registers the fake Word's automation classes (single-use, as
Word's: a creation would start a hidden Word without a document), starts an
editor (notepad) and the palette with no Word shown, checks that the palette
is kept above other windows, clicks a cell and closes the failure box with
Cancel; starts the fake user's Word (a shown window with a document, an
out-of-process fake that logs every call) and activates it; clicks every
cell of the four panels and every strip cell in view, one at a time;
compares the fake's log with what the palette's tables say each click
types; checks that no hidden Word was ever started and that the user's Word
is still the active window; opens the finder through the first entry of
the palette's right-click menu, types an
Arabic name without its hamza and Enter, and checks the symbol is typed and
Word active again; opens it by Ctrl+Shift+F1 and closes it with Esc without
typing; collapses and expands the window; and ends the palette with its exit button. Last it
starts the palette at 125 % and 150 % and checks that the window is the
design scaled whole. Before any cell is hovered it takes a picture of each
panel as the window shows it, for the panel picture checks of the native
build.

Usage: palette_under_wine.py <Glyphboard.exe> <fake_word_server.exe>
                             <palette_click_table.exe> <work dir> [<shots dir>]

Standard library only (Debian's /usr/bin/python3).
"""

import os
import shutil
import subprocess
import sys
import time

WINE = os.environ.get("WINE", "wine")
# Picture1 in the window's client area, and its picture's size, in pixels.
PICTURE1_AT = (79, 1)
PANEL_SIZE = (628, 139)
# The calls whose order and arguments the test compares; releases and the
# font objects' gets are the link's own business.
COMPARED = ("Window.Selection", "Selection.TypeBackspace", "Font.NameBi put", "Font.NameAscii put",
            "Selection.TypeText")
# What a creation of Word's classes logs; the palette must never cause it.
HIDDEN_WORD = "hidden Word started"
USERS_WORD = "Sheet1 - Word"


# The expanded client size at 125 % and 150 %: 10605 x 2640 twips.
SCALED_SIZES = [(120, (884, 220)), (144, (1061, 264))]
# Client sizes of the two views and the icons that switch them, in pixels.
EXPANDED = (707, 176)
COLLAPSED = (52, 38)
COLLAPSE_ICON = (79 + 20, 1 + 140 + 15)
# The finder's window title.
FINDER_TITLE = "^بحث عن رمز$"
# What the test types into the finder: the name of Algebra cell 3, "أقل من",
# without its hamza.
FINDER_QUERY = "اقل من"
EXPAND_ICON = (25, 18)


# The whole run ends before CTest's timeout, so that tools/wine-desktop.sh
# still cleans up after a run that hangs.
RUN_DEADLINE = time.monotonic() + 540


class Failure(Exception):
    pass


class FakeWordLog:
    """The fake's log file, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.lines = []
        self.typed = 0
        self._offset = 0
        self._partial = b""

    def refresh(self):
        try:
            with open(self.path, "rb") as source:
                source.seek(self._offset)
                data = source.read()
        except FileNotFoundError:
            return self
        self._offset += len(data)
        *complete, self._partial = (self._partial + data).split(b"\n")
        for line in complete:
            text = line.decode("utf-8")
            self.lines.append(text)
            self.typed += text.startswith("Selection.TypeText")
        return self


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=30).stdout.split()


def wait_for(what, condition, timeout):
    deadline = min(time.monotonic() + timeout, RUN_DEADLINE)
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.02)
    raise Failure(f"timed out after {timeout} s waiting for {what}")


def window(title, timeout=30):
    return wait_for(f"a window named {title!r}",
                    lambda: (xdotool("search", "--onlyvisible", "--name", title) or [None])[0], timeout)


def boxes():
    return xdotool("search", "--onlyvisible", "--name", "^Close Program$")


def size_of(palette):
    for word in xdotool("getwindowgeometry", palette):
        if "x" in word and word.replace("x", "").isdigit():
            width, height = word.split("x")
            return int(width), int(height)
    return None


def collapsed(size):
    # The window manager keeps a window wide enough for its title bar's
    # buttons, so only the height is exact.
    return size and size[1] == COLLAPSED[1] and COLLAPSED[0] <= size[0] < EXPANDED[0]


def check_size(palette, expected):
    if size_of(palette) != expected:
        raise Failure(f"the window is {size_of(palette)}, expected {expected}")


def click(palette, at):
    xdotool("mousemove", "--window", palette, str(at[0]), str(at[1]), "click", "1")


def take_keyboard(finder):
    """Gives the shown finder the X focus. Windows lets the finder take the
    keyboard itself (SetForegroundWindow, allowed to the process that got
    the last input), but wine's X11 driver passes the X focus only between
    windows of a process that holds it, and the palette never does; so the
    test activates the window as it does the failure box."""
    xdotool("windowactivate", "--sync", finder)
    wait_for("the finder to take the keyboard", lambda: xdotool("getactivewindow") == [finder], 15)
    return finder


def right_click(palette, at):
    xdotool("mousemove", "--window", palette, str(at[0]), str(at[1]), "click", "3")


def choose_menu_entry(palette, at, entry):
    """Right-clicks the window `palette` at `at` and clicks entry number `entry`
    (from 0) of the menu that opens at the pointer, right to left: its
    entries lie left of the pointer, one menu item height (19 pixels with
    wine's message font at 96 DPI) apart."""
    right_click(palette, at)
    time.sleep(1)
    height = 19
    xdotool("mousemove_relative", "--", "-20", str(height // 2 + entry * height + 3))
    time.sleep(0.3)
    xdotool("click", "1")


def windows_path(path):
    return subprocess.run([WINE, "winepath", "-w", path], capture_output=True, text=True,
                          timeout=60).stdout.strip()


def read_table(table_exe):
    output = subprocess.run([WINE, table_exe], capture_output=True, text=True, timeout=120,
                            encoding="utf-8").stdout
    rows = []
    for line in output.splitlines():
        button, control, x, y, delete_first, font, text, picture = line.rstrip("\r").split("\t")
        rows.append({"button": button, "control": control, "at": (int(x), int(y)),
                     "delete_first": delete_first == "1", "font": font, "text": text, "picture": picture})
    # Each panel button with its 56 cells, the strip cells in view, the exit.
    buttons = panel_pictures(rows)
    cells = [row for row in rows if row["button"] and row["control"] != row["button"]]
    if not buttons or len(cells) != 56 * len(buttons) or rows[-1]["control"] != "Command2":
        raise Failure(f"the click table has {len(rows)} rows for {len(buttons)} panels")
    return rows


def panel_pictures(rows):
    """The panel buttons in the table's order, the base panel's first, each
    with the control whose picture shows its panel."""
    return {row["button"]: row["picture"] for row in rows if row["picture"]}


def expected_calls(row):
    calls = ["Window.Selection get"]
    if row["delete_first"]:
        calls.append("Selection.TypeBackspace method")
    # Every font slot takes the math font for the text; afterwards the
    # right-to-left one is "Traditional Arabic" and the Latin one what it was.
    calls += [f'Font.NameBi put named[-3] "{row["font"]}"',
              f'Font.NameAscii put named[-3] "{row["font"]}"',
              f'Selection.TypeText method "{row["text"]}"',
              'Font.NameBi put named[-3] "Traditional Arabic"',
              'Font.NameAscii put named[-3] "Calibri"']
    return calls


def screenshot(palette, shots, owner):
    x, y = PICTURE1_AT
    width, height = PANEL_SIZE
    subprocess.run(["import", "-window", palette, "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                    os.path.join(shots, f"{owner}.png")], check=True, timeout=60)


def main(palette_exe, server_exe, table_exe, work, shots=None):
    rows = read_table(table_exe)
    at = {row["control"]: row["at"] for row in rows}
    log_path = os.path.join(work, "fake-word.log")
    if os.path.exists(log_path):
        os.remove(log_path)
    log = FakeWordLog(log_path)

    started = time.monotonic()
    # A teacher's keyboard: Latin and Arabic layouts, set before any wine
    # program reads the keyboard. xdotool then types each Arabic letter on a
    # key of the Arabic group, and wine's X11 driver turns it into that
    # letter's WM_CHAR; without the group xdotool would remap a spare key
    # for each letter and back, and a letter read after the remapping was
    # undone would be lost.
    subprocess.run(["setxkbmap", "-layout", "us,ara"], check=True, timeout=30)
    # Word's classes registered: a palette that created one would start a
    # hidden Word, which the log would show.
    registered = subprocess.run([WINE, server_exe, "/RegServer", windows_path(log_path)],
                                capture_output=True, text=True, timeout=120)
    if "registered" not in registered.stdout.split():
        raise Failure(f"the fake Word could not be registered: {registered.stdout}{registered.stderr}")

    # An ordinary window: the palette must stay above it.
    subprocess.Popen([WINE, "notepad"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    editor = window("Notepad")
    process = subprocess.Popen([WINE, palette_exe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        palette = window("Glyphboard")
        time.sleep(1)  # let the window finish its start-up
        if "_NET_WM_STATE_ABOVE" not in subprocess.run(["xprop", "-id", palette, "_NET_WM_STATE"],
                                                       capture_output=True, text=True).stdout:
            raise Failure("the palette is not kept above other windows")

        if shots:
            shutil.rmtree(shots, ignore_errors=True)
            os.makedirs(shots)
            # The overlay panels, then the base panel again.
            pictures = panel_pictures(rows)
            buttons = list(pictures)
            for button in buttons[1:] + buttons[:1]:
                click(palette, at[button])
                time.sleep(0.5)
                screenshot(palette, shots, pictures[button])

        # No Word shown: the click ends with the failure box; Cancel closes
        # it. No Word is started for it.
        click(palette, at["Label1_0"])
        box = wait_for("the failure box", lambda: (boxes() or [None])[0], 30)
        xdotool("windowactivate", "--sync", box)
        xdotool("key", "--clearmodifiers", "Escape")
        wait_for("the failure box to close", lambda: not boxes(), 15)
        # The window the user typed in has the activation back.
        wait_for("the editor to be active again", lambda: xdotool("getactivewindow") == [editor], 10)
        print(f"failure box shown and cancelled after {time.monotonic() - started:.1f} s")
        time.sleep(2)
        if HIDDEN_WORD in log.refresh().lines:
            raise Failure("a click without Word started a hidden Word")

        # The user's Word, the active window she types in.
        users_word = subprocess.Popen([WINE, server_exe, "/User", windows_path(log_path)],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        word_window = window(USERS_WORD)
        xdotool("windowactivate", "--sync", word_window)

        clicked = []
        for row in rows:
            if row["control"].startswith("Command"):
                if row["control"] != "Command2":
                    click(palette, row["at"])  # a panel button: types nothing
                continue
            before = log.typed
            click(palette, row["at"])
            timeout = 20
            try:
                wait_for(f"the insertion of {row['button']} {row['control']}",
                         lambda: log.refresh().typed > before, timeout)
            except Failure:
                if boxes():
                    raise Failure(f"{row['button']} {row['control']} showed the failure box")
                raise
            clicked.append(row)
        print(f"{len(clicked)} clicks typed after {time.monotonic() - started:.1f} s")
        if xdotool("getactivewindow") != [word_window]:
            raise Failure("clicking the palette took the activation from Word")

        # The finder. The first entry of the palette's right-click menu
        # opens it with the keyboard; a keyword and Enter type its cell as a click on the cell
        # does and give the keyboard back to Word. Ctrl+Shift+F1 opens
        # it from Word, and Esc closes it without typing.
        # The name is typed in Arabic as a teacher types it, without the
        # hamza of "أقل من": the finder forgives it and lists that cell first.
        less = next(row for row in rows if row["button"] == "Command3" and row["control"] == "Label1_3")
        choose_menu_entry(palette, at["Label1_20"], 0)
        finder = take_keyboard(window(FINDER_TITLE, 15))
        before = log.typed
        xdotool("type", "--delay", "100", FINDER_QUERY)
        xdotool("key", "Return")
        wait_for("the finder's insertion", lambda: log.refresh().typed > before, 20)
        clicked.append(less)
        wait_for("the keyboard back in Word", lambda: xdotool("getactivewindow") == [word_window], 15)
        xdotool("key", "ctrl+shift+F1")
        take_keyboard(window(FINDER_TITLE, 15))
        xdotool("type", "--delay", "100", "union")
        xdotool("key", "Escape")
        wait_for("the keyboard back in Word", lambda: xdotool("getactivewindow") == [word_window], 15)
        time.sleep(1)
        if log.refresh().typed != before + 1:
            raise Failure("Esc in the finder typed a symbol")
        print(f"the finder typed by right click and Enter, and Esc typed nothing; "
              f"{time.monotonic() - started:.1f} s")

        # The collapse icon shrinks the window to the expand icon's square,
        # which gives back the whole palette.
        check_size(palette, EXPANDED)
        click(palette, COLLAPSE_ICON)
        wait_for("the collapsed window", lambda: collapsed(size_of(palette)), 10)
        click(palette, EXPAND_ICON)
        wait_for("the expanded window", lambda: size_of(palette) == EXPANDED, 10)

        click(palette, at["Command2"])
        process.wait(timeout=30)
    finally:
        if process.poll() is None:
            process.kill()

    lines = log.refresh().lines
    if HIDDEN_WORD in lines:
        raise Failure(f"the palette started {lines.count(HIDDEN_WORD)} hidden Word processes")
    compared = [line for line in lines if line.startswith(COMPARED)]
    expected = [call for row in clicked for call in expected_calls(row)]
    if compared != expected:
        for index, (got, want) in enumerate(zip(compared, expected)):
            if got != want:
                raise Failure(f"call {index}: logged {got!r}, expected {want!r}")
        raise Failure(f"{len(compared)} calls logged, {len(expected)} expected")
    print(f"the fake Word logged the {len(clicked)} insertions as the tables say; "
          f"{time.monotonic() - started:.1f} s")

    for dpi, size in SCALED_SIZES:
        check_scaled_window(palette_exe, dpi, size, at["Command2"])
    print(f"{time.monotonic() - started:.1f} s in all")


def check_scaled_window(palette_exe, dpi, size, exit_at):
    """At `dpi` the expanded window is the design scaled whole, not cut."""
    subprocess.run([WINE, "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                    "/d", str(dpi), "/f"], capture_output=True, timeout=120)
    # The display settings are read when the prefix starts afresh: end its
    # programs (the editor and the user's Word).
    subprocess.run(["wineserver", "-k"], timeout=120)
    subprocess.run(["wineserver", "-w"], timeout=120)
    process = subprocess.Popen([WINE, palette_exe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        palette = window("Glyphboard")
        wait_for(f"the expanded window at {dpi} DPI", lambda: size_of(palette) == size, 15)
        click(palette, (exit_at[0] * dpi // 96, exit_at[1] * dpi // 96))
        process.wait(timeout=30)
    finally:
        if process.poll() is None:
            process.kill()


if __name__ == "__main__":
    try:
        main(*sys.argv[1:])
    except Failure as failure:
        print(f"FAIL {failure}")
        sys.exit(1)
