#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/lib/configure.sh
configure_build release
cmake --build build/release --target velmorant5
exec build/release/app/velmorant5
