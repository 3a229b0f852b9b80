#!/usr/bin/env bash
# End-to-end play through the accessibility interface, on a private X display with a
# window manager, a private D-Bus session and an accessibility bus of its own.
source "$(dirname "$0")/display.sh"
start_display
own_runtime_folder
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/accessible_play.py" "$PROGRAM"
