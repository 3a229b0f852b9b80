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
# the Windows ones, while Windows' Qt goes on building.
mkdir -p build
declare -A qt_build
for platform in windows web; do
    nice -n 19 bash scripts/build-qt-$platform.sh >build/qt-$platform.log 2>&1 &
    qt_build[$platform]=$!
done
# Waits for a cross-built Qt: one that failed stops the command here with its log's end,
# rather than being built a second time by the step that needs it.
qt_ready() { # platform
    wait "${qt_build[$1]}" || {
        tail -n 40 "build/qt-$1.log" >&2
        echo "Qt for $1 did not build: build/qt-$1.log" >&2
        exit 1
    }
}

build_and_test() { # build directory, cmake options...
    local dir=$1
    shift
    configure_build "$dir" "$@"
    cmake --build "$dir"
    ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
}

echo "== exercise logic, without Qt"
build_and_test build/logic -DVELMORANT_WINDOW=OFF
echo "== sanitized build"
build_and_test build/sanitize -DVELMORANT_SANITIZE=ON
echo "== normal build, as started from a Wayland desktop"
# The tests choose their own platforms: offscreen, or X11 on a private display.
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland build_and_test build/release
qt_ready web
bash scripts/test-web.sh
qt_ready windows
bash scripts/test-windows.sh
