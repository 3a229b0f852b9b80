#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: the exercise logic alone
# without Qt, everything under AddressSanitizer and UndefinedBehaviorSanitizer,
# everything in the normal build, the Windows program built here and run under Wine,
# and the program in a web page, run in Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/lib/configure.sh

# The cross-built Qts (cached after the first run) build meanwhile; the browser and
# Windows steps wait for them. Their one-time configure steps run mostly on one core.
# The browser's Qt, the smaller, is ready first: its steps come first, and its tests,
# which mostly wait on a browser, leave the processor to Windows' Qt meanwhile.
mkdir -p build
for platform in windows web; do
    bash scripts/build-qt-$platform.sh >build/qt-$platform.log 2>&1 &
done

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
build_and_test build/sanitize -DVELMORANT_SANITIZE=ON -DVELMORANT_BENCH=OFF
echo "== normal build, as started from a Wayland desktop"
# The tests choose their own platforms: offscreen, or X11 on a private display.
QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland build_and_test build/release
bash scripts/test-web.sh
bash scripts/test-windows.sh
