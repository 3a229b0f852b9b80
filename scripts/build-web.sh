#!/usr/bin/env bash
# Builds the program for the browser with emscripten against Qt built for WebAssembly
# (cached: see build-qt-web.sh), and gathers its page (build/web/page/velmorant5) and the zip
# for web servers (build/web/velmorant5-web-<version>.zip).
set -euo pipefail
cd "$(dirname "$0")/.."
qt=$(bash scripts/build-qt-web.sh | tail -n 1)
source scripts/lib/qt-cache.sh
web_environment
source scripts/lib/configure.sh

echo "== browser build, with Qt from $qt"
# The cached Qt and emscripten's setting-up under stable names, for the preset "web"
# (CMakePresets.json) to find them; the build remembers the Qt's own folder, so that a Qt
# built anew with other features configures the build afresh.
link_web_build "$qt"
configure_build web -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
cmake --build build/web
