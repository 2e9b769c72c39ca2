#!/usr/bin/env bash
# The trees' compiler launcher, cmake/compile-cached, on one source that
# names itself with __FILE__, as the rule checks' messages do, compiled as
# CMake's Makefiles compile (absolute paths, debug information):
#   - its object is the compiler's own, byte for byte, whether compiled
#     into the cache or taken from it when the tree is built again;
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
# The launcher finds the cache through XDG_CACHE_HOME, here the test's own;
# ccache's settings from the caller's environment are left out.
while read -r name; do unset "$name"; done < <(compgen -e | grep '^CCACHE_' || true)
export XDG_CACHE_HOME=$work/home/.cache
cache=$XDG_CACHE_HOME/gldemos/ccache
tree=$work/tree
mkdir -p "$tree/cmake" "$tree/tools" "$tree/src" "$tree/build"
cp "$source_dir/cmake/compile-cached" "$tree/cmake/"
cp "$source_dir/tools/cache-lib.sh" "$tree/tools/"
printf 'const char *where() { return __FILE__; }\n' >"$tree/src/where.cpp"
# compile OBJECT [LAUNCHER]: compiles the source into build/OBJECT.
compile() {
    local object=$1
    shift
    rm -f "$tree/build/$object"
    (cd "$tree/build" && "$@" c++ -g -O1 -c "$tree/src/where.cpp" -o "$object") ||
        fail "compiling src/where.cpp failed"
    [ -s "$tree/build/$object" ] || fail "compiling src/where.cpp wrote no object"
}
# stats: ccache's counters for the test's cache, one "name value" a line,
# without the time they were last updated.
stats() {
    CCACHE_DIR=$cache ccache --print-stats | grep -v '^stats_updated_timestamp'
}
# counter NAME: the value of one of them.
counter() { stats | awk -v name="$1" '$1 == name { print $2 }'; }
launcher=$tree/cmake/compile-cached

compile alone.o
compile stored.o "$launcher"
[ "$(counter cache_miss)" = 1 ] ||
    fail "the first compile was not stored in $cache: expected 1 miss, observed $(counter cache_miss)"
cmp -s "$tree/build/alone.o" "$tree/build/stored.o" ||
    fail "the object compiled into the cache differs from the compiler's own (a path" \
        "rewritten on its command line changes __FILE__ and the debug information)"
compile served.o "$launcher"
[ "$(counter direct_cache_hit)" = 1 ] ||
    fail "the tree built again compiled its source again: expected 1 hit from the cache," \
        "observed $(counter direct_cache_hit)"
cmp -s "$tree/build/alone.o" "$tree/build/served.o" ||
    fail "the object taken from the cache differs from the compiler's own"

before=$(stats)
printf 'const char *where() { return "elsewhere"; }\n' >"$tree/src/where.cpp"
CCACHE_DISABLE=1 compile released.o "$launcher"
[ "$(stats)" = "$before" ] ||
    fail "with CCACHE_DISABLE the compile still used the cache; its counters changed:" \
        "$(diff <(echo "$before") <(stats) | grep '^[<>]' | tr '\n' ' ')"

XDG_CACHE_HOME=/dev/null/cache compile uncached.o "$launcher"
echo "cmake/compile-cached: the compiler's own object, stored and served again, CCACHE_DISABLE" \
    "kept the cache out, and a cache that cannot be made left the compiler to run alone."
