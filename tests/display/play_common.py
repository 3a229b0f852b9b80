"""What the plays on a real display share: waiting on conditions, and the answers of
an instruction."""

import json
import os
import sys
import time


class Failure(Exception):
    pass


# The window's texts where the program itself takes them from, and its boxes' names in
# the order of the boxes, from the form (tests/form.py).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import form  # noqa: E402 (in tests/, above this folder)

with open(os.path.join(os.path.dirname(form.FORM), "owl_texts.json"), encoding="utf-8") as _texts:
    TEXTS = json.load(_texts)
BOX_NAMES = form.box_names()


def descendants(node):
    """Every accessible under `node`, depth first."""
    found = []
    for child in node:
        if child is not None:
            found.append(child)
            found.extend(descendants(child))
    return found


def wait_for(what, condition, seconds=20, saw=None):
    """Returns the first true value of condition(), polling; fails after `seconds`,
    saying what `saw()` last gave, if given."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            value = condition()
        except Exception:  # the tree can change under a query: ask again
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            seen = ""
            if saw is not None:
                try:
                    seen = f"; it saw {saw()!r}"
                except Exception as error:  # the tree gone as well
                    seen = f"; it could not look: {error}"
            raise Failure("timed out waiting for " + what + seen)
        time.sleep(0.02)


def program_table():
    """What the build writes from the program's own logic for the tests outside C++
    (VELMORANT_ANSWERS, CTest gives it: build/*/tests/answers.json): every exercise's
    answers, and the pink of a box judged wrong."""
    global _table
    if _table is None:
        table = os.environ.get("VELMORANT_ANSWERS")
        if not table:
            raise Failure("VELMORANT_ANSWERS does not name the build's tests/answers.json")
        with open(table, encoding="utf-8") as answers:
            _table = json.load(answers)
    return _table


def expected_answers(instruction):
    """The five first-stage texts and the reduced result of an instruction k(a±b)."""
    found = program_table()["exercises"].get(instruction.replace("\u2212", "-"))
    if found is None:
        raise Failure("not an instruction the program draws: " + repr(instruction))
    return found[:5], found[5]


def error_mark():
    """The pink of a box judged wrong, as (red, green, blue)."""
    return tuple(program_table()["errorMark"])


_table = None
