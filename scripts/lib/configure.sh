# Sourced by the build scripts: configure_build DIR [CMAKE OPTIONS...] configures the
# project into build folder DIR with Ninja.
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

configure_build() {
    local dir=$1 option toolchain=
    shift
    for option in "$@"; do
        [[ $option != -DCMAKE_TOOLCHAIN_FILE=* ]] || toolchain=${option#*=}
    done
    if foreign_build "$dir" "$toolchain"; then
        echo "$dir was built elsewhere or otherwise: configuring it afresh"
        rm -rf "$dir"
    fi
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}
