#!/usr/bin/env bash
# What a task bar or dock reads of the running window: its class matches the menu
# entry's StartupWMClass, and its icons are the program's at a task bar's size and the
# window's own at a title bar's.
source "$(dirname "$0")/display.sh"
resources=$2
start_display
start_program

expected=$(sed -n 's/^StartupWMClass=//p' "$resources/fr.velmorant.Velmorant5.desktop")
[[ -n $expected ]] || fail "the menu entry names no StartupWMClass"
class=$(xprop -id "$WINDOW" WM_CLASS)
grep -qF "\"$expected\"" <<<"$class" || fail "$class does not match StartupWMClass=$expected"
echo "$class, StartupWMClass=$expected"
python3 "$(dirname "$0")/window_icons.py" "$WINDOW" "$resources/mainicon.ico" "$resources/fenetre.ico" ||
    fail "window icons"
