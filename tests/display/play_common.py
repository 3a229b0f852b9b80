"""What the plays on a real display share: waiting on conditions, and the answers of
an instruction."""

import re
import time


class Failure(Exception):
    pass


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


def expected_answers(instruction):
    """The five first-stage texts and the reduced result of an instruction k(a±b)."""
    match = re.fullmatch(r"(\d+)\((\d*)([a-z]?)([+-])(\d*)([a-z]?)\)", instruction)
    if not match:
        raise Failure("not an instruction: " + repr(instruction))
    factor, n1, l1, sign, n2, l2 = match.groups()
    k = int(factor)

    def product(number, letter):
        value = k * int(number or "1")
        return f"{value}{letter}"

    first = n1 + l1
    second = n2 + l2
    return [factor, first, sign, factor, second], product(n1, l1) + sign + product(n2, l2)
