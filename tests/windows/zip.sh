#!/usr/bin/env bash
# The portable zip holds the program file and the licences, and nothing else.
# Usage: zip.sh ZIP PROJECT_FOLDER
set -euo pipefail
zip=$1
project=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
listing=$(unzip -Z1 "$zip" | grep -v '/$' | sort)
expected=$(printf '%s\n' velmorant5/LICENSE.txt velmorant5/QT-LICENSE.txt velmorant5/velmorant5.exe)
[[ $listing == "$expected" ]] || fail "the zip holds: $listing"
unzip -q "$zip" -d "$scratch"
cmp -s "$scratch/velmorant5/LICENSE.txt" "$project/LICENSE" || fail "LICENSE.txt is not the project's licence"
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$scratch/velmorant5/QT-LICENSE.txt" || fail "QT-LICENSE.txt has no LGPL text"
file "$scratch/velmorant5/velmorant5.exe" | grep -q 'PE32+ executable (GUI) x86-64' ||
    fail "velmorant5.exe: $(file "$scratch/velmorant5/velmorant5.exe")"
x86_64-w64-mingw32-objdump -h "$scratch/velmorant5/velmorant5.exe" | grep -q debug && fail "velmorant5.exe is not stripped"
echo "zip: $(tr '\n' ' ' <<<"$listing")($(stat -c %s "$zip") bytes)"
