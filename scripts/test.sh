#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test three ways: the exercise logic
# alone without Qt, everything under AddressSanitizer and UndefinedBehaviorSanitizer,
# and everything in the normal build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
build_and_test() { # build directory, cmake options...
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

echo "== exercise logic, without Qt"
build_and_test build/logic -DVELMORANT_WINDOW=OFF
echo "== sanitized build"
build_and_test build/sanitize -DVELMORANT_SANITIZE=ON
echo "== normal build"
build_and_test build/release
