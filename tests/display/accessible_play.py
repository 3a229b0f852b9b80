"""Plays exercises on the built program as a screen-reader user would meet it.

Reads the window through AT-SPI, types with real key events and clicks with real
pointer events (xdotool), and checks the pink marks on a screenshot. Runs inside a
D-Bus session on an X display with a window manager; usage: accessible_play.py PROGRAM.
Every wait is on a condition with a deadline, never a fixed sleep.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

from play_common import BOX_NAMES, TEXTS, Failure, descendants, error_mark, expected_answers, wait_for
from gi.repository import GLib

PROGRAM = sys.argv[1]
TITLE = "VELMORANT 5ème"
MINUS = "\u2212"

# What the bubble says after a wrong first stage, as a screen reader is told it: the
# pink boxes by name and the help key, where the bubble shows a double-click.
def first_stage_errors(*names):
    return TEXTS["FirstStageErrorsHeard"].replace("%1", ", ".join(names))

CONGRATULATIONS = TEXTS["Congratulations"]
SPACES_HINT = TEXTS["SpacesHint"]
FIRST_STAGE_BOXES = BOX_NAMES[:5]
RESULT_BOX = BOX_NAMES[5]
BOX_HELP = dict(zip(FIRST_STAGE_BOXES, TEXTS["BoxHelp"]))


class Window:
    def __init__(self, app):
        self.app = app

    def nodes(self):
        return descendants(self.app)

    def showing(self, role, name=None):
        result = []
        for node in self.nodes():
            if node.getRole() != role:
                continue
            if not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            if name is not None and node.name != name:
                continue
            result.append(node)
        return result

    def labels(self):
        return self.showing(pyatspi.ROLE_LABEL)

    def label_sized(self, width):
        for label in self.labels():
            if label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width == width:
                return label
        raise Failure(f"no label {width} wide")

    def instruction(self):
        # consigne is the label whose text is an instruction k(a±b).
        for label in self.labels():
            name = (label.name or "").replace(MINUS, "-")
            if re.fullmatch(r"\d+\(.*\)", name):
                return name
        return ""

    def bubble(self):
        """The bubble's text as a screen reader is told it (its minus signs read back as
        hyphens); empty while the bubble is closed."""
        shown = self.showing(pyatspi.ROLE_NOTIFICATION)
        return shown[0].name.replace(MINUS, "-") if shown else ""

    def boxes(self, name):
        return self.showing(pyatspi.ROLE_TEXT, name)

    def first_stage_boxes(self):
        boxes = sorted(self.showing(pyatspi.ROLE_TEXT),
                       key=lambda b: b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)
        return [b for b in boxes if b.name != RESULT_BOX]

    def button(self, caption):
        buttons = self.showing(pyatspi.ROLE_PUSH_BUTTON, caption)
        if not buttons:
            raise Failure(f"no button {caption!r} shown")
        return buttons[0]


def centre(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2


def click(node, count=1):
    x, y = centre(node)
    subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y),
                    "click", "--repeat", str(count), "--delay", "40", "1"], check=True)


def text_of(node):
    """A box's text as assistive technologies read it: its minus signs real ones."""
    t = node.queryText()
    return t.getText(0, t.characterCount)


def as_read(typed):
    return typed.replace("-", "\u2212")


def type_into(node, text):
    click(node)
    wait_for("focus in the box", lambda: node.getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.run(["xdotool", "key", "ctrl+a", "BackSpace"], check=True)
    if text:
        subprocess.run(["xdotool", "type", "--delay", "10", text], check=True)
    wait_for(f"{text!r} typed", lambda: text_of(node) == as_read(text))


def pixel(x, y):
    """The colour of one screen pixel, from a screenshot of the root window."""
    raw = subprocess.run(["import", "-window", "root", "-depth", "8", "-crop", f"1x1+{x}+{y}",
                          "rgb:-"], check=True, capture_output=True).stdout
    return tuple(raw[:3])


def marked(box):
    # A point inside the box, clear of its frame and of any glyph: the lower right.
    e = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return pixel(e.x + e.width - 5, e.y + e.height - 5) == error_mark()


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([PROGRAM], env=env)
    try:
        run(program)
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def run(program):
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for("the program on the accessibility bus",
                   lambda: next((a for a in desktop if a is not None and
                                 a.name == os.path.basename(PROGRAM)), None))
    window = Window(app)
    frame = wait_for("the window", lambda: window.showing(pyatspi.ROLE_FRAME, TITLE)
                     or window.showing(pyatspi.ROLE_WINDOW, TITLE))
    print("window:", frame[0].name)

    # What a screen reader speaks of the bubble: a notification that is shown, with its
    # text as its name (Orca ignores a label's name changing).
    announced = []

    def heard(event):
        if (event.detail1 == 1 and event.source is not None
                and event.source.getRole() == pyatspi.ROLE_NOTIFICATION):
            announced.append(event.source.name.replace(MINUS, "-"))

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing")

    def events_until(condition):
        # Let the listener hear what the bus delivers while waiting.
        def pump():
            context = GLib.MainContext.default()
            while context.pending():
                context.iteration(False)
            return condition()
        return wait_for("an announcement", pump)

    # A new exercise; a wrong first stage with the factor and the sign wrong.
    click(window.button("Nouvelle consigne"))
    instruction = wait_for("the instruction", window.instruction)
    boxes_text, result = expected_answers(instruction)
    print("instruction:", instruction, "answers:", boxes_text, result)
    boxes = wait_for("five boxes", lambda: len(window.first_stage_boxes()) == 5
                     and window.first_stage_boxes())
    if [b.name for b in boxes] != FIRST_STAGE_BOXES:
        raise Failure(f"box names {[b.name for b in boxes]}")
    wrong = dict(enumerate(boxes_text))
    wrong[0] = " " + boxes_text[0]
    wrong[2] = "+" if boxes_text[2] == "-" else "-"
    for i, box in enumerate(boxes):
        type_into(box, wrong[i])
    click(window.button("Valider"))
    advice = first_stage_errors(FIRST_STAGE_BOXES[0], FIRST_STAGE_BOXES[2])
    wait_for("the advice", lambda: window.bubble() == advice, saw=window.bubble)
    events_until(lambda: advice in announced)
    pinks = wait_for("the marks", lambda: (lambda m: m if m == [True, False, True, False, False]
                                           else None)([marked(b) for b in boxes]))
    print("marked boxes:", pinks)

    # Help on the marked sign box, with the reminder about spaces.
    click(boxes[2], count=2)
    help_text = BOX_HELP[FIRST_STAGE_BOXES[2]] + SPACES_HINT
    wait_for("the sign help", lambda: window.bubble() == help_text, saw=window.bubble)
    events_until(lambda: help_text in announced)
    print("help:", len(help_text), "characters")

    # Right first stage, then the result, then the congratulations.
    type_into(boxes[0], boxes_text[0])
    type_into(boxes[2], boxes_text[2])
    click(window.button("Valider"))
    result_box = wait_for("the result box", lambda: window.boxes(RESULT_BOX))[0]
    wait_for("the result box focused", lambda: result_box.getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.run(["xdotool", "type", "--delay", "10", result], check=True)
    wait_for("the result typed", lambda: text_of(result_box) == as_read(result))
    click(window.button("Valider"))
    wait_for("the congratulations", lambda: window.bubble() == CONGRATULATIONS, saw=window.bubble)
    events_until(lambda: CONGRATULATIONS in announced)
    if window.showing(pyatspi.ROLE_PUSH_BUTTON, "Valider"):
        raise Failure("Valider still shown after the congratulations")
    print("congratulations")

    # A new exercise in the middle of one: back to five empty boxes, no result box.
    click(window.button("Nouvelle consigne"))
    wait_for("the bubble closed", lambda: window.bubble() == "", saw=window.bubble)
    type_into(window.first_stage_boxes()[1], "?")
    click(window.button("Valider"))
    wait_for("the advice", lambda: window.bubble() == first_stage_errors(*FIRST_STAGE_BOXES),
             saw=window.bubble)
    click(window.button("Nouvelle consigne"))
    wait_for("a fresh first stage", lambda: window.bubble() == "" and not window.boxes(RESULT_BOX)
             and all(text_of(b) == "" for b in window.first_stage_boxes()), saw=window.bubble)
    print("new exercise:", window.instruction())

    # The window manager's close ends the program with exit code 0.
    subprocess.run(["wmctrl", "-c", TITLE], check=True)
    code = wait_for("the program to end", lambda: program.poll() is not None and [program.returncode])[0]
    if code != 0:
        raise Failure(f"exit code {code}")
    print("closed by the window manager, exit code 0")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        sys.exit(1)
