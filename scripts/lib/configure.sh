# Sourced by the build scripts: configure_build PRESET [CMAKE OPTIONS...] configures the
# project with that configure preset of CMakePresets.json (where each build's options
# are written), into build/PRESET, or into DIR where the options hold -B DIR.
#
# A build folder remembers the source folder it was made for. After the project folder
# has been copied or moved, CMake refuses such a folder ("CMakeCache.txt directory is
# different"), so it is set aside and the project configured afresh; likewise for one
# made with another generator.

# True when DIR holds a build made for another source folder or generator than ours,
# or with another toolchain file than TOOLCHAIN (a cross-built Qt rebuilt under a new
# name after its features changed).
foreign_build() { # DIR [TOOLCHAIN]
    local cache=$1/CMakeCache.txt
    [[ -f $cache ]] || return 1
    local home generator toolchain
    home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
    generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
    toolchain=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$cache")
    [[ $home != "$(pwd -P)" || $generator != Ninja || ${2:-$toolchain} != "$toolchain" ]]
}

configure_build() { # preset of CMakePresets.json, [CMAKE OPTIONS...]: into build/PRESET, or -B DIR
    local preset=$1 dir=build/$1 option toolchain= previous=
    shift
    for option in "$@"; do
        [[ $option != -DCMAKE_TOOLCHAIN_FILE=* ]] || toolchain=${option#*=}
        [[ $previous != -B ]] || dir=$option
        previous=$option
    done
    if foreign_build "$dir" "$toolchain"; then
        echo "$dir was built elsewhere or otherwise: configuring it afresh"
        rm -rf "$dir"
    fi
    cmake --preset "$preset" "$@" >/dev/null
}
