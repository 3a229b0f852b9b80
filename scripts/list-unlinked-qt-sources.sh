#!/usr/bin/env bash
# Writes cmake/qt-unlinked-PLATFORM.txt: the sources of the cross-built Qt's libraries
# whose objects none of this project's programs for that platform links (the program,
# its tests and benchmarks), so that the next Qt build compiles them no more
# (cmake/qt-unlinked-sources.cmake). Each program of the build folder is linked once
# more, the linker saying which archive members it loads; a member that no link loads
# cannot be needed by any, and its source is listed. Sources listed before stay
# listed (the Qt built without them has no such member to find).
#
# Usage: scripts/list-unlinked-qt-sources.sh windows|web (after scripts/build-windows.sh
# or scripts/build-web.sh). A link that fails after a change of the program for a Qt
# symbol it now needs: take that symbol's source off the list, and build again.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD
platform=$1
source scripts/lib/qt-cache.sh
qt_source
list=$project/cmake/qt-unlinked-$platform.txt
build=$project/build/$platform
qt=$(readlink -f "build/qt-$platform")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

case $platform in
windows)
    archiver=x86_64-w64-mingw32-ar
    programs=$(ninja -C "$build" -t targets all | sed -n 's/^\([^ ]*\.exe\): CXX_EXECUTABLE_LINKER.*/\1/p')
    trace=-Wl,-t,-t # twice: archives' members too
    ;;
web)
    web_environment
    archiver=emar
    programs=$(ninja -C "$build" -t targets all | sed -n 's/^\([^ ]*\.js\): CXX_EXECUTABLE_LINKER.*/\1/p')
    trace="-Wl,--trace -O0" # the members loaded are the same; -O0 spares the optimiser's minute
    ;;
*)
    echo "usage: $0 windows|web" >&2
    exit 2
    ;;
esac

cd "$build"
for program in $programs; do
    ninja "$program" >/dev/null
    link=$(ninja -t commands "$program" | tail -n 1)
    link=${link#: && }
    link=${link% && :}
    eval "${link/ -o $program / -o $scratch/$(basename "$program") $trace }" >>"$scratch/loaded"
done
for archive in "$qt"/lib/*.a "$qt"/plugins/*/*.a; do
    echo "== $archive"
    "$archiver" t "$archive"
done >"$scratch/members"

python3 - "$scratch/loaded" "$scratch/members" "$qt_source_dir" "$list" "$platform" <<'PYTHON'
import collections, os, re, sys

loaded_file, members_file, source_root, list_file, platform = sys.argv[1:]
# Each archive of the installed Qt, and the folder of Qt's source it is built from.
folders = {
    'libQt6Core.a': ('Core', 'src/corelib'), 'libQt6Gui.a': ('Gui', 'src/gui'),
    'libQt6Widgets.a': ('Widgets', 'src/widgets'), 'libQt6OpenGL.a': ('OpenGL', 'src/opengl'),
    'libQt6OpenGLWidgets.a': ('OpenGLWidgets', 'src/openglwidgets'), 'libQt6Test.a': ('Test', 'src/testlib'),
    'libQt6BundledFreetype.a': ('BundledFreetype', 'src/3rdparty/freetype'),
    'libQt6BundledZLIB.a': ('BundledZLIB', 'src/3rdparty/zlib'),
    'libQt6FbSupport.a': ('FbSupportPrivate', 'src/platformsupport/fbconvenience'),
    'libQt6DeviceDiscoverySupport.a': ('DeviceDiscoverySupportPrivate', 'src/platformsupport/devicediscovery'),
    'libqminimal.a': ('QMinimalIntegrationPlugin', 'src/plugins/platforms/minimal'),
    'libqoffscreen.a': ('QOffscreenIntegrationPlugin', 'src/plugins/platforms/offscreen'),
    'libqwindows.a': ('QWindowsIntegrationPlugin', 'src/plugins/platforms/windows'),
    'libqwindowsvistastyle.a': ('QWindowsVistaStylePlugin', 'src/plugins/styles/windowsvista'),
    'libqwasm.a': ('QWasmIntegrationPlugin', 'src/plugins/platforms/wasm'),
}
# GNU ld says "(ARCHIVE)MEMBER", wasm-ld "ARCHIVE(MEMBER)".
member_lines = (re.compile(r'^\((?:.*/)?(lib[^/()]+\.a)\)([^()/]+)$'), re.compile(r'(?:^|/)(lib[^/()]+\.a)\(([^()]+)\)$'))
loaded = collections.defaultdict(set)
for line in open(loaded_file, errors='replace'):
    for member_line in member_lines:
        match = member_line.search(line.strip())
        if match:
            loaded[match.group(1)].add(match.group(2))
            break

members = collections.defaultdict(list)
archive = None
for line in open(members_file):
    line = line.strip()
    if line.startswith('== '):
        archive = os.path.basename(line[3:])
    elif line:
        members[archive].append(line)

listed = collections.defaultdict(set)
if os.path.exists(list_file):
    for line in open(list_file):
        if line.strip() and not line.startswith('#'):
            target, source = line.split()
            listed[target].add(source)

for archive, names in members.items():
    if archive not in folders:
        continue
    target, folder = folders[archive]
    counts = collections.Counter(names)
    # A member's name is its source's file name and an object suffix: the source is
    # the one file of that name in the library's folder of Qt's source, or none is
    # listed (two sources of one name, or a source that the build generates).
    where = collections.defaultdict(list)
    for directory, _, files in os.walk(os.path.join(source_root, folder)):
        for name in files:
            where[name].append(os.path.relpath(os.path.join(directory, name), source_root))
    for name in names:
        if name in loaded[archive] or counts[name] > 1:
            continue
        source = re.sub(r'\.(obj|o)$', '', name)
        if len(where[source]) == 1 and source.endswith(('.c', '.cpp')):
            listed[target].add(where[source][0])

with open(list_file, 'w') as out:
    out.write(f'''# Qt's sources whose objects no program of this project links for {platform}: the
# cross-built Qt compiles them no more (cmake/qt-unlinked-sources.cmake). Written by
# scripts/list-unlinked-qt-sources.sh {platform}, from the members that the links of the
# program, its tests and its benchmarks load from Qt's archives; a program that
# comes to need one fails to link, naming the missing symbol, until its source is
# taken off this list. A line is a library's target and a source, from Qt's source root.
''')
    for target in sorted(listed):
        for source in sorted(listed[target]):
            out.write(f'{target} {source}\n')
total = sum(len(v) for v in listed.values())
print(f'{total} sources listed in {list_file}')
PYTHON
