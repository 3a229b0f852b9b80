# Sourced by the scripts that cross-build Qt: where the built Qts are cached, the
# features each leaves out, Qt's source, and the build-and-cache steps both share.

source_version=6.4.2+dfsg-10 # the host Qt (qt6-base-dev) must be this same version
qt_version=${source_version%%+*}

home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
cache_root=${XDG_CACHE_HOME:-$home/.cache}/velmorant5

as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)

# The configure switches of cmake/qt-features.txt ($2) for one build ($1: windows, web).
feature_switches() {
    sed -n -e 's/#.*//' -e "s/^\(all\|$1\): *//p" "$2" | tr -s ' \t' '\n\n' | sed '/^$/d'
}

# Sets qt_source_dir to Debian's qt6-base source, unpacked once into the cache for every
# platform's build (both start at once: the second waits for the first's unpacking).
qt_source() {
    local unpacked=$cache_root/qt6-base-source-$source_version
    mkdir -p "$cache_root"
    (
        flock 8
        if [[ ! -f $unpacked/.complete ]]; then
            rm -rf "$unpacked"
            mkdir -p "$unpacked"
            cd "$unpacked"
            fetch_qt_source
            touch .complete
        fi
    ) 8>"$unpacked.lock"
    qt_source_dir=$(find "$unpacked" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
}

# Unpacks Debian's qt6-base source into the current folder. apt-get source needs a
# deb-src entry; most machines have only binary ones. Mirror the machine's own main
# Debian entry rather than naming a mirror here.
fetch_qt_source() {
    if ! apt-get source --print-uris -qq "qt6-base=$source_version" >/dev/null 2>&1; then
        local entry uri signed_by line
        entry=$(awk 'BEGIN { RS = "" } /Types:[^\n]*deb/ && /Suites:[^\n]*bookworm( |\n|$)/ { print; exit }' \
            /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
        if [[ -n $entry ]]; then
            uri=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' <<<"$entry")
            signed_by=$(sed -n 's/^Signed-By: *//p' <<<"$entry")
        else
            line=$(grep -hE '^deb (\[[^]]*\] )?[a-z]+://[^ ]+ bookworm ' /etc/apt/sources.list 2>/dev/null | head -n 1)
            uri=$(awk '{ for (i = 2; i <= NF; i++) if ($i ~ /:\/\//) { print $i; exit } }' <<<"$line")
        fi
        [[ -n $uri ]] || { echo "No Debian bookworm entry found in the apt sources" >&2; return 1; }
        printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: %s\n' \
            "$uri" "${signed_by:-/usr/share/keyrings/debian-archive-keyring.gpg}" |
            "${as_root[@]}" tee /etc/apt/sources.list.d/velmorant5-qt-source.sources >/dev/null
        "${as_root[@]}" apt-get update -qq
    fi
    apt-get source -qq "qt6-base=$source_version" >/dev/null
}

# Runs one step of a build with its output in a log, showing the log's end on failure.
logged() { # log file, command...
    local log=$1
    shift
    "$@" >"$log" 2>&1 || { tail -n 40 "$log" >&2; return 1; }
}

# What Debian's emscripten needs here: Debian's Python and JavaScript modules (the
# machine's python3 and node may be others: a python3 found first on the PATH through a
# version manager's shim costs each of the thousands of emcc runs a shell script's start,
# a third of emcc's own time), a writable copy of its prebuilt system libraries, which it keeps
# frozen, so that emcc may build the few that are missing, and, for Qt's build files,
# which look for emscripten in an emsdk's layout, that layout around Debian's.
web_environment() {
    export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
    export EMSDK=$cache_root/emsdk
    if [[ ! -f $EMSDK/.emscripten ]]; then
        mkdir -p "$EMSDK/upstream/emscripten"
        ln -sf /usr/bin/emcc /usr/bin/em++ "$EMSDK/upstream/emscripten/"
        echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$EMSDK/.emscripten"
    fi
    local version
    version=$(dpkg-query -W -f='${Version}' emscripten)
    export EM_CACHE=$cache_root/emscripten-cache-$version EM_FROZEN_CACHE=0
    if [[ ! -f $EM_CACHE/.complete ]]; then
        mkdir -p "$cache_root"
        rm -rf "$EM_CACHE" "$EM_CACHE.partial"
        cp -a /usr/share/emscripten/cache "$EM_CACHE.partial"
        touch "$EM_CACHE.partial/.complete"
        mv "$EM_CACHE.partial" "$EM_CACHE"
    fi
}

# emscripten's set-up (web_environment) and the browser's Qt ($1, if given) under the
# stable names that the preset "web" of CMakePresets.json reads, in the project's build/.
link_web_build() {
    mkdir -p build
    [[ -z ${1:-} ]] || ln -sfn "$1" build/qt-web
    ln -sfn "$EMSDK" build/emsdk
    ln -sfn "$EM_CACHE" build/emscripten-cache
}

# Takes the cached Qt in $1 if it is complete: prints its folder and ends the script.
# Otherwise waits for any other run building the same Qt, and checks again.
take_cached_qt() {
    local prefix=$1
    if [[ ! -f $prefix/.complete ]]; then
        mkdir -p "$cache_root"
        exec 9>"$prefix.lock"
        flock 9 # two runs at once would write the same folder
    fi
    if [[ -f $prefix/.complete ]]; then
        echo "$prefix"
        exit 0
    fi
}

# Fails, naming them, where a configured Qt (build folder $1) lacks features the window
# relies on: a switch of the feature list can take others with it.
require_features() {
    local feature missing=()
    for feature in scrollarea scrollbar lineedit pushbutton label menu action accessibility clipboard \
        shortcut im wheelevent highdpiscaling animation; do
        grep -qs "define QT_FEATURE_$feature 1" "$1"/src/*/qt*-config*.h || missing+=("$feature")
    done
    [[ ${#missing[@]} -eq 0 ]] || { echo "Qt was configured without: ${missing[*]}" >&2; return 1; }
}

# Builds Qt $qt_version for one platform from Debian's qt6-base source, static, with the
# caller's configure_options, cmake_options (optional: given to CMake after configure's
# own) and patches (arrays), and caches it; prints the installed Qt's folder on its last
# line. The folder's name ($1 and a hash) carries everything that shapes the build: the
# source version, the compilers ($3), the configure and CMake options with the feature
# list's switches, and the files of key_files (patches, toolchain file); so a second run
# costs nothing and a changed option builds afresh.
build_cached_qt() { # name, platform (for the log), compilers, CMake toolchain file
    local name=$1 platform=$2 compilers=$3 toolchain=$4
    local key prefix work source_dir patch
    local -a extra_cmake_options=()
    [[ -z ${cmake_options+set} ]] || extra_cmake_options=("${cmake_options[@]}")
    # The project's own files given to Qt's CMake are named by path: only their contents,
    # through key_files, shape the build, not where the project is.
    key=$(printf '%s\n' "$source_version" "$compilers" "${configure_options[*]}" \
        ${extra_cmake_options[@]+"${extra_cmake_options[*]//"$PWD"/}"} |
        cat - "${key_files[@]}" | sha256sum | cut -c1-12)
    prefix=$cache_root/qt-$qt_version-$name-$key
    take_cached_qt "$prefix"

    work=$cache_root/qt-build-$key
    rm -rf "$work" "$prefix"
    mkdir -p "$work"
    echo "Building Qt $qt_version for $platform in $work" >&2
    qt_source
    source_dir=$work/$(basename "$qt_source_dir")
    cp -a "$qt_source_dir" "$source_dir"
    for patch in "${patches[@]}"; do patch -d "$source_dir" -p1 <"$patch" >/dev/null; done

    mkdir "$work/build"
    cd "$work/build"
    logged configure.log "$source_dir/configure" -prefix "$prefix" "${configure_options[@]}" \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        "${extra_cmake_options[@]}"
    require_features .
    # -k 0: every step that fails is reported at once, not only the first.
    logged build.log cmake --build . --parallel "$(nproc)" -- -k 0
    logged install.log cmake --install .

    cd "$cache_root"
    rm -rf "$work" # the build tree is up to 2 GB; only the installed Qt is kept
    touch "$prefix/.complete"
    echo "$prefix"
}
