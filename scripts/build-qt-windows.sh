#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (static, release, only what the program and its tests
# use: cmake/qt-features.txt) from Debian's own qt6-base source, with Debian's
# mingw-w64, and caches it (scripts/lib/qt-cache.sh): a second run costs nothing.
# Prints the folder of the installed Qt on its last line.
#
# Usage: scripts/build-qt-windows.sh [FEATURE_LIST]: another list than cmake/qt-features.txt, by its
# absolute path, builds a variant to measure (bench/qt-variants.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD

features=${1:-$project/cmake/qt-features.txt}
source "$project/scripts/lib/qt-cache.sh"

toolchain=$project/cmake/mingw-w64-x86_64.cmake
patches=("$project/cmake/qt-windows-no-direct2d.patch" "$project/cmake/qt-lite-includes.patch"
    "$project/cmake/qt-harfbuzz-one-unit.patch" "$project/cmake/qt-no-std-locale.patch"
    "$project/cmake/qt-no-style-icons.patch" "$project/cmake/qt-windows-gdi-fonts.patch"
    "$project/cmake/qt-windows-vista-without-views.patch" "$project/cmake/qt-windows-no-d3d11.patch"
    "$project/cmake/qt-windows-no-settings.patch"
    "$project/cmake/qt-no-regularexpression.patch" "$project/cmake/qt-no-png.patch"
    "$project/cmake/qt-windows-pch-windows-h.patch")
# Qt's sources that no program links (cmake/qt-unlinked-sources.cmake): not compiled.
unlinked=("$project/cmake/qt-unlinked-sources.cmake" "$project/cmake/qt-unlinked-windows.txt")
cmake_options=(-DCMAKE_PROJECT_QtBase_INCLUDE="${unlinked[0]}" -DVELMORANT_UNLINKED_SOURCES="${unlinked[1]}")
key_files=("$toolchain" "${patches[@]}" "${unlinked[@]}")
configure_options=(
    -release -static -static-runtime -qt-host-path /usr
    -nomake examples -nomake tests -gui -widgets -no-icu -no-glib
    -qt-zlib -qt-harfbuzz -qt-freetype -qt-doubleconversion
    $(feature_switches windows "$features")
)
compilers=$(dpkg-query -W -f='${Package} ${Version}\n' \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64)
build_cached_qt mingw-w64-static Windows "$compilers" "$toolchain"
