#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: the exercise logic alone
# without Qt, everything under AddressSanitizer and UndefinedBehaviorSanitizer,
# everything in the normal build, the Windows program built here and run under Wine,
# and the program in a web page, run in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/lib/configure.sh

# The cross-built Qts (cached after the first run) build meanwhile, at the lowest
# priority: they take only what the steps in the foreground leave idle (a test waiting
# for a screen reader's speech, a browser's page, Wine), so that these run as fast as on
# an idle machine and a swipe's timing on a phone survives the compilers beside it. The
# browser's Qt, the smaller, is ready first: the browser's program and tests come before
# the Windows ones, while Windows' Qt, then the Windows program, go on building; the
# page by ear (Orca) comes last of all, alone.
mkdir -p build
declare -A background
nice -n 19 bash -c 'bash scripts/build-qt-windows.sh && bash scripts/build-windows.sh' >build/qt-windows.log 2>&1 &
background[windows]=$!
nice -n 19 bash scripts/build-qt-web.sh >build/qt-web.log 2>&1 &
background[web]=$!
# Waits for a background build: one that failed stops the command here with its log's
# end, rather than being built a second time by the step that needs it.
built_in_background() { # platform
    wait "${background[$1]}" || {
        tail -n 40 "build/qt-$1.log" >&2
        echo "The build for $1 failed: build/qt-$1.log" >&2
        exit 1
    }
}

build_and_test() { # preset of CMakePresets.json
    configure_build "$1"
    cmake --build --preset "$1"
    ctest --preset "$1" -j"$(nproc)"
}

echo "== exercise logic, without Qt"
build_and_test logic
echo "== sanitized build"
# One compilation unit per target (the normal build compiles each file on its own).
build_and_test sanitize
echo "== normal build, as started from a Wayland desktop"
# The tests choose their own platforms: offscreen, or X11 on a private display.
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland build_and_test release
built_in_background web
# Two browser tests at a time: the learning platform's, the longest, mostly waits on its
# runtime and clock, and the others run beside it (but the phones', which runs alone).
bash scripts/test-web.sh -LE by_ear -j2
built_in_background windows
bash scripts/test-windows.sh
# The page by ear last, on a machine that builds nothing any more.
bash scripts/test-web.sh -L by_ear
