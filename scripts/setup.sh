#!/usr/bin/env bash
# Installs the Debian packages the program, its tests and its tools need, only those
# that are missing, so a second run installs nothing and takes a moment.
set -euo pipefail

packages=(
    # building
    build-essential cmake ninja-build qt6-base-dev qt6-base-private-dev libgtest-dev
    # the start-up benchmarks watch the X server draw, and count instructions
    libx11-dev libxdamage-dev valgrind
    # the window's fonts: "Comic Sans MS" and "Times New Roman" resolve to these;
    # fontconfig's own alias for "Comic Sans MS", a script, for the fallback test
    fonts-comic-neue fonts-liberation2 fonts-urw-base35
    # fonts renamed to the named families, for the test where those are installed
    python3-fonttools
    # tests on a real display: X server, window manager, input, screenshots
    xvfb openbox xdotool wmctrl imagemagick x11-utils
    # end-to-end play through the accessibility interface, as a screen reader does
    dbus at-spi2-core python3-pyatspi
    # a whole exercise by ear: a real screen reader, its speech captured through
    # speech-dispatcher (no sound card: ALSA's null device), in a French locale
    orca speech-dispatcher speech-dispatcher-audio-plugins libasound2 locales
    # checking the menu entry, the software-centre description and the package
    desktop-file-utils appstream
    # the Windows program: cross compiler, Qt's source and its build tools, the
    # installer and the zip, and Wine to run it all (with the X libraries Wine opens)
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools dpkg-dev googletest
    msitools wixl unzip file x11-apps wine wine64 fonts-wine
    libxrender1 libxi6 libxrandr2 libxcursor1 libxinerama1 libxcomposite1 libxfixes3 libxxf86vm1
    # the program in a web page: emscripten, the precompressed files, and Chromium for
    # the browser tests (driven by playwright-core from npm: tests/web/package.json)
    emscripten brotli chromium
    # the page offline in the two other engines pupils meet: Firefox, and WebKit
    # (Safari's engine) with its WebDriver and MiniBrowser
    firefox-esr webkit2gtk-driver
    # the page on a school's own web server: Debian's Apache and nginx (with the module
    # that sends precompressed brotli), started by the tests on loopback only
    apache2 nginx libnginx-mod-http-brotli-static
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
# Installing a server must not start it as a service of this machine (the tests start
# their own on loopback): Debian's policy hook says no to every service start meanwhile.
policy=/usr/sbin/policy-rc.d
if [[ ! -e $policy ]]; then
    printf '#!/bin/sh\nexit 101\n' | "${as_root[@]}" tee "$policy" >/dev/null
    "${as_root[@]}" chmod 755 "$policy"
    trap '"${as_root[@]}" rm -f "$policy"' EXIT
fi
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
