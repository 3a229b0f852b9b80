#!/usr/bin/env bash
# Builds the Windows program, its installer, its portable zip and its test programs
# (build/windows) with mingw-w64 against a static Qt built from Debian's source (cached:
# see build-qt-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
qt=$(bash scripts/build-qt-windows.sh | tail -n 1)
source scripts/lib/configure.sh

echo "== Windows build, with Qt from $qt"
# One compilation unit per target (the preset "windows"): half the compile time, the same
# program; the normal build still compiles every file on its own, so a missing include is
# still seen. The cached Qt under a stable name for the preset, the build remembering the
# Qt's own folder (as build-web.sh does).
mkdir -p build
ln -sfn "$qt" build/qt-windows
configure_build windows -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
cmake --build build/windows
