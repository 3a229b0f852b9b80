#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (static, release, only what the program and its tests
# use: cmake/qt-features.txt) from Debian's own qt6-base source, with Debian's
# mingw-w64, and caches it.
#
# Prints the folder of the installed Qt on its last line. The folder's name carries the
# Qt version and a hash of everything that shapes the build (source package version,
# cross compiler versions, configure options with the feature list's switches, toolchain
# file, patches; not the list's comments), so a second run costs nothing and a changed
# option builds afresh.
#
# Usage: scripts/build-qt-windows.sh [FEATURE_LIST]: another list than cmake/qt-features.txt, by its
# absolute path, builds a variant to measure (scripts/bench-qt-variants.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD

toolchain=$project/cmake/mingw-w64-x86_64.cmake
patches=("$project/cmake/qt-windows-no-direct2d.patch" "$project/cmake/qt-lite-includes.patch")

features=${1:-$project/cmake/qt-features.txt}
source "$project/scripts/qt-cache.sh"

configure_options=(
    -release -static -static-runtime -qt-host-path /usr
    -nomake examples -nomake tests -gui -widgets -no-icu -no-glib
    -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion
    $(feature_switches windows "$features")
)

compilers=$(dpkg-query -W -f='${Package} ${Version}\n' \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64)
key=$(printf '%s\n' "$source_version" "$compilers" "${configure_options[*]}" |
    cat - "$toolchain" "${patches[@]}" | sha256sum | cut -c1-12)
prefix=$cache_root/qt-$qt_version-mingw-w64-static-$key

take_cached_qt "$prefix"

work=$cache_root/qt-build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"
echo "Building Qt $qt_version for Windows in $work" >&2
source_dir=$(fetch_qt_source)
for patch in "${patches[@]}"; do patch -d "$source_dir" -p1 <"$patch" >/dev/null; done

mkdir build
cd build
logged configure.log "$source_dir/configure" -prefix "$prefix" "${configure_options[@]}" \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
require_features .
# -k 0: every step that fails is reported at once, not only the first.
logged build.log cmake --build . --parallel "$(nproc)" -- -k 0
logged install.log cmake --install .

cd "$cache_root"
rm -rf "$work" # the build tree is 2 GB; only the installed Qt is kept
touch "$prefix/.complete"
echo "$prefix"
