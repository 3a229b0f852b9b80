#!/usr/bin/env bash
# End-to-end play through the accessibility interface, on a private X display with a
# window manager and a private D-Bus session.
source "$(dirname "$0")/display.sh"
start_display
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/accessible_play.py" "$PROGRAM"
