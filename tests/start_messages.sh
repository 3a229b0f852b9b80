#!/usr/bin/env bash
# What Qt says while it starts (held back until the platform is known to start) still
# reaches standard error, once each and in Qt's order.
set -euo pipefail
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Two warnings: one while the platform starts (no runtime folder), one after (a style
# that does not exist). The window then waits for a pupil; end it once the second is
# out, and a moment later, so that a doubled one would be seen.
env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen QT_STYLE_OVERRIDE=nonesuch "$program" 2>"$err" >/dev/null &
pid=$!
for ((i = 0; i < 600; i++)); do
    grep -q "invalid style override" "$err" && break
    kill -0 "$pid" 2>/dev/null || fail "the program ended by itself: $(cat "$err")"
    sleep 0.05
done
sleep 0.5
kill "$pid" 2>/dev/null || fail "the program ended by itself: $(cat "$err")"
wait "$pid" 2>/dev/null || true
for warning in "XDG_RUNTIME_DIR not set" "invalid style override 'nonesuch'"; do
    count=$(grep -cF "$warning" "$err" || true)
    [[ $count -eq 1 ]] || fail "\"$warning\" reached stderr $count times: $(cat "$err")"
done
first=$(grep -nF "XDG_RUNTIME_DIR not set" "$err" | cut -d: -f1)
second=$(grep -nF "invalid style override" "$err" | cut -d: -f1)
((first < second)) || fail "the warnings came out of order: $(cat "$err")"
echo "start-up warnings reached stderr once each, in order"
