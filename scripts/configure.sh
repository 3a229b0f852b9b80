# Sourced by the build scripts: configure_build DIR [CMAKE OPTIONS...] configures the
# project into build folder DIR with Ninja.
#
# A build folder remembers the source folder it was made for. After the project folder
# has been copied or moved, CMake refuses such a folder ("CMakeCache.txt directory is
# different"), so it is set aside and the project configured afresh; likewise for one
# made with another generator.

# True when DIR holds a build made for another source folder or generator than ours.
foreign_build() {
    local cache=$1/CMakeCache.txt
    [[ -f $cache ]] || return 1
    local home generator
    home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
    generator=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")
    [[ $home != "$(pwd -P)" || $generator != Ninja ]]
}

configure_build() {
    local dir=$1
    shift
    if foreign_build "$dir"; then
        echo "$dir was built elsewhere or otherwise: configuring it afresh"
        rm -rf "$dir"
    fi
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}
