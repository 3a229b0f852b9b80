# Sourced by the benchmarks: a program's processor use at rest, as ticks of its process
# over 10 s, in the states a pupil leaves the window in. Needs DISPLAY with a window
# manager, and sets nothing up itself.

# A place in the window's client area as "x y", read from the form.
place() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../tests/form.py" "$@"; }
ticks() { # process id: user and system ticks so far
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}
rest() { # what: ticks of $pid over 10 s, after a moment to settle
    sleep 2
    local before
    before=$(ticks "$pid")
    sleep 10
    printf '%-46s %s\n' "$1" "$(($(ticks "$pid") - before))"
}
find_window() { # title: waits for the shown window of that title and sets window
    for ((i = 0; i < 200; i++)); do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) && [[ -n $window ]] && return
        sleep 0.1
    done
}
# The program ($pid, $window) from its start screen through a first stage and its bubbles.
rest_states() {
    click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
    rest "start screen (focus on Nouvelle consigne)"
    click $(place nouvelleConsigne)
    rest "caret in a box, 2 to 12 s after the last input"
    rest "caret in a box, 14 to 24 s after"
    click $(place validerFirst) # with empty boxes: the advice in the bubble
    rest "advice bubble open"
    xdotool mousemove --window "$window" $(place boxes 0) click --repeat 2 --delay 80 1
    rest "help bubble open"
}
