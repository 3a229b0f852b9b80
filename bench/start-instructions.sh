#!/usr/bin/env bash
# Instructions the desktop program executes from its start to its final picture, against
# a bare Qt window with the start screen's two buttons in the program's font: each run
# under valgrind's callgrind on a private Xvfb with a window manager, as on a pupil's
# desktop. Every picture a Qt program puts on an X screen goes out through xcb's
# put-image calls; callgrind writes its counts each time one returns, so the sum up to
# the last one is the cost of the start to the final picture (what follows, the program
# at rest, is left out). Instruction counts move by well under 0.1 % between runs, so
# they show changes of start-up work that wall-clock times on a shared machine hide.
#
# Usage: bench/start-instructions.sh [RUNS] (the release build: scripts/bench.sh builds it)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
programs=(build/release/app/velmorant5 build/release/bench/minimal_text_window)
for program in "${programs[@]}"; do
    [[ -x $program ]] || { echo "$program is missing: run scripts/bench.sh first" >&2; exit 1; }
done
source scripts/lib/xvfb.sh
start_xvfb
start_window_manager
scratch=$(mktemp -d)
trap 'kill $wm_pid $xvfb_pid 2>/dev/null; rm -rf "$scratch"' EXIT

# The instructions of one run of $1 to its final picture.
to_final_picture() {
    local out=$scratch/run pid parts=0 count=0 quiet=0 part
    rm -f "$out"*
    valgrind --tool=callgrind --callgrind-out-file="$out" --dump-after=xcb_shm_put_image \
        --dump-after=xcb_put_image "$1" >/dev/null 2>&1 &
    pid=$!
    # Under valgrind a start takes seconds: the final picture is the last one before
    # three seconds without a new one.
    while ((quiet < 30)); do
        sleep 0.1
        count=$(find "$scratch" -name 'run.*' | wc -l)
        if ((count == parts)); then quiet=$((quiet + 1)); else parts=$count quiet=0; fi
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    ((parts > 0)) || { echo "$1 put no picture on the screen" >&2; return 1; }
    for part in "$out".*; do
        sed -n 's/^summary: //p' "$part"
    done | awk '{ total += $1 } END { print total }'
}

declare -A counts
for ((run = 1; run <= runs; run++)); do
    for program in "${programs[@]}"; do
        counts[$program]+="$(to_final_picture "$program") "
    done
done
median() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
program_count=$(median "${counts[${programs[0]}]}")
for program in "${programs[@]}"; do
    count=$(median "${counts[$program]}")
    printf '  %-20s %'"'"'14d instructions to the final picture (runs: %s)  program / this: %.3f\n' \
        "$(basename "$program")" "$count" "${counts[$program]% }" "$(awk -v a="$program_count" -v b="$count" 'BEGIN { print a / b }')"
done
