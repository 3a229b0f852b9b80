"""Plays a whole exercise with the keyboard alone under Orca and checks what it says.

Usage: screen_reader.sh python3 screen_reader_play.py PROGRAM, which runs it inside a
D-Bus session on an X display with a window manager, with Orca started and
speech-dispatcher appending each utterance to $SPEECH_LOG. Keys are real X key events (xdotool). The program's
instruction is read through AT-SPI, only to know the answers; every check is on what
the screen reader said. Every wait is on speech or a condition, with a deadline.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

from play_common import BOX_NAMES, TEXTS, Failure, descendants, expected_answers, wait_for

# The boxes' names as Orca says them, and the first sentences of what the owl says.
FACTOR, FIRST, SIGN, SECOND_FACTOR, SECOND, RESULT = (re.escape(name) for name in BOX_NAMES)


def opening(text):
    """A text's first sentence without its stop, as a pattern: what is heard first of it."""
    return re.escape(re.match(r"[^.!?]*", text).group(0).strip())

PROGRAM = sys.argv[1]
SPEECH_LOG = os.environ["SPEECH_LOG"]
MINUS = "\u2212"


class Speech:
    """What the screen reader has said, read from the transcript."""

    def __init__(self):
        self.mark = 0

    def text(self):
        with open(SPEECH_LOG, encoding="utf-8", errors="replace") as log:
            return log.read()

    def since_mark(self):
        return self.text()[self.mark:]

    def set_mark(self):
        self.mark = len(self.text())

    def expect(self, what, *patterns, seconds=30):
        """Waits until everything said since the mark matches every pattern (regular
        expressions, case-insensitive); returns it and moves the mark past it."""
        def heard():
            said = self.since_mark()
            return said if all(re.search(p, said, re.I | re.S) for p in patterns) else None
        try:
            said = wait_for(what, heard, seconds)
        except Failure:
            raise Failure(f"{what}: not heard; said since the last step: {self.since_mark()!r}")
        print(f"-- {what}:\n{said.strip()}\n", flush=True)
        self.set_mark()
        return said

    def settle(self, quiet=0.6, seconds=20):
        """Waits until the screen reader has said nothing new for `quiet` seconds."""
        deadline = time.monotonic() + seconds
        size, since = len(self.text()), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.05)
            now = len(self.text())
            if now != size:
                size, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
        raise Failure("the screen reader never fell silent")


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)


def type_text(text):
    if text:
        subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


def instruction_of(app):
    """The instruction k(a±b), as the program's label holds it, with plain minus signs."""
    for node in descendants(app):
        name = (node.name or "").replace(MINUS, "-")
        if node.getRole() == pyatspi.ROLE_LABEL and re.fullmatch(r"\d+\(.*\)", name):
            return name
    return None


def main():
    speech = Speech()
    program = None
    try:
        speech.expect("the screen reader started", r"\S")
        speech.settle()
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        program = subprocess.Popen([PROGRAM], env=env)
        play(speech, program)
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait()


def play(speech, program):
    desktop = pyatspi.Registry.getDesktop(0)
    app = wait_for("the program on the accessibility bus",
                   lambda: next((a for a in desktop if a is not None and
                                 a.name == os.path.basename(PROGRAM)), None))
    # The window's arrival is spoken: its title and the focused button.
    speech.expect("the window", r"VELMORANT", r"Nouvelle consigne")
    speech.settle()

    # "Nouvelle consigne" by Space: the screen reader follows the focus into the first
    # box and tells the instruction with it, its minus sign spoken.
    key("space")
    instruction = wait_for("the instruction", lambda: instruction_of(app))
    boxes, result = expected_answers(instruction)
    print("instruction:", instruction, "answers:", boxes, result, flush=True)
    patterns = [FACTOR, r"consigne", re.escape(boxes[0])]
    if "-" in instruction:
        patterns.append(r"moins")
    speech.expect("a new exercise: the focus in the first box, with the instruction", *patterns)
    speech.settle()

    # A first stage with the factor and the sign wrong; each Tab's arrival is heard.
    wrong = list(boxes)
    wrong[0] = str(int(boxes[0]) + 1)
    wrong[2] = "+" if boxes[2] == "-" else "-"
    reached = [FIRST, SIGN, SECOND_FACTOR, SECOND, r"Valider bouton"]
    for text, name in zip(wrong, reached):
        type_text(text)
        key("Tab")
        speech.expect("Tab to " + name, name + r"[^\n]*\n")
    speech.settle()
    key("space")  # "Valider"
    # Which boxes are wrong, by name, and the key to their help: not the double-click
    # that the bubble shows.
    speech.expect("the advice after a wrong Valider, naming the wrong boxes",
                  opening(TEXTS["FirstStageAdvice"]), r"À corriger[^\n]*" + FACTOR + ", " + SIGN,
                  r"la touche F1 donne son aide")
    speech.settle()

    # The advice heard again: "OK", next after "Valider", tells it.
    key("Tab")
    speech.expect("Tab to OK, which tells the advice again", r"OK bouton", r"À corriger[^\n]*" + FACTOR + ", " + SIGN)
    speech.settle()
    key("shift+Tab")
    speech.expect("Shift+Tab back to Valider", r"Valider bouton")

    # Back to the sign box: it says it is wrong. F1 gives its help, spoken.
    # One key at a time, each move heard before the next, as a pupil listening does.
    key("shift+Tab")
    speech.expect("Shift+Tab to second terme", SECOND + r"[^\n]*\n")
    key("shift+Tab")
    speech.expect("Shift+Tab to facteur", SECOND_FACTOR + r"[^\n]*\n")
    key("shift+Tab")
    speech.expect("the pink sign box reached", SIGN, r"à corriger")
    speech.settle()
    key("F1")
    speech.expect("the sign box's help by F1", re.escape(TEXTS["BoxHelp"][2].split(" +")[0]),
                  re.escape(TEXTS["SpacesHint"].strip()))
    speech.settle()

    # Mend the sign and the factor; a right first stage opens the result box.
    type_text(boxes[2])
    key("shift+Tab")
    speech.expect("Shift+Tab to premier terme", FIRST + r"[^\n]*\n")
    key("shift+Tab")
    speech.expect("the pink first box reached", FACTOR, r"à corriger")
    type_text(boxes[0])
    for name in reached:
        key("Tab")
        speech.expect("Tab to " + name, name + r"[^\n]*\n")
    speech.settle()
    key("space")  # "Valider"
    speech.expect("the result box, with the first stage right and the instruction",
                  RESULT, opening(TEXTS["FirstStagePassedHeard"]), r"consigne")
    speech.settle()

    # A minus typed into a box is read as one.
    type_text("9-4")
    speech.settle()
    key("KP_Enter")
    speech.expect("a minus in the box read back", RESULT, r"9 moins 4")
    speech.settle()
    # Said once: reached again, the box is told without it.
    key("Tab")
    speech.expect("Tab to Valider", r"Valider bouton")
    key("shift+Tab")
    said = speech.expect("Shift+Tab back to the result box", RESULT + r"[^\n]*\n")
    if re.search(opening(TEXTS["FirstStagePassedHeard"]), said):
        raise Failure("the first stage's passing was told again: " + said)
    speech.settle()

    # The result typed over it, read back whole twice (Orca's "where am I"), then
    # judged right: the congratulations are heard.
    type_text(result)
    speech.settle()
    whole = RESULT + r"[^\n]*\n?[^\n]*" + re.escape(result[-1]) + r"\b"
    for _ in range(2):
        key("KP_Enter")
        speech.expect("the result box read back", whole)
        speech.settle()
    key("Tab")
    speech.expect("Tab to Valider", r"Valider bouton")
    speech.settle()
    key("space")  # "Valider"
    speech.expect("the congratulations", opening(TEXTS["Congratulations"]))
    speech.settle()

    subprocess.run(["wmctrl", "-c", "VELMORANT 5ème"], check=True)
    wait_for("the program to end", lambda: program.poll() is not None)


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAIL:", failure, file=sys.stderr)
        sys.exit(1)
