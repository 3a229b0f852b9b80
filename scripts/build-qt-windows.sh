#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (static, release, only what the program and its tests
# use) from Debian's own qt6-base source, with Debian's mingw-w64, and caches it.
#
# Prints the folder of the installed Qt on its last line. The folder's name carries the
# Qt version and a hash of everything that shapes the build (source package version,
# cross compiler versions, configure options, toolchain file, patch), so a second run
# costs nothing and a changed option builds afresh. A cold build takes 35 to 70 minutes
# on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD

qt_version=6.4.2
source_version=6.4.2+dfsg-10 # the host Qt (qt6-base-dev) must be this same version
toolchain=$project/cmake/mingw-w64-x86_64.cmake
patch_file=$project/cmake/qt-windows-no-direct2d.patch

configure_options=(
    -release -static -static-runtime -qt-host-path /usr
    -nomake examples -nomake tests -gui -widgets
    -no-opengl -no-dbus -no-direct2d -no-icu -no-glib
    -no-feature-sql -no-feature-network -no-feature-printsupport
    -no-feature-concurrent -no-feature-xml -no-feature-vulkan -no-feature-tabletevent
    -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion
)

home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
cache_root=${XDG_CACHE_HOME:-$home/.cache}/velmorant5
compilers=$(dpkg-query -W -f='${Package} ${Version}\n' \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64)
key=$(printf '%s\n' "$source_version" "$compilers" "${configure_options[*]}" |
    cat - "$toolchain" "$patch_file" | sha256sum | cut -c1-12)
prefix=$cache_root/qt-$qt_version-mingw-w64-static-$key

if [[ -f $prefix/.complete ]]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache_root"
exec 9>"$cache_root/qt-build.lock"
flock 9 # two builds at once would only share two cores and write the same folder
if [[ -f $prefix/.complete ]]; then
    echo "$prefix"
    exit 0
fi

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)

# apt-get source needs a deb-src entry; most machines have only binary ones. Mirror
# the machine's own main Debian entry rather than naming a mirror here.
if ! apt-get source --print-uris -qq "qt6-base=$source_version" >/dev/null 2>&1; then
    entry=$(awk 'BEGIN { RS = "" } /Types:[^\n]*deb/ && /Suites:[^\n]*bookworm( |\n|$)/ { print; exit }' \
        /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    if [[ -n $entry ]]; then
        uri=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' <<<"$entry")
        signed_by=$(sed -n 's/^Signed-By: *//p' <<<"$entry")
    else
        line=$(grep -hE '^deb (\[[^]]*\] )?[a-z]+://[^ ]+ bookworm ' /etc/apt/sources.list 2>/dev/null | head -n 1)
        uri=$(awk '{ for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; exit } }' <<<"$line")
        signed_by=/usr/share/keyrings/debian-archive-keyring.gpg
    fi
    [[ -n $uri ]] || { echo "No Debian bookworm entry found in the apt sources" >&2; exit 1; }
    printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: %s\n' \
        "$uri" "${signed_by:-/usr/share/keyrings/debian-archive-keyring.gpg}" |
        "${as_root[@]}" tee /etc/apt/sources.list.d/velmorant5-qt-source.sources >/dev/null
    "${as_root[@]}" apt-get update -qq
fi

work=$cache_root/qt-build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"
echo "Building Qt $qt_version for Windows in $work (35 to 70 minutes)" >&2
apt-get source -qq "qt6-base=$source_version" >/dev/null
source_dir=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
patch -d "$source_dir" -p1 <"$patch_file" >/dev/null

mkdir build
cd build
"$source_dir/configure" -prefix "$prefix" "${configure_options[@]}" \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >configure.log 2>&1 ||
    { tail -n 40 configure.log >&2; exit 1; }
cmake --build . --parallel "$(nproc)" >build.log 2>&1 || { tail -n 40 build.log >&2; exit 1; }
cmake --install . >install.log 2>&1 || { tail -n 40 install.log >&2; exit 1; }

cd "$cache_root"
rm -rf "$work" # the build tree is 2 GB; only the installed Qt is kept
touch "$prefix/.complete"
echo "$prefix"
