#!/usr/bin/env bash
# A real pointer click on "Quitter" ends the program with exit code 0, also in the
# middle of an exercise with the bubble open.
source "$(dirname "$0")/display.sh"
start_display
start_program

click() { # x y in the window's client area
    xdotool mousemove --window "$WINDOW" "$1" "$2" click 1
}
click $(place nouvelleConsigne)
click $(place validerFirst) # with empty boxes: advice in the bubble
click $(place quitter)
wait_for_exit
[[ $EXIT_CODE -eq 0 ]] || fail "exit code $EXIT_CODE"
echo "closed by Quitter, exit code 0"
