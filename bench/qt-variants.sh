#!/usr/bin/env bash
# What Qt's optimisation switches cost and buy, for one cross-built Qt: the Qt built with
# the optimisation switches of cmake/qt-features.txt as shipped ("size") and changed
# ("speed": without -optimize-size; "lto": with link-time optimisation as well, Windows
# only, since it breaks the program with Debian 12's emscripten), each cached under its
# own key; the program built against each; then its sizes, and its start-up side by side
# with the others (Windows: under Wine, as scripts/bench-windows.sh; the browser: first
# frame in Chromium, as scripts/bench-web.sh).
#
# Usage: bench/qt-variants.sh windows|web [RUNS]
# A variant not yet cached builds its Qt first: 20 to 40 minutes on two cores. The
# Windows start-up needs build/release/bench/startup_bench (scripts/bench.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
platform=${1:?windows or web}
runs=${2:-9}
source scripts/lib/qt-cache.sh
source scripts/lib/configure.sh
scratch=$(mktemp -d)
cleanup=(rm -rf "$scratch")
trap '"${cleanup[@]}"' EXIT

variants=(size speed)
[[ $platform == web ]] || variants+=(lto)

# The feature list with its optimisation switches changed for variant $1.
variant_list() {
    local list=$scratch/$1.txt
    case $1 in
    size) cp cmake/qt-features.txt "$list" ;;
    speed) sed "/^$platform:/s/ -optimize-size//" cmake/qt-features.txt >"$list" ;;
    lto) sed "/^$platform:.*-optimize-size/s/\$/ -ltcg/" cmake/qt-features.txt >"$list" ;;
    esac
    echo "$list"
}

built=()
for variant in "${variants[@]}"; do
    qt=$(bash "scripts/build-qt-$platform.sh" "$(variant_list "$variant")" | tail -n 1)
    dir=build/variants/$platform-$variant
    echo "== $variant: Qt from $qt" >&2
    if [[ $platform == windows ]]; then
        link=()
        [[ $variant != lto ]] || link=(-DCMAKE_EXE_LINKER_FLAGS=-flto=auto)
        configure_build windows -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
            -DCMAKE_BUILD_TYPE=Release "${link[@]}"
        # Qt 6.4.2 built with -ltcg by Debian 12's mingw-w64 leaves static archives of
        # LTO-only objects that its binutils cannot index: the program does not link.
        if ! cmake --build "$dir" --target velmorant5 >"$scratch/$variant.log" 2>&1; then
            echo "$variant: the program does not link against this Qt ($(grep -m 1 -o 'undefined reference to .*' \
                "$scratch/$variant.log" || tail -n 1 "$scratch/$variant.log"))"
            continue
        fi
        x86_64-w64-mingw32-strip -o "$scratch/velmorant5-$variant.exe" "$dir/velmorant5.exe"
    else
        web_environment
        link_web_build
        configure_build web -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
        cmake --build "$dir" --target velmorant5_page >/dev/null
    fi
    built+=("$variant")
done
variants=("${built[@]}")

echo "== sizes"
for variant in "${variants[@]}"; do
    if [[ $platform == windows ]]; then
        file=$scratch/velmorant5-$variant.exe
        printf '%-6s velmorant5.exe stripped %9d  gzip -9 %9d\n' "$variant" "$(stat -c %s "$file")" \
            "$(gzip -9 -c "$file" | wc -c)"
    else
        file=build/variants/web-$variant/page/velmorant5/velmorant5.wasm
        printf '%-6s velmorant5.wasm raw %9d  gzip -9 %9d  brotli %9d\n' "$variant" "$(stat -c %s "$file")" \
            "$(gzip -9 -c "$file" | wc -c)" "$(brotli -q 11 -c "$file" | wc -c)"
    fi
done

if [[ $platform == web ]]; then
    echo "== cold loads, $runs of each in turn (medians)"
    [[ -d tests/web/node_modules/playwright-core ]] || npm ci --prefix tests/web --no-audit --no-fund
    node bench/web_bench.mjs "$runs" size=build/variants/web-size/page/velmorant5 \
        speed=build/variants/web-speed/page/velmorant5
    exit 0
fi

echo "== start-up under Wine, $runs runs each in turn"
prefix=$PWD/build/windows/bench-prefix
source scripts/lib/xvfb.sh
start_xvfb
cleanup=(sh -c "WINEPREFIX='$prefix' wineserver -k 2>/dev/null; kill $xvfb_pid 2>/dev/null; rm -rf '$scratch'")
bash tests/windows/wine-prefix.sh "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
wineserver -p
programs=()
for variant in "${variants[@]}"; do
    printf '#!/bin/sh\nexec wine %s\n' "$scratch/velmorant5-$variant.exe" >"$scratch/$variant"
    chmod +x "$scratch/$variant"
    programs+=("$scratch/$variant")
done
"$scratch/size" & # a first start, not counted, to warm the server and the page cache
sleep 5
kill $! 2>/dev/null || true
build/release/bench/startup_bench "$runs" "${programs[@]}"
