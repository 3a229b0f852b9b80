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

patches=("$project/cmake/qt-lite-includes.patch" "$project/cmake/qt-web-fonts.patch"
    "$project/cmake/qt-web-canvas.patch" "$project/cmake/qt-harfbuzz-one-unit.patch"
    "$project/cmake/qt-no-std-locale.patch" "$project/cmake/qt-no-style-icons.patch"
    "$project/cmake/qt-no-regularexpression.patch" "$project/cmake/qt-no-png.patch")
# Qt's sources that no program links (cmake/qt-unlinked-sources.cmake): not compiled.
unlinked=("$project/cmake/qt-unlinked-sources.cmake" "$project/cmake/qt-unlinked-web.txt")
key_files=("${patches[@]}" "${unlinked[@]}")
configure_options=(
    -platform wasm-emscripten -release -static -qt-host-path /usr
    -nomake examples -nomake tests -gui -widgets -no-icu -no-glib -no-zstd
    $(feature_switches web "$features")
)
# Qt's x86 SIMD probes decide nothing for WebAssembly: Qt turns SSE2 on there whatever
# its probe says, and every other x86 feature hangs on SSE3, which emscripten fails. Yet
# each probe builds and links a program through emscripten in a CMake project of its own,
# one after another. They are answered "no" here; the configured Qt is the same (its
# qconfig headers, features and configure summary compared).
cmake_options=(-DCMAKE_PROJECT_QtBase_INCLUDE="${unlinked[0]}" -DVELMORANT_UNLINKED_SOURCES="${unlinked[1]}")
for simd in sse2 sse3 ssse3 sse4_1 sse4_2 aesni f16c rdrnd rdseed shani avx avx2 avx512f avx512er \
    avx512cd avx512pf avx512dq avx512bw avx512vl avx512ifma avx512vbmi avx512vbmi2 vaes; do
    cmake_options+=("-DTEST_X86SIMD_$simd=FALSE" "-DTEST_subarch_$simd=FALSE")
done
build_cached_qt wasm "the browser" "$(emcc --version | head -n 1)" \
    /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
