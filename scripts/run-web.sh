#!/usr/bin/env bash
# Builds the page if needed and serves it on this machine alone; open the address it
# prints in a browser. Ctrl+C stops it. Usage: scripts/run-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build-web.sh >/dev/null
port=${1:-8000}
echo "VELMORANT 5ème: http://127.0.0.1:$port/velmorant5/"
cd build/web/page
exec python3 -m http.server --bind 127.0.0.1 "$port"
