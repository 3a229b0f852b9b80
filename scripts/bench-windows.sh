#!/usr/bin/env bash
# Start-up of the Windows program under Wine against a bare static Qt window of the
# same size, in turn, on a private Xvfb with a running Wine server; then the sizes of
# what schools get. Usage: scripts/bench-windows.sh [RUNS]. Needs the build folders
# that scripts/test.sh makes (build/release for the timer, build/windows for the programs).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build/release --target startup_bench >/dev/null
cmake --build build/windows --target velmorant5 minimal_window minimal_line_edit >/dev/null
runs=${1:-15}
prefix=$PWD/build/windows/bench-prefix
scratch=$(mktemp -d)
source scripts/lib/xvfb.sh
xvfb=
trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null; [[ -z $xvfb ]] || kill $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT
start_xvfb
xvfb=$xvfb_pid

bash tests/windows/wine-prefix.sh "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
wineserver -p # stays up between runs, as it does on a session where Wine is in use
for name in velmorant5 minimal_window; do
    printf '#!/bin/sh\nexec wine %s\n' "$PWD/build/windows/$name.exe" >"$scratch/$name"
    chmod +x "$scratch/$name"
done
"$scratch/minimal_window" & # a first start, not counted, to warm the server and the page cache
sleep 5
kill $! 2>/dev/null || true

echo "== start-up under Wine, $runs runs each"
build/release/bench/startup_bench "$runs" "$scratch/velmorant5" "$scratch/minimal_window"
echo
echo "== processor use at rest under Wine, with a window manager: ticks over 10 s"
start_window_manager
openbox=$wm_pid
source bench/rest-ticks.sh
started() { # program, window title: starts it under Wine and sets pid and window
    wine "$PWD/build/windows/$1.exe" &
    find_window "$2"
    pid=$(pgrep -f "$1.exe" | while read -r p; do [[ $(tr '\0' ' ' <"/proc/$p/cmdline") == *wine* ]] || echo "$p"; done |
        head -n 1)
    [[ -n $pid ]] || pid=$(pgrep -n -f "$1.exe")
}
started minimal_window "minimal"
rest "bare Qt window"
kill "$pid" 2>/dev/null || true
started minimal_line_edit "minimal line edit"
rest "bare Qt window, caret blinking in a line edit"
kill "$pid" 2>/dev/null || true
started velmorant5 "VELMORANT"
rest_states
kill "$pid" 2>/dev/null || true
kill "$openbox" 2>/dev/null || true

echo
echo "== sizes"
stripped=build/windows/app/package/velmorant5.exe
printf 'velmorant5.exe, stripped: %s bytes\n' "$(stat -c %s "$stripped")"
for file in build/windows/velmorant5-*.msi build/windows/velmorant5-*-windows.zip; do
    printf '%s: %s bytes\n' "$(basename "$file")" "$(stat -c %s "$file")"
done
