"""Prints, as JSON, what a browser tells screen readers through AT-SPI of the page's
exercise: the element standing for the window (its role, name and attributes) and each
element inside it, in order, with its role, name, description, states and text.
Usage: /usr/bin/python3 atspi_tree.py APPLICATION-NAME (as AT-SPI names it: "Firefox")."""

import json
import sys

import pyatspi


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return None


def described(node):
    attributes = dict(item.split(":", 1) for item in node.getAttributes() if ":" in item)
    return {
        "role": pyatspi.Atspi.role_get_name(node.getRole()),
        "name": node.name,
        "description": node.description,
        "states": sorted(pyatspi.stateToString(state) for state in node.getState().getStates()),
        "text": text_of(node),
        "attributes": attributes,
    }


def exercise(node):
    """The element standing for the window: the page's ARIA application."""
    if node is None:
        return None
    attributes = node.getAttributes() or []
    if "xml-roles:application" in attributes:
        return node
    for child in node:
        found = exercise(child)
        if found is not None:
            return found
    return None


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is not None and application.name == sys.argv[1]:
            found = exercise(application)
            if found is not None:
                # The window's controls are the mirror's children, in the canvas's sibling.
                mirror = [child for child in found if "class:mirror" in (child.getAttributes() or [])]
                controls = [described(child) for child in (mirror[0] if mirror else []) if child is not None]
                print(json.dumps({"exercise": described(found), "controls": controls}, ensure_ascii=False))
                return
    print("null")


main()
