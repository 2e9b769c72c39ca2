# Builds the Debian package of the programs for one architecture as a
# release ships it, into dist/: Debian's hardening flags (dpkg-buildflags'
# set, bind-now included), no tests, stripped binaries, the dependencies
# dpkg-shlibdeps finds, every file time SOURCE_DATE_EPOCH. Sourced by
# tools/package and tools/arm64.
#
#   build_deb PRESET BUILD_DIR ARCH    (BUILD_DIR: the preset's own folder)

build_deb() {
    local preset=$1 build=$2 arch=$3
    local flags=(env DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_HOST_ARCH="$arch"
                 dpkg-buildflags --get)
    local cppflags cxxflags ldflags
    cppflags=$("${flags[@]}" CPPFLAGS)
    cxxflags=$("${flags[@]}" CXXFLAGS)
    ldflags=$("${flags[@]}" LDFLAGS)
    # dpkg-buildflags maps the tree's folder out of what the compiler records
    # (-ffile-prefix-map=<folder>=.), so that the binaries do not depend on
    # where they were built, but leaves the map out for a folder whose name
    # holds a space or a letter outside ASCII. Then it is added here, quoted
    # for the command line that CMAKE_CXX_FLAGS becomes.
    if [[ "$cxxflags" != *-ffile-prefix-map=* ]]; then
        local folder
        folder=$(pwd -P)
        cxxflags+=" '-ffile-prefix-map=${folder//\'/\'\\\'\'}=.'"
    fi
    rm -rf "$build"
    # No run path: the installed programs find their libraries where the
    # system keeps them, and no build folder's name enters the binaries.
    cmake --preset "$preset" -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" \
        -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
    cmake --build --preset "$preset" --parallel "$(nproc)"
    (cd "$build" && cpack -G DEB -B "$build/package" >/dev/null)
    mkdir -p dist
    cp "$build"/package/gldemos_*_"$arch".deb dist/
}
