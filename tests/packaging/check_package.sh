#!/usr/bin/env bash
# Installs into a scratch folder and builds the Debian package, then checks both:
# the menu entry and the software-centre description are valid, the files are in
# their standard places, and the package names its Qt libraries and fonts.
# Usage: check_package.sh BUILD_FOLDER SCRATCH_FOLDER
set -euo pipefail
build=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
for file in usr/bin/velmorant5 usr/share/applications/fr.velmorant.Velmorant5.desktop \
    usr/share/metainfo/fr.velmorant.Velmorant5.metainfo.xml usr/share/icons/hicolor/32x32/apps/velmorant5.png \
    usr/share/doc/velmorant5/copyright; do
    [[ -f "$scratch/root/$file" ]] || fail "not installed: /$file"
done
desktop-file-validate "$scratch/root/usr/share/applications/fr.velmorant.Velmorant5.desktop"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/fr.velmorant.Velmorant5.metainfo.xml"

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null)
deb=$(ls "$scratch"/package/velmorant5_*.deb)
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/velmorant5 ./usr/share/applications/fr.velmorant.Velmorant5.desktop \
    ./usr/share/metainfo/fr.velmorant.Velmorant5.metainfo.xml ./usr/share/icons/hicolor/32x32/apps/velmorant5.png \
    ./usr/share/doc/velmorant5/copyright; do
    grep -q " $file\$" <<<"$contents" || fail "$file missing from the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-comic-neue fonts-liberation2; do
    grep -q "$package" <<<"$depends" || fail "the package does not depend on $package: $depends"
done
echo "$(basename "$deb"): installs and packages as expected"
