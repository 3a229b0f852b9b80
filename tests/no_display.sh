#!/usr/bin/env bash
# Started where no display can be opened, or with a platform Qt does not have, the
# program says which in one line and ends with exit code 1: no abort, no core file.
set -euo pipefail
program=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
ulimit -c unlimited 2>/dev/null || true
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# name | environment | what the one line says
cases=(
    "no DISPLAY|QT_QPA_PLATFORM=xcb|no display could be opened"
    "a display nobody serves|QT_QPA_PLATFORM=xcb DISPLAY=:4242|no display could be opened"
    "no platform plugin of that name|QT_QPA_PLATFORM=nosuchplatform|the platform plugin \"nosuchplatform\" is not available"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name environment expected <<<"$row"
    code=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE $environment "$program" >out.txt 2>err.txt || code=$?
    [[ $code -eq 1 ]] || fail "$name: exit code $code, stderr: $(cat err.txt)"
    [[ $(wc -l <err.txt) -eq 1 ]] || fail "$name: more than one line on stderr: $(cat err.txt)"
    grep -qF "$expected" err.txt || fail "$name: stderr: $(cat err.txt)"
    [[ ! -s out.txt ]] || fail "$name: wrote to stdout"
    ls core* >/dev/null 2>&1 && fail "$name: left a core file"
    echo "$name: exit code 1, $(cat err.txt)"
done
