#!/usr/bin/env bash
# A real pointer click on "Quitter" ends the program with exit code 0, also in the
# middle of an exercise with the bubble open.
source "$(dirname "$0")/display.sh"
start_display
start_program

click() { # x y in the window's client area
    xdotool mousemove --window "$WINDOW" "$1" "$2" click 1
}
click 124 56 # Nouvelle consigne
click 532 176 # Valider with empty boxes: advice in the bubble
click 548 56 # Quitter
wait_for_exit
[[ $EXIT_CODE -eq 0 ]] || fail "exit code $EXIT_CODE"
echo "closed by Quitter, exit code 0"
