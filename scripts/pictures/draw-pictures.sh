#!/usr/bin/env bash
# Draws the bubble picture and the icons again into resources/.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/configure.sh
configure_build release
cmake --build build/release --target draw_pictures
build/release/resources/draw_pictures resources
