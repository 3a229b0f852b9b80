#!/usr/bin/env bash
# After an edit of the window's form, one build regenerates the form's code and rebuilds
# the window with it. Usage: form_rebuild.sh PROJECT_FOLDER
set -euo pipefail
project=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A copy of the sources, so that the edit touches nothing of the project's.
cp -r "$project"/{CMakeLists.txt,LICENSE,app,cmake,exercise,resources,window,tests,bench,tools} "$scratch"
cmake -S "$scratch" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORANT_TESTS=OFF >/dev/null
cmake --build "$scratch/build" --target window >/dev/null
object=$(find "$scratch/build" -name 'jeu.cpp.o' | head -n 1)
[[ -n $object ]] || fail "no object of the window's code"
built_before=$(md5sum <"$object")

sleep 1 # a second apart, whatever the file system's time resolution
sed -i 's|<width>617</width><height>457</height>|<width>617</width><height>458</height>|' "$scratch/resources/jeu.ui"
grep -q '<height>458</height>' "$scratch/resources/jeu.ui" || fail "the form could not be edited"
cmake --build "$scratch/build" --target window >/dev/null

header=$(find "$scratch/build" -name 'ui_jeu.h' | head -n 1)
grep -q '617, 458' "$header" || fail "the form's code was not regenerated"
[[ $(md5sum <"$object") != "$built_before" ]] || fail "the window's code was not rebuilt with the edited form"
echo "one build after the form's edit regenerated ui_jeu.h and rebuilt jeu.cpp.o"
