#!/usr/bin/env bash
# Draws the bubble picture and the icons again into resources/.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S . -B build/release >/dev/null
cmake --build build/release --target draw_pictures
build/release/resources/draw_pictures resources
