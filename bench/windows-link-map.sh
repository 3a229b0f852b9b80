#!/usr/bin/env bash
# Where the bytes of the Windows program go: links build/windows's velmorant5.exe once
# more with a link map and sums what the link kept by library and by object file (the
# sections' sizes in the map: code and data, before stripping's smaller header).
# With an earlier map (MAP=...), also lists the objects whose size changed most.
# Usage: bench/windows-link-map.sh [OBJECTS_SHOWN] (after scripts/build-windows.sh)
set -euo pipefail
cd "$(dirname "$0")/../build/windows"
map=${OUT:-$PWD/velmorant5.map}
link=$(ninja -t commands velmorant5.exe | tail -n 1)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
eval "${link/-o velmorant5.exe/-o $scratch/velmorant5.exe -Wl,-Map=$map}"
python3 - "$map" "${1:-30}" "${MAP:-}" <<'PYTHON'
import collections, re, sys

def kept(path):
    """Bytes kept of each object file, and of each library, in a GNU ld map."""
    objects, libraries = collections.Counter(), collections.Counter()
    section = re.compile(r'^ (\.\S+)?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$')
    in_map = False
    for line in open(path, errors='replace'):
        in_map = in_map or line.startswith('Linker script and memory map')
        match = in_map and section.match(line)
        if not match or int(match.group(2), 16) == 0 or (match.group(1) or '').startswith('.debug'):
            continue
        name = match.group(4).strip().split('/')[-1]
        objects[name] += int(match.group(3), 16)
        libraries[re.sub(r'\(.*\)$', '', name)] += int(match.group(3), 16)
    return objects, libraries

objects, libraries = kept(sys.argv[1])
shown = int(sys.argv[2])
print(f'{sum(libraries.values()):>10,}  everything kept')
for name, size in libraries.most_common(15):
    print(f'{size:>10,}  {name}')
print()
for name, size in objects.most_common(shown):
    print(f'{size:>10,}  {name}')
if sys.argv[3]:
    earlier, _ = kept(sys.argv[3])
    print(f'\nAgainst {sys.argv[3]}:')
    changes = sorted(((objects[n] - earlier[n], n) for n in set(objects) | set(earlier)), key=lambda c: c[0])
    for change, name in changes[:shown]:
        print(f'{change:>+10,}  {name}')
PYTHON
