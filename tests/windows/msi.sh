#!/usr/bin/env bash
# The installer under Wine, as a school's IT deploys it: a silent per-machine install
# into Program Files with a Start-menu shortcut and an "Apps and features" entry, the
# installed program started from its place, an upgrade of an older version in place,
# and a silent uninstall that leaves nothing of it.
# Usage: msi.sh INSTALLER.msi WINE_RUNNER VERSION DESCRIPTION.wxs
RUNNER=$2
source "$(dirname "$0")/../display/display.sh" ""
msi=$1
own_wine_prefix "$RUNNER"
folder="$WINEPREFIX/drive_c/Program Files/VELMORANT 5eme"
# Windows puts a per-machine shortcut into the Start menu of all users; Wine's installer
# puts it into the installing user's.
shortcuts=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/VELMORANT 5ème.lnk"
    "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/VELMORANT 5ème.lnk")
shortcut() { local link; for link in "${shortcuts[@]}"; do [[ -f $link ]] && echo "$link"; done; }
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
work=$(mktemp -d)
scratch+=("$work")

msiexec() { # msiexec /i or /x, silently, on a Linux path
    "$RUNNER" msiexec "$1" "$(WINEPREFIX=$WINEPREFIX winepath -w "$2")" /qn
}
# Values of the registry keys under $1 whose value $2 starts with "VELMORANT 5", one
# line per key with the values named after it, joined by "|".
values() {
    local key=$1 match=$2
    shift 2
    "$RUNNER" reg query "$key" /s 2>/dev/null | awk -v match_="$match" -v wanted="$*" '
        function flush(  i, n, names, line) {
            if (found) {
                n = split(wanted, names, " ")
                for (i = 1; i <= n; i++) line = line (i > 1 ? "|" : "") value[names[i]]
                print line
            }
            found = 0
            delete value
        }
        /^HKEY/ { flush() }
        $2 ~ /^REG_/ { value[$1] = substr($0, index($0, $2) + length($2) + 4); if ($1 == match_ && value[$1] ~ /^VELMORANT 5/) found = 1 }
        END { flush() }'
}
# The "Apps and features" entries of the program: "version|publisher" each.
entries() { values "$uninstall" DisplayName DisplayVersion Publisher; }
# The icon Windows shows for the installed product, as a path in the prefix.
product_icon() {
    local icon
    icon=$(values 'HKLM\Software\Classes\Installer\Products' ProductName ProductIcon)
    [[ -z $icon ]] || WINEPREFIX=$WINEPREFIX winepath -u "$icon"
}
version=$3

# An older version first, made from the same description.
sed "s/Version=\"$version\"/Version=\"0.9.0\"/" "$4" >"$work/old.wxs"
(cd "$(dirname "$4")/package" && wixl --arch x64 -o "$work/old.msi" "$work/old.wxs")
msiexec /i "$work/old.msi" || fail "the older version did not install"
[[ $(entries) == "0.9.0|VELMORANT" ]] || fail "after the older install: $(entries)"
echo "older version 0.9.0 installed"

msiexec /i "$msi" || fail "silent install failed"
for file in velmorant5.exe LICENSE.txt QT-LICENSE.txt; do
    [[ -f "$folder/$file" ]] || fail "not installed: C:\\Program Files\\VELMORANT 5eme\\$file"
done
[[ -n $(shortcut) ]] || fail "no Start-menu shortcut"
[[ $(entries) == "$version|VELMORANT" ]] || fail "Apps and features: $(entries | tr '\n' ';') (one entry of $version expected)"
icon=$(product_icon)
[[ -n $icon ]] && cmp -s "$icon" "$(dirname "$4")/package/mainicon.ico" || fail "the product's icon is not the program's: ${icon:-none}"
echo "installed silently over 0.9.0: one entry, version $version, publisher VELMORANT, with its icon; shortcut $(shortcut | sed "s,^$WINEPREFIX/drive_c/,C:/,")"

# The installed program, started from where it was installed.
PROGRAM="$folder/velmorant5.exe"
start_display
start_program
wmctrl -c "$TITLE"
wait_for_exit
[[ $EXIT_CODE -eq 0 ]] || fail "the installed program ended with exit code $EXIT_CODE"
echo "installed program started from Program Files, closed with exit code 0"

msiexec /x "$msi" || fail "silent uninstall failed"
[[ ! -e $folder ]] || fail "left behind: $(ls "$folder")"
[[ -z $(shortcut) ]] || fail "the Start-menu shortcut was left behind: $(shortcut)"
[[ -z $(entries) && -z $(product_icon) ]] || fail "the Apps and features entry was left behind"
echo "uninstalled silently: no folder, no shortcut, no entry left"
