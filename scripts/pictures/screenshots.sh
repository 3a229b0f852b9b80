#!/usr/bin/env bash
# Renders the README's pictures of the window into docs/, offscreen.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/setup.sh
source scripts/lib/configure.sh
configure_build release
cmake --build build/release -j"$(nproc)" --target screenshots
mkdir -p docs
build/release/tools/screenshots docs
build/release/tools/screenshots docs 2
