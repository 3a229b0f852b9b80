#!/usr/bin/env bash
# Builds Qt for the browser (WebAssembly: static, single-threaded, only what the program
# uses: cmake/qt-features.txt) from Debian's own qt6-base source, with Debian's
# emscripten, and caches it (scripts/lib/qt-cache.sh): a second run costs nothing.
# Prints the folder of the installed Qt on its last line.
#
# Usage: scripts/build-qt-web.sh [FEATURE_LIST]: another list than cmake/qt-features.txt, by its
# absolute path, builds a variant to measure (bench/qt-variants.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD

features=${1:-$project/cmake/qt-features.txt}
source "$project/scripts/lib/qt-cache.sh"
web_environment

patches=("$project/cmake/qt-lite-includes.patch" "$project/cmake/qt-web-resources.patch"
    "$project/cmake/qt-web-canvas.patch" "$project/cmake/qt-harfbuzz-one-unit.patch")
key_files=("${patches[@]}")
configure_options=(
    -platform wasm-emscripten -release -static -qt-host-path /usr
    -nomake examples -nomake tests -gui -widgets -no-icu -no-glib -no-zstd
    $(feature_switches web "$features")
)
build_cached_qt wasm "the browser" "$(emcc --version | head -n 1)" \
    /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
