#!/usr/bin/env bash
# Where the fonts the window names are installed (as on Windows), they are used rather
# than their stand-ins: the stand-ins, renamed by a font tool to the names the window
# asks for, are installed in a private font configuration beside the machine's fonts.
# Usage: named_fonts.sh WINDOW_TESTS
set -euo pipefail
window_tests=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

/usr/bin/python3 - "$scratch" <<'PY'
import sys
from fontTools.ttLib import TTFont

folder = sys.argv[1]
for source, family, style, name in [
        ("/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf", "Comic Sans MS", "Regular", "comic.otf"),
        ("/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf", "Times New Roman", "Italic", "timesi.ttf"),
        ("/usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf", "Times New Roman", "Bold Italic",
         "timesbi.ttf")]:
    font = TTFont(source)
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (16, 17, 21, 22):  # typographic names would win over the family
            names.removeNames(nameID=record.nameID)
    for name_id, text in ((1, family), (2, style), (4, f"{family} {style}"),
                          (6, (family + "-" + style).replace(" ", ""))):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)
    font.save(f"{folder}/{name}")
PY

cat >"$scratch/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$scratch</dir>
  <cachedir>$scratch/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
</fontconfig>
CONF
FONTCONFIG_FILE=$scratch/fonts.conf NAMED_FONTS_INSTALLED=1 "$window_tests" --gtest_filter='Fonts.*'
