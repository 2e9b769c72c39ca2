# What the learner's quick tools share: the "linux" tree configured once,
# and the build's list of programs. Sourced by tools/run, tools/calls,
# tools/test-program and tools/make-pictures.

# configure_linux [CMAKE ARGUMENT...]: configures build/ with the "linux"
# preset where it has not been configured, or where one of the ARGUMENTs
# (-DNAME=VALUE) is not what its cache holds. A tree configured already is
# configured again only where a CMake file changed since (the build's own
# check, which costs a tenth of a second), so that the list of programs is
# always the declarations'.
configure_linux() {
    local wanted
    if [ -f build/CMakeCache.txt ] && [ -f build/Makefile ]; then
        for wanted in "$@"; do
            wanted=${wanted#-D}
            grep -qxF "${wanted%%=*}:BOOL=${wanted#*=}" build/CMakeCache.txt ||
                grep -qxF "${wanted%%=*}:UNINITIALIZED=${wanted#*=}" build/CMakeCache.txt ||
                { cmake --preset linux "$@" >/dev/null; return; }
        done
        make -C build --no-print-directory cmake_check_build_system >/dev/null
        return 0
    fi
    cmake --preset linux "$@" >/dev/null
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
