#!/usr/bin/env bash
# The build scripts configure a project folder that was copied or moved after a build:
# its build folders, made for the old place, are configured afresh.
# Usage: moved_project.sh PROJECT_FOLDER
set -euo pipefail
configure_script=$1/scripts/lib/configure.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir "$scratch/first"
cat >"$scratch/first/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(moved NONE)
CMAKE
cat >"$scratch/first/CMakePresets.json" <<'PRESETS'
{ "version": 3, "configurePresets": [{ "name": "release", "generator": "Ninja",
                                        "binaryDir": "${sourceDir}/build/${presetName}" }] }
PRESETS
(cd "$scratch/first" && source "$configure_script" && configure_build release) || fail "first configure"

cp -a "$scratch/first" "$scratch/copied"
mv "$scratch/first" "$scratch/moved"
for place in copied moved; do
    output=$(cd "$scratch/$place" && source "$configure_script" && configure_build release 2>&1) ||
        fail "configuring the $place project: $output"
    grep -q "configuring it afresh" <<<"$output" || fail "the $place project's old build folder was kept"
    grep -q "^CMAKE_HOME_DIRECTORY:INTERNAL=$scratch/$place\$" "$scratch/$place/build/release/CMakeCache.txt" ||
        fail "the $place project's build folder is not its own"
    # Once its own, the folder is kept: the next build is incremental.
    output=$(cd "$scratch/$place" && source "$configure_script" && configure_build release 2>&1)
    grep -q "afresh" <<<"$output" && fail "the $place project was configured afresh twice"
    echo "$place project: configured afresh once, then kept"
done
