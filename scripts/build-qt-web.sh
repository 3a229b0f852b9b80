#!/usr/bin/env bash
# Builds Qt for the browser (WebAssembly: static, single-threaded, only what the program
# uses: cmake/qt-features.txt) from Debian's own qt6-base source, with Debian's
# emscripten, and caches it.
#
# Prints the folder of the installed Qt on its last line. The folder's name carries the
# Qt version and a hash of everything that shapes the build (source package version,
# emscripten's version, configure options with the feature list's switches, patches), so
# a second run costs nothing and a changed option builds afresh.
#
# Usage: scripts/build-qt-web.sh [FEATURE_LIST]: another list than cmake/qt-features.txt, by its
# absolute path, builds a variant to measure (scripts/bench-qt-variants.sh).

set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD

features=${1:-$project/cmake/qt-features.txt}
patches=("$project/cmake/qt-lite-includes.patch" "$project/cmake/qt-web-resources.patch"
    "$project/cmake/qt-web-canvas.patch")
source "$project/scripts/qt-cache.sh"
emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
web_environment

configure_options=(
    -platform wasm-emscripten -release -static -qt-host-path /usr
    -nomake examples -nomake tests -gui -widgets -no-icu -no-glib -no-zstd
    $(feature_switches web "$features")
)
key=$(printf '%s\n' "$source_version" "$(emcc --version | head -n 1)" "${configure_options[*]}" |
    cat - "${patches[@]}" | sha256sum | cut -c1-12)
prefix=$cache_root/qt-$qt_version-wasm-$key

take_cached_qt "$prefix"

work=$cache_root/qt-build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"
echo "Building Qt $qt_version for the browser in $work" >&2
source_dir=$(fetch_qt_source)
for patch in "${patches[@]}"; do patch -d "$source_dir" -p1 <"$patch" >/dev/null; done

mkdir build
cd build
logged configure.log "$source_dir/configure" -prefix "$prefix" "${configure_options[@]}" \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$emscripten_toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
require_features .
# -k 0: every step that fails is reported at once, not only the first.
logged build.log cmake --build . --parallel "$(nproc)" -- -k 0
logged install.log cmake --install .

cd "$cache_root"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
