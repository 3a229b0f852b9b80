#!/usr/bin/env bash
# The program file needs nothing but Windows itself: every DLL it imports is one that
# Windows has in its system folder (here, a fresh Wine prefix's), none of the
# compiler's runtimes or Qt's.
# Usage: imports.sh PROGRAM.exe WINE_RUNNER
set -euo pipefail
program=$1
prefix=$("$2" --prefix)
system=$prefix/drive_c/windows/system32
[[ -d $system ]] || { echo "FAIL: no Wine prefix at $prefix" >&2; exit 1; }

mapfile -t dlls < <(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
((${#dlls[@]} > 0)) || { echo "FAIL: no imports read from $program" >&2; exit 1; }
status=0
for dll in "${dlls[@]}"; do
    lower=${dll,,}
    if [[ $lower == libstdc++* || $lower == libgcc* || $lower == libwinpthread* || $lower == qt6* ]]; then
        echo "FAIL: imports $dll, which Windows does not have" >&2
        status=1
    elif [[ $lower != api-ms-win-* && ! -e $system/$lower ]]; then
        echo "FAIL: imports $dll, not in Windows' system folder" >&2
        status=1
    fi
done
echo "imports: ${dlls[*]}"
exit $status
