#!/usr/bin/env python3
"""What the tests outside C++ read of the window's form (resources/jeu.ui), where the
program itself takes it from: the boxes' accessible names, in the order of the boxes, and
the places in the client area, in pixels: each control's centre (halves rounded down), a
point inside each box clear of its text, and "Valider" on its second-stage row, the result
box's.

Usage: form.py            everything, as JSON (what the browser tests read):
                          {"boxNames": [...], "places": {...}, "rows": {...}}, where rows
                          gives the top and bottom of "Valider" on its first-stage row
                          (validerFirst), of the result box's row (result) and of the
                          advice's text (advice)
       form.py NAME [I]   one place as "x y": nouvelleConsigne, quitter, validerFirst,
                          validerSecond, ok, ground; boxes I or boxInside I (0 to 5)
"""
import json
import os
import sys
from xml.etree import ElementTree

FORM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "jeu.ui")


def geometry(form, name):
    rect = form.find(f".//widget[@name='{name}']/property[@name='geometry']/rect")
    return [int(rect.find(side).text) for side in ("x", "y", "width", "height")]


def box_names(form=None):
    form = form or ElementTree.parse(FORM)
    return [widget.find("property[@name='accessibleName']/string").text
            for widget in form.iter("widget") if widget.get("class") == "TAnswerEdit"]


def places():
    form = ElementTree.parse(FORM)
    centre = lambda x, y, w, h: [x + w // 2, y + h // 2]
    boxes = [geometry(form, f"Edit{i}") for i in range(1, 7)]
    valider_x, _, valider_w, valider_h = geometry(form, "Button2")
    return {
        "nouvelleConsigne": centre(*geometry(form, "Button1")),
        "quitter": centre(*geometry(form, "Button4")),
        "validerFirst": centre(*geometry(form, "Button2")),
        "validerSecond": centre(valider_x, boxes[5][1], valider_w, valider_h),
        "ok": centre(*geometry(form, "Button3")),
        "boxes": [centre(*box) for box in boxes],
        "boxInside": [[x + w - 6, y + h // 2] for x, y, w, h in boxes],
        "ground": [300, 100],  # no control there: the client area's own ground
    }


def rows():
    form = ElementTree.parse(FORM)
    span = lambda x, y, w, h: [y, y + h]
    return {
        "validerFirst": span(*geometry(form, "Button2")),
        "result": span(*geometry(form, "Edit6")),
        "advice": span(*geometry(form, "conseil")),
    }


if __name__ == "__main__":
    found = places()
    if len(sys.argv) == 1:
        print(json.dumps({"boxNames": box_names(), "places": found, "rows": rows()}, ensure_ascii=False))
    else:
        place = found[sys.argv[1]]
        if len(sys.argv) > 2:
            place = place[int(sys.argv[2])]
        print(*place)
