#!/usr/bin/env bash
# The trees' compiler launcher, cmake/compile-cached, on one source in two
# copies of its tree at different paths, as a clone or a copy of the tree
# compiles it (absolute paths, debug information):
#   - the second copy gets the first one's object from the cache;
#   - with CCACHE_DISABLE, as the release compiles, nothing comes from the
#     cache or goes into it;
#   - where the cache cannot be made, the compiler runs alone and the
#     compile succeeds.
#
#   check_compiler_cache.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
fail() { echo "FAIL: cmake/compile-cached: $*" >&2; exit 1; }
command -v ccache >/dev/null || fail "ccache is not installed (tools/install-deps installs it)"
work=$(mktemp -d "${TMPDIR:-/tmp}/compiler-cache.XXXXXX")
trap 'rm -rf "$work"' EXIT
# The launcher finds the cache through XDG_CACHE_HOME, here the test's own.
unset CCACHE_DISABLE CCACHE_DIR CCACHE_CONFIGPATH
export XDG_CACHE_HOME=$work/home/.cache
cache=$XDG_CACHE_HOME/gldemos/ccache
for copy in first second; do
    mkdir -p "$work/$copy/cmake" "$work/$copy/tools" "$work/$copy/src" "$work/$copy/build"
    cp "$source_dir/cmake/compile-cached" "$work/$copy/cmake/"
    cp "$source_dir/tools/cache-lib.sh" "$work/$copy/tools/"
    printf 'int answer() { return 42; }\n' >"$work/$copy/src/answer.cpp"
done
# compile COPY: compiles COPY's source in its build folder, as CMake's
# Makefiles do.
compile() {
    local copy=$1
    rm -f "$work/$copy/build/answer.o"
    (cd "$work/$copy/build" &&
        "$work/$copy/cmake/compile-cached" c++ -g -O1 -c "$work/$copy/src/answer.cpp" -o answer.o) ||
        fail "compiling $copy/src/answer.cpp failed"
    [ -s "$work/$copy/build/answer.o" ] || fail "compiling $copy/src/answer.cpp wrote no object"
}
# stats: ccache's counters for the test's cache, one "name value" a line,
# without the time they were last updated.
stats() {
    CCACHE_DIR=$cache ccache --print-stats | grep -v '^stats_updated_timestamp'
}
stat() { stats | awk -v name="$1" '$1 == name { print $2 }'; }

compile first
[ "$(stat cache_miss)" = 1 ] ||
    fail "the first compile was not stored in $cache: expected 1 miss, observed $(stat cache_miss)"
compile second
[ "$(stat direct_cache_hit)" = 1 ] ||
    fail "a copy of the tree at another path compiled its source again: expected 1 hit from the" \
        "cache, observed $(stat direct_cache_hit) (its paths are hashed relative to the tree," \
        "without the folder the compile runs in)"

before=$(stats)
printf 'int answer() { return 43; }\n' >"$work/second/src/answer.cpp"
CCACHE_DISABLE=1 compile second
[ "$(stats)" = "$before" ] ||
    fail "with CCACHE_DISABLE the compile still used the cache; its counters changed:" \
        "$(diff <(echo "$before") <(stats) | grep '^[<>]' | tr '\n' ' ')"

XDG_CACHE_HOME=/dev/null/cache compile first
echo "cmake/compile-cached: a copy at another path was served from the cache, CCACHE_DISABLE" \
    "kept the cache out, and a cache that cannot be made left the compiler to run alone."
