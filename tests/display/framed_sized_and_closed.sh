#!/usr/bin/env bash
# The window appears framed, captioned and sized; the window manager's close ends the
# program with exit code 0.
source "$(dirname "$0")/display.sh"
start_display
start_program

[[ $(xdotool getwindowname "$WINDOW") == "$TITLE" ]] || fail "caption: $(xdotool getwindowname "$WINDOW")"
# Outer size, frame included: the client area plus the frame's extents.
read -r left right top bottom < <(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
wait_for bash -c "xwininfo -id $WINDOW | grep -q 'Width: $((685 - left - right))'" ||
    fail "outer width is not 685: $(xwininfo -id "$WINDOW" | grep -E 'Width|Height' | tr '\n' ' ') frame $left $right $top $bottom"
xwininfo -id "$WINDOW" | grep -q "Height: $((632 - top - bottom))" || fail "outer height is not 632"

wmctrl -c "$TITLE"
wait_for_exit
[[ $EXIT_CODE -eq 0 ]] || fail "exit code $EXIT_CODE"
echo "closed by the window manager, exit code 0"
