#!/usr/bin/env bash
# Pictures of the Windows program under Wine, at 96 and 144 dpi, in three states: the
# start screen, the first stage with marked boxes and the advice, and the help bubble.
# With a folder of earlier pictures, compares each with its namesake pixel by pixel
# (the instruction, drawn at random, left out) and writes the differences beside them.
# Run it before and after a change that should not change the look (Qt's features, its
# optimisation). Usage: scripts/pictures/windows-look.sh OUTPUT_FOLDER [EARLIER_FOLDER]
# Needs build/windows (scripts/test-windows.sh); PROGRAM=path/velmorant5.exe pictures another
# build's program (the one before a change, built against the earlier Qt).
set -euo pipefail
cd "$(dirname "$0")/../.."
output=$(realpath -m "$1")
earlier=${2:+$(realpath "$2")}
program=$(realpath "${PROGRAM:-build/windows/velmorant5.exe}")
mkdir -p "$output"
prefix=$(mktemp -d)/prefix
source tests/display/display.sh "$program"
export LC_ALL=C.UTF-8
SCREEN=1920x1200 start_display
bash tests/windows/wine-prefix.sh "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
unset QT_QPA_PLATFORM
RUNNER=wine

for dpi in 96 144; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels \
        /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -w
    start_program
    scale=$((dpi * 100 / 96))
    at() { echo "$(($1 * scale / 100)) $(($2 * scale / 100))"; } # a place in the client area, in pixels
    shoot() { sleep 1.5; import -window "$WINDOW" "$output/$1-$dpi.png"; }
    click() { xdotool mousemove --window "$WINDOW" $(at "$1" "$2") click "${3:-1}"; }
    xdotool mousemove 0 0
    shoot start
    click $(place nouvelleConsigne)
    click $(place validerFirst) # on empty boxes: all marked, the advice
    xdotool mousemove 0 0
    shoot marked
    xdotool mousemove --window "$WINDOW" $(at $(place boxes 0)) click --repeat 2 --delay 60 1
    xdotool mousemove 0 0
    shoot help
    wmctrl -c "$TITLE"
    wait_for_exit
done
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
rm -rf "$(dirname "$prefix")"

[[ -n $earlier ]] || { ls "$output"; exit 0; }
status=0
for picture in "$output"/{start,marked,help}-{96,144}.png; do
    name=$(basename "$picture" .png)
    dpi=${name##*-}
    scale=$((dpi * 100 / 96))
    # The instruction is drawn at random: its line is left out.
    mask=(-fill black -draw "rectangle 0,$((105 * scale / 100)) 2000,$((150 * scale / 100))")
    convert "$picture" "${mask[@]}" "$output/.a.png"
    convert "$earlier/$name.png" "${mask[@]}" "$output/.b.png"
    differing=$(compare -metric AE "$output/.a.png" "$output/.b.png" "$output/$name-difference.png" 2>&1 || true)
    echo "$name: $differing pixels differ"
    [[ $differing == 0 ]] || status=1
done
rm -f "$output/.a.png" "$output/.b.png"
exit $status
