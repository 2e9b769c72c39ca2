# What the learner's quick tools share: the "linux" tree configured once,
# and the build's list of programs. Sourced by tools/run, tools/calls,
# tools/test-program and tools/make-pictures.

# configure_linux [CMAKE ARGUMENT...]: configures build/ with the "linux"
# preset where it has not been configured, or where one of the ARGUMENTs
# (-DNAME=VALUE) is not what its cache holds. A tree configured already is
# configured again only where a CMake file changed since (the build's own
# check, which costs a few hundredths of a second), so that the list of programs is
# always the declarations'.
configure_linux() {
    local wanted
    forget_other_generator build
    if [ -f build/CMakeCache.txt ] && [ -f build/build.ninja ]; then
        for wanted in "$@"; do
            wanted=${wanted#-D}
            grep -qxF "${wanted%%=*}:BOOL=${wanted#*=}" build/CMakeCache.txt ||
                grep -qxF "${wanted%%=*}:UNINITIALIZED=${wanted#*=}" build/CMakeCache.txt ||
                { cmake --preset linux "$@" >/dev/null; return; }
        done
        cmake --build build --target build.ninja >/dev/null
        return 0
    fi
    cmake --preset linux "$@" >/dev/null
}

# forget_other_generator DIR: a tree that an earlier checkout configured for
# make is configured anew for Ninja (CMake refuses to switch a tree's
# generator): its cache goes, its objects with it.
forget_other_generator() {
    if [ -f "$1/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$1/CMakeCache.txt"; then
        rm -rf "$1/CMakeCache.txt" "$1/CMakeFiles"
    fi
}

# quiet_build CMAKE-BUILD-ARGUMENT...: cmake --build, saying only what went
# wrong: Ninja prints the compiler's words on its standard output, among its
# progress lines, which this leaves out; what is left goes to the standard
# error. The status is the build's.
quiet_build() {
    cmake --build "$@" | sed -u '/^\[[0-9]*\/[0-9]*\] /d; /^ninja: no work to do\.$/d' >&2
}

# preset_dir PRESET: the tree of a preset of CMakePresets.json.
preset_dir() {
    case "$1" in
        linux) echo build ;;
        *) echo "build-$1" ;;
    esac
}

# program_field NAME FIELD: FIELD (name, caption, directory, summary,
# still_frame, animated) of program NAME in the build's list (tools/programs);
# exit status 1 where the list has no such program.
program_field() {
    tools/programs build --name "$1" "$2"
}

# program_names: the names of the build's list, one a line.
program_names() {
    tools/programs build name
}
