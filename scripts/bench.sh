#!/usr/bin/env bash
# Start-up and memory of the program against a minimal Qt window, on a private Xvfb,
# its processor use at rest against a bare line edit's blinking caret, then the abuse
# benchmark offscreen. Usage: scripts/bench.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/lib/configure.sh
configure_build release
cmake --build build/release -j"$(nproc)" --target velmorant5 minimal_window minimal_text_window minimal_line_edit startup_bench \
    abuse_bench >/dev/null

source scripts/lib/xvfb.sh
start_xvfb
xvfb=$xvfb_pid
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT
display=${DISPLAY#:}

programs=(build/release/app/velmorant5 build/release/bench/minimal_window build/release/bench/minimal_text_window)
echo "== start-up and memory, no window manager"
DISPLAY=":$display" build/release/bench/startup_bench "${1:-15}" "${programs[@]}"
# As pupils meet it: a window manager frames the window before it is mapped.
start_window_manager
openbox=$wm_pid
trap 'kill $openbox $xvfb 2>/dev/null; wait $openbox $xvfb 2>/dev/null' EXIT
echo "== start-up and memory, with a window manager (openbox)"
DISPLAY=":$display" build/release/bench/startup_bench "${1:-15}" "${programs[@]}"
echo
echo "== processor use at rest, with a window manager: ticks over 10 s"
source bench/rest-ticks.sh
export DISPLAY=":$display"
build/release/bench/minimal_window &
pid=$!
rest "bare Qt window"
kill "$pid"
build/release/bench/minimal_line_edit &
pid=$!
rest "bare Qt window, caret blinking in a line edit"
kill "$pid"
build/release/app/velmorant5 &
pid=$!
find_window "VELMORANT"
rest_states
kill "$pid"
echo
echo "== abuse: random events offscreen"
QT_QPA_PLATFORM=offscreen build/release/bench/abuse_bench 100000
