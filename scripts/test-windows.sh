#!/usr/bin/env bash
# Builds the Windows program and its tests (build-windows.sh), then runs every Windows
# test under Wine, in a fresh Wine prefix inside the build folder, on a private X
# display. scripts/test.sh calls it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-windows.sh

echo "== Windows tests, under Wine"
prefix=$PWD/build/windows/wine-prefix
source scripts/lib/xvfb.sh
xvfb_pid=
finish() {
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
}
trap finish EXIT
bash tests/windows/wine-prefix.sh "$prefix"
# Qt's offscreen tests still create windows through Wine's X11 driver.
start_xvfb
# One Wine server for the whole run, started before the tests rather than by several of
# them at once.
WINEPREFIX=$prefix wineserver -p
ctest --test-dir build/windows --output-on-failure -j"$(nproc)"
