# Sourced by the scripts and tests that need a private X display. start_xvfb starts Xvfb
# on a free display with the screen ${SCREEN:-1280x1024}, exports DISPLAY and sets
# xvfb_pid (the caller ends it); it fails if the server has not started within 20
# seconds.
start_xvfb() {
    local fifo number
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    # -noreset: Wine's programs come and go; the server keeps its state between them.
    Xvfb -displayfd 3 -screen 0 "${SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
    xvfb_pid=$!
    if ! read -r -t 20 number <"$fifo"; then
        rm -f "$fifo"
        kill "$xvfb_pid" 2>/dev/null
        echo "Xvfb did not start within 20 seconds" >&2
        return 1
    fi
    rm -f "$fifo"
    export DISPLAY=":$number"
}

# start_window_manager starts openbox on $DISPLAY (with these arguments) and returns once
# it manages the screen (wmctrl answers it); sets wm_pid (the caller ends it). Fails if it
# has not within 20 seconds.
start_window_manager() {
    openbox --sm-disable "$@" >/dev/null 2>&1 &
    wm_pid=$!
    local deadline=$((SECONDS + 20))
    until wmctrl -m >/dev/null 2>&1; do
        if ((SECONDS >= deadline)); then
            echo "The window manager did not start within 20 seconds" >&2
            return 1
        fi
        sleep 0.05
    done
}
