"""The program as a screen reader meets it, over AT-SPI (run by under-atspi.sh).

Arguments: the program, outfitter-cli and a data folder. The test starts the program there,
finds it on the accessibility bus, checks that the first catalogue page is a list whose items
carry the catalogue's names and hints (as `outfitter-cli list --json` reads them), moves the
keyboard onto the page and along it while following the reader's focus events, puts an
artifact on with Enter (answering the ring question with Enter too) and reads the changed
total and the slot's new name.
"""

import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

program, cli, data = sys.argv[1:4]


def fail(message):
    print("atspi-test: FAIL: " + message, flush=True)
    sys.exit(1)


def pump(seconds):
    """Lets the bus's events in for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def tree(root, depth=0, lines=None):
    """The objects under root, one a line, for a failure's message."""
    lines = [] if lines is None else lines
    if root is not None and depth < 12 and len(lines) < 400:
        lines.append("  " * depth + "%s %r" % (root.getRoleName(), root.name))
        for i in range(min(root.childCount, 60)):
            tree(root.getChildAtIndex(i), depth + 1, lines)
    return lines


def wait_for(what, probe, timeout=30, within=None):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # an object may vanish or not answer yet while the window changes
            found = None
        if found:
            return found
        pump(0.05)
    fail("no %s within %d s%s" % (what, timeout, "; the window holds:\n" + "\n".join(tree(within)) if within else ""))


def find(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda a: a is not None and a.getRole() == role and (name is None or a.name == name))


def press(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    pump(0.3)


Shift_Tab, Right, Return = 0xFE20, 0xFF53, 0xFF0D

listed = json.loads(subprocess.run([cli, "--data", data, "list", "--json"], check=True,
                                   stdout=subprocess.PIPE).stdout)
page = listed["pages"][0]
items = [item for item in listed["items"] if item["page"] == 0]

focused = []


def on_focus(event):
    if event.detail1 == 1:
        focused.append((event.source.getRole(), event.source.name))


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")

env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
process = subprocess.Popen([program], cwd=data, env=env)
try:
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for("program on the bus",
                   lambda: next((a for a in desktop if a is not None and a.get_process_id() == process.pid), None))
    frame = wait_for("main window", lambda: find(app, pyatspi.ROLE_FRAME, "Экипировщик v1.2 от Tarvik_ZS (25 мая 2008)"),
                     within=app)

    # The first page: a list named by its tab, its items by the catalogue.
    grid = wait_for("list named " + page["tab"], lambda: find(frame, pyatspi.ROLE_LIST, page["tab"]), within=frame)
    names = [grid.getChildAtIndex(i).name for i in range(grid.childCount)]
    if names != [item["name"] for item in items]:
        fail("the page's items are %s, the catalogue's %s" % (names, [item["name"] for item in items]))
    for i, item in enumerate(items):
        child = grid.getChildAtIndex(i)
        if child.getRole() != pyatspi.ROLE_LIST_ITEM:
            fail("item %d is a %s" % (i, child.getRoleName()))
        if not child.description.startswith(item["hint"].replace("\r\n", "\n")):
            fail("item %d is described as %r, its hint is %r" % (i, child.description, item["hint"]))
        extents = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if extents.width != 50 or extents.height != 50:
            fail("item %d is %dx%d on the screen" % (i, extents.width, extents.height))

    # The keyboard: back from the first control over the doll onto the page, then along it.
    wait_for("the window's keyboard", lambda: frame.getState().contains(pyatspi.STATE_ACTIVE))
    total = wait_for("defence total", lambda: find(frame, pyatspi.ROLE_TEXT, "Защита, всего"))
    before = total.queryText().getText(0, -1)
    press(Shift_Tab)
    press(Shift_Tab)
    wait_for("focus on the first item", lambda: (pyatspi.ROLE_LIST_ITEM, items[0]["name"]) in focused)
    press(Right)
    wait_for("focus on the second item", lambda: (pyatspi.ROLE_LIST_ITEM, items[1]["name"]) in focused)
    if not grid.getChildAtIndex(1).getState().contains(pyatspi.STATE_FOCUSED):
        fail("the second item does not say it has the focus")

    # Enter: the ring question, whose focused button Enter presses (the upper ring).
    press(Return)
    dialog = wait_for("ring question", lambda: find(app, pyatspi.ROLE_DIALOG))
    wait_for("focus in the ring question", lambda: (pyatspi.ROLE_PUSH_BUTTON, "Верхнее кольцо") in focused)
    press(Return)
    wanted = str(int(before) + items[1]["bonus"][1])
    wait_for("defence total " + wanted, lambda: total.queryText().getText(0, -1) == wanted)
    wait_for("the upper ring named by what it holds",
             lambda: find(frame, pyatspi.ROLE_PUSH_BUTTON, "Верхнее кольцо: " + items[1]["name"]))
    print("atspi-test: %d items read, focus followed, %s put on, defence %s -> %s"
          % (len(names), items[1]["name"], before, wanted), flush=True)
finally:
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
