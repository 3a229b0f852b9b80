#!/usr/bin/env bash
# On an 800 x 600 screen the window is moved and shrunk to lie wholly on it, framed by
# the window manager, and a real click reaches "Quitter". WM_FRAME=title-bar-only: under a
# window manager whose frame is a title bar alone.
SCREEN=800x600
source "$(dirname "$0")/display.sh"
start_display
start_program

# The outer frame: the client area's place and size widened by the frame's extents.
read -r left right top bottom < <(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
frame_fits() {
    local info x y w h
    info=$(xwininfo -id "$WINDOW")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    FRAME="$((x - left)),$((y - top)) $((w + left + right))x$((h + top + bottom))"
    ((x - left >= 0 && y - top >= 0 && x + w + right <= 800 && y + h + bottom <= 600))
}
wait_for frame_fits || { frame_fits || fail "the frame $FRAME does not lie within 800x600"; }
frame_fits
echo "frame $FRAME on an 800x600 screen (extents $left $right $top $bottom)"

click() { # x y in the window's client area
    xdotool mousemove --window "$WINDOW" "$1" "$2" click 1
}
click $(place nouvelleConsigne)
click $(place validerFirst) # with empty boxes: the bubble opens
click $(place quitter)
wait_for_exit
[[ $EXIT_CODE -eq 0 ]] || fail "exit code $EXIT_CODE"
echo "closed by Quitter, exit code 0"
