#!/usr/bin/env bash
# Runs a browser test (node SCRIPT PAGE_FOLDER [ARGUMENTS...]) on a private X display
# with a window manager, for the browsers that need one: WebKit's MiniBrowser, and
# Firefox in a window of its own. Usage: on_display.sh SCRIPT PAGE_FOLDER [ARGUMENTS...].
script=$1
shift
source "$(dirname "$0")/../display/display.sh" "$1"
start_display
# A test that reads an accessibility tree (OWN_ACCESSIBILITY_BUS=1) runs in a D-Bus
# session of its own, whose accessibility bus is its own too.
if [[ -n ${OWN_ACCESSIBILITY_BUS:-} ]]; then
    own_runtime_folder
    dbus-run-session -- node "$script" "$@"
else
    node "$script" "$@"
fi
