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
# One compilation unit per target, as for Windows (build-windows.sh).
configure_build build/web -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON
cmake --build build/web
