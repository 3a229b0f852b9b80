#!/usr/bin/env bash
# Makes a fresh Wine prefix for one test run of the Windows build: wine-prefix.sh PREFIX.
# Fonts: Debian's Wine leaves out its own interface fonts, and ignores fontconfig's
# aliases, so "Comic Sans MS" and "Times New Roman" are pointed at the installed
# Comic Neue and Liberation Serif, as fontconfig does on Linux.
set -euo pipefail
prefix=$1
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
rm -rf "$prefix"
wineboot -i >/dev/null 2>&1
cp /usr/share/wine/fonts/* /usr/share/fonts/opentype/comic-neue/ComicNeue-*.otf \
    /usr/share/fonts/truetype/liberation2/LiberationSerif-*.ttf "$prefix/drive_c/windows/Fonts/"
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Comic Sans MS' /d 'Comic Neue' /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' /d 'Liberation Serif' /f >/dev/null 2>&1
wineserver -w
