#!/usr/bin/env bash
# The Windows program under Wine, on a private X display with a window manager, played
# with real input: a whole exercise, then the window manager's close.
# Usage: play.sh WINE_RUNNER PROGRAM.exe
#
# The exercise is drawn from the clock, and Wine shows no accessibility tree, so the
# test learns the right answers as a pupil could: from the pink marks, trying the
# possible texts of each wrong box until none is marked.
RUNNER=$1
source "$(dirname "$0")/../display/display.sh" "$2"
own_wine_prefix "$RUNNER"
# The pink of a box judged wrong, from the program's own constant (red in its lowest byte).
PINK=$(sed -n 's/.*clErrorMark = 0x00\(..\)\(..\)\(..\);.*/\3 \2 \1/p' "$(dirname "$0")/../../exercise/exercise.h" |
    { read -r r g b && echo "$((16#$r)),$((16#$g)),$((16#$b))"; })
[[ -n $PINK ]] || { echo "clErrorMark not found in exercise/exercise.h" >&2; exit 1; }
start_display
start_program

echo "caption: $(xdotool getwindowname "$WINDOW")"
read -r left right top bottom < <(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
outer() {
    local info
    info=$(xwininfo -id "$WINDOW")
    echo "$(($(sed -n 's/.*Width: *//p' <<<"$info") + left + right))x$(($(sed -n 's/.*Height: *//p' <<<"$info") + top + bottom))"
}
# Wine tells Windows programs of a frame up to 2 pixels thinner than the window
# manager's, so the outer size that the program sets reaches the screen that much larger.
designed_size() {
    local size
    size=$(outer)
    ((${size%x*} >= 685 && ${size%x*} <= 687 && ${size#*x} >= 632 && ${size#*x} <= 634))
}
wait_for designed_size || fail "outer size $(outer), frame $left $right $top $bottom"
echo "outer size $(outer)"
# Wine hands the window's big and small icons to the X server: the task bar's is the
# program's icon, the title bar's the window's own.
resources=$(dirname "$0")/../../resources
/usr/bin/python3 "$(dirname "$0")/../display/window_icons.py" "$WINDOW" "$resources/mainicon.ico" \
    "$resources/fenetre.ico" || fail "window icons"

# Places in the window's client area.
read -r X0 Y0 <<<"$(xwininfo -id "$WINDOW" | sed -n 's/.*Absolute upper-left [XY]: *//p' | tr '\n' ' ')"
# The centres of Edit1 to Edit6, and a pixel inside each box, clear of the text.
BOX_X=() BOX_Y=() BOX_RIGHT=()
for box in 0 1 2 3 4 5; do
    read -r x y <<<"$(place boxes $box)"
    BOX_X+=("$x") BOX_Y+=("$y")
    read -r x y <<<"$(place boxInside $box)"
    BOX_RIGHT+=("$x")
done
click() { xdotool mousemove --window "$WINDOW" "$1" "$2" click "${3:-1}"; }
# The places read at each capture of the screen: the boxes, "OK", "Valider" on either
# row, and empty ground.
PROBES=("${BOX_RIGHT[0]} ${BOX_Y[0]}" "${BOX_RIGHT[1]} ${BOX_Y[1]}" "${BOX_RIGHT[2]} ${BOX_Y[2]}"
    "${BOX_RIGHT[3]} ${BOX_Y[3]}" "${BOX_RIGHT[4]} ${BOX_Y[4]}" "${BOX_RIGHT[5]} ${BOX_Y[5]}"
    "$(place ok)" "$(place validerFirst)" "$(place validerSecond)" "$(place ground)")
OK_PROBE=6 VALIDER_FIRST=7 VALIDER_SECOND=8 GROUND_PROBE=9
shot() { # captures the screen once; SHOT holds the colour at each probe
    local points=() probe
    for probe in "${PROBES[@]}"; do points+=("$((X0 + ${probe% *})),$((Y0 + ${probe#* }))"); done
    mapfile -t SHOT < <(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../display/pixels.py" "${points[@]}")
}
shot
GROUND=${SHOT[$GROUND_PROBE]} # the window's colour
echo "window colour rgb($GROUND)"

bubble_open() { shot && [[ ${SHOT[$OK_PROBE]} != "$GROUND" ]]; } # "OK" shown
bubble_closed() { shot && [[ ${SHOT[$OK_PROBE]} == "$GROUND" ]]; }
shown_box() { shot && [[ ${SHOT[$1]} != "$GROUND" ]]; }
marks() { # 1 for each of the first n boxes painted pink, at the latest capture
    local i out=""
    for ((i = 0; i < $1; i++)); do [[ ${SHOT[$i]} == "$PINK" ]] && out+=1 || out+=0; done
    echo "$out"
}
type_into() { # box text: replaced as a pupil does, click, select all, type
    local typing=()
    [[ -z $2 ]] || typing=(type --delay 2 "$2") # last: it types all that follows
    xdotool mousemove --window "$WINDOW" "${BOX_X[$1]}" "${BOX_Y[$1]}" click 1 \
        key --clearmodifiers ctrl+a BackSpace "${typing[@]}"
}
valider() { click $(place "valider$1"); } # First or Second: the stage's row
ok() { click $(place ok); wait_for bubble_closed || fail "OK did not close the bubble"; }

click $(place nouvelleConsigne)
wait_for shown_box 0 || fail "Nouvelle consigne showed no boxes"

# Empty boxes are all wrong: all five pink, and the advice.
valider First
wait_for bubble_open || fail "no advice after a wrong first stage"
[[ $(marks 5) == 11111 ]] || fail "empty first stage marked $(marks 5)"
echo "empty first stage: all five boxes pink, advice shown"
ok

# Learn the right first stage from the marks.
terms=()
for n in {1..11}; do terms+=("$n"); done
for letter in a b c d t x y z; do
    terms+=("$letter")
    for n in {2..11}; do terms+=("$n$letter"); done
done
factors=({2..11})
signs=(+ -)
candidate() { # box round: the text to try, or nothing when all were tried
    case $1 in
    0 | 3) echo "${factors[$2]:-}" ;;
    2) echo "${signs[$2]:-}" ;;
    *) echo "${terms[$2]:-}" ;;
    esac
}
verdict() { bubble_open || shown_box 5; } # advice, or the second stage
known=("" "" "" "" "")
try=("" "" "" "" "")
for ((round = 0; ; round++)); do
    typed=0
    for i in 0 1 2 3 4; do
        [[ -n ${known[$i]} ]] && continue
        try[$i]=$(candidate "$i" "$round")
        [[ -n ${try[$i]} ]] || fail "box $((i + 1)): no candidate is right"
        type_into "$i" "${try[$i]}"
        typed=1
    done
    ((typed)) || break
    valider First
    wait_for verdict || fail "Valider gave no verdict"
    result=$(marks 5)
    for i in 0 1 2 3 4; do
        [[ -z ${known[$i]} && ${result:$i:1} == 0 ]] && known[$i]=${try[$i]}
    done
    bubble_closed && break # all five right: the second stage opened
    ok
done
echo "first stage learnt in $round rounds: ${known[*]}"
[[ ${known[0]} == "${known[3]}" ]] || fail "the two factors differ: ${known[0]} ${known[3]}"
wait_for shown_box 5 || fail "a right first stage did not open the result box"
shot
[[ ${SHOT[$VALIDER_FIRST]} == "$GROUND" && ${SHOT[$VALIDER_SECOND]} != "$GROUND" ]] || fail "Valider did not move to the result row"
echo "right first stage: result box open, Valider on its row"

# The reduced result, from the right first stage.
product() { # factor term: the product as the pupil writes it
    local number=${2%%[a-z]} letter=${2##*[0-9]}
    [[ $2 =~ [a-z] ]] || letter=""
    [[ -n $number && $number != "$letter" ]] || number=1
    echo "$(($1 * number))$letter"
}
result="$(product "${known[0]}" "${known[1]}")${known[2]}$(product "${known[0]}" "${known[4]}")"
echo "expected result: $result"

type_into 5 "0"
valider Second
wait_for bubble_open || fail "no advice after a wrong result"
[[ $(marks 6) == 000001 ]] || fail "wrong result marked $(marks 6)"
echo "wrong result: the result box pink, advice shown"

# The help of a marked box, then OK.
click "${BOX_X[5]}" "${BOX_Y[5]}"
ok
xdotool mousemove --window "$WINDOW" "${BOX_X[5]}" "${BOX_Y[5]}" click --repeat 2 --delay 80 1
wait_for bubble_open || fail "a double-click on the marked result box showed no help"
echo "double-click on the marked box: help shown"
ok

type_into 5 "$result"
valider Second
wait_for bubble_open || fail "no congratulations after the right result"
[[ $(marks 6) == 000000 && ${SHOT[$VALIDER_SECOND]} == "$GROUND" ]] ||
    fail "after the right result: marks $(marks 6), Valider rgb(${SHOT[$VALIDER_SECOND]})"
echo "right result: congratulations, Valider hidden"

# A new exercise, then another in the middle of it: the bubble closes, the first stage opens afresh.
click $(place nouvelleConsigne)
wait_for bubble_closed || fail "Nouvelle consigne left the bubble open"
type_into 0 "?"
valider First
wait_for bubble_open || fail "no advice in the new exercise"
click $(place nouvelleConsigne)
wait_for bubble_closed || fail "Nouvelle consigne in the middle left the bubble open"
shot
[[ $(marks 1) == 1 && ${SHOT[5]} == "$GROUND" ]] ||
    fail "new exercise in the middle: marks $(marks 1), result box rgb(${SHOT[5]})"
echo "Nouvelle consigne in the middle: bubble closed, result box hidden, marks kept"

click $(place quitter)
wait_for_exit
[[ $EXIT_CODE -eq 0 ]] || fail "Quitter: exit code $EXIT_CODE"
echo "closed by Quitter, exit code 0"

start_program
wmctrl -c "$TITLE"
wait_for_exit
[[ $EXIT_CODE -eq 0 ]] || fail "window manager's close: exit code $EXIT_CODE"
echo "closed by the window manager, exit code 0"
