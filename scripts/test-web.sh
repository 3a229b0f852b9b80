#!/usr/bin/env bash
# Builds the program for the browser (build-web.sh) and runs the browser tests in
# Debian's headless Chromium, driven by playwright-core. scripts/test.sh calls it.
# Arguments go to CTest (-L by_ear, -LE by_ear: the tests by ear only, or the others).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
echo "== browser tests, in Chromium, Firefox and WebKit"
[[ -d tests/web/node_modules/playwright-core && -d tests/web/node_modules/puppeteer-core &&
    -d tests/web/node_modules/selenium-webdriver && -d tests/web/node_modules/scorm-again ]] || npm ci --prefix tests/web --no-audit --no-fund
ctest --test-dir build/web --output-on-failure "$@"
