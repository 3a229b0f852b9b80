#!/usr/bin/env bash
# The page's figures: the .wasm's size raw and compressed, then cold loads in Debian's
# headless Chromium against the same page holding a one-label Qt program (first frame,
# memory, animation frames at rest). Usage: scripts/bench-web.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh >/dev/null
source scripts/lib/qt-cache.sh
web_environment
cmake --build build/web --target minimal_label_page >/dev/null
[[ -d tests/web/node_modules/playwright-core ]] || npm ci --prefix tests/web --no-audit --no-fund

echo "== sizes"
for file in build/web/page/velmorant5/velmorant5.wasm build/web/page/velmorant5/velmorant5.js \
    build/web/page-bench/minimal_label/velmorant5.wasm build/web/velmorant5-web-*.zip; do
    printf '%-50s raw %9d  gzip -9 %9d  brotli %9d\n' "$file" "$(stat -c %s "$file")" \
        "$(gzip -9 -c "$file" | wc -c)" "$(brotli -q 11 -c "$file" | wc -c)"
done
echo "== cold loads, ${1:-5} of each in turn (medians)"
node bench/web_bench.mjs "${1:-5}" program=build/web/page/velmorant5 bare=build/web/page-bench/minimal_label
