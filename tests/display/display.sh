# Helpers for tests on a real X display: a private Xvfb with openbox, the program
# started on it, and every process cleaned up on exit. Source it; PROGRAM is $1.
set -euo pipefail

PROGRAM=$1
TITLE="VELMORANT 5ème"
# The caption is not ASCII: the X tools must read and match it as UTF-8, whatever
# locale the tests were started in.
export LC_ALL=C.UTF-8
# The program opens on this private X display, whatever desktop the tests were started
# from: not on a Wayland compositor, not offscreen.
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY XDG_SESSION_TYPE
pids=()
scratch=() # folders of the test's own, removed at the end

# A place in the window's client area as "x y", read from the form (tests/form.py:
# nouvelleConsigne, validerFirst, boxes 0…).
place() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../form.py" "$@"; }
cleanup() {
    # Whatever Wine started for the test ends with its server.
    if [[ -n ${WINEPREFIX:-} ]]; then
        WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null || true
        WINEPREFIX=$WINEPREFIX wineserver -w || true
    fi
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "${scratch[@]}"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs "$@" until it succeeds, for at most $WAIT_SECONDS (default 20).
wait_for() {
    local deadline=$((SECONDS + ${WAIT_SECONDS:-20}))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# Runs the test's Wine programs in a Wine server of its own, over a copy of the build's
# prefix made of hard links (Wine replaces the files it changes rather than writing into
# them): the test changes it, and stops it at the end with whatever it started, while
# the other tests' programs run on in the shared one. $1 is the Wine runner.
own_wine_prefix() {
    local shared
    shared=$("$1" --prefix)
    WINEPREFIX=$(mktemp -d "$shared-own.XXXXXX")
    scratch+=("$WINEPREFIX")
    cp -al "$shared/." "$WINEPREFIX"
    export WINEPREFIX VELMORANT_WINEPREFIX=$WINEPREFIX
}

# A runtime folder of the test's own, where the accessibility bus that its D-Bus session
# starts puts its socket: without it, every such bus of the user shares ~/.cache/at-spi,
# and one beside another screen reader's may fail to connect.
own_runtime_folder() {
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$XDG_RUNTIME_DIR"
    scratch+=("$XDG_RUNTIME_DIR")
    export XDG_RUNTIME_DIR
}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

start_display() {
    start_xvfb || fail "Xvfb did not start"
    pids+=("$xvfb_pid")
    local config=()
    if [[ ${WM_FRAME:-} == title-bar-only ]]; then
        # A window manager whose frame is a title bar alone: no side or bottom borders.
        local data
        data=$(mktemp -d)
        mkdir -p "$data/themes/TitleBarOnly/openbox-3"
        { cat /usr/share/themes/Clearlooks/openbox-3/themerc; printf 'border.width: 0\nwindow.handle.width: 0\n'; } \
            >"$data/themes/TitleBarOnly/openbox-3/themerc"
        printf '<openbox_config xmlns="http://openbox.org/3.4/rc"><theme><name>TitleBarOnly</name></theme></openbox_config>\n' \
            >"$data/rc.xml"
        export XDG_DATA_HOME=$data
        config=(--config-file "$data/rc.xml")
    fi
    start_window_manager "${config[@]}" || fail "the window manager did not start"
    pids+=("$wm_pid")
}

# Starts the program (through $RUNNER, if set, such as Wine) and waits for its window;
# sets PROGRAM_PID and WINDOW.
start_program() {
    ${RUNNER:+"$RUNNER"} "$PROGRAM" &
    PROGRAM_PID=$!
    pids+=("$PROGRAM_PID")
    # Shown, not only created: the program names its window when it creates it, and a
    # loaded machine (a sanitized build) takes seconds from there to showing it, which
    # the wait for the frame would otherwise count.
    wait_for xdotool search --onlyvisible --name "^$TITLE\$" || fail "the window did not appear"
    WINDOW=$(xdotool search --onlyvisible --name "^$TITLE\$" | head -1)
    # The frame follows once the window manager gets its turn, which on a machine busy
    # with builds can take a while.
    WAIT_SECONDS=60 wait_for framed || fail "the window was not framed within a minute of its showing"
}

# Whether the window manager has given the window its frame. (xprop succeeds whether or
# not the property is there; under load the frame comes a moment after the window.)
framed() {
    xprop -id "$WINDOW" _NET_FRAME_EXTENTS | grep -q ' = '
}

# Waits for the program to end; sets EXIT_CODE.
wait_for_exit() {
    wait_for bash -c "! kill -0 $PROGRAM_PID" || fail "the program did not end"
    EXIT_CODE=0
    wait "$PROGRAM_PID" || EXIT_CODE=$?
}
