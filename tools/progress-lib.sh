# A long step says what it is doing, in a line, once it has taken a few
# seconds and again every 30 s, so that the terminal is never silent for
# long and a quick step says nothing. Sourced by tools/install-deps,
# tools/npm-lib.sh, tools/run and tools/test.
#
#   while_saying WHAT COMMAND...   runs COMMAND (its status is COMMAND's);
#                                  after 5 s, and every 30 s after that,
#                                  prints "  WHAT: N s so far" on the
#                                  standard error, with how many tests are
#                                  done where the step runs ctest

# "; K of M tests done" for the ctest among the words COMMAND..., from the
# log it writes as it runs (LastTest.log.tmp in its tree, each test's entry
# once the test has ended), or nothing.
tests_done() {
    local tree= log total done chosen=no
    while [ $# -gt 0 ]; do
        case "$1" in
            --test-dir) tree=${2:-} ;;
            --preset) case "${2:-}" in linux) tree=build ;; *) tree=build-${2:-} ;; esac ;;
            # (The log numbers the tests among all the tree's.)
            -L | -LE | -R | -E) chosen=yes ;;
        esac
        shift
    done
    log=$tree/Testing/Temporary/LastTest.log.tmp
    [ -n "$tree" ] && [ -f "$log" ] || return 0
    total=$(sed -n 's|^[0-9]*/\([0-9]*\) Testing: .*|\1|p' "$log" | head -n 1)
    done=$(grep -c '^[0-9]*/[0-9]* Test: ' "$log" || true)
    if [ "$chosen" = yes ]; then
        echo "; $done tests done"
    elif [ -n "$total" ]; then
        echo "; $done of $total tests done"
    fi
}

while_saying() {
    local what=$1 ticker status=0
    shift
    # (The ticker waits on a pipe that never gets a byte, with read's time
    # limit, so that it starts no process of its own and ends at once.)
    (
        exec {idle}<> <(:)
        started=$SECONDS
        next=5
        while :; do
            read -r -t 1 -u "$idle" _ || true
            if [ $((SECONDS - started)) -ge "$next" ]; then
                detail=
                [[ " $* " != *" ctest "* ]] || detail=$(tests_done "$@")
                echo "  $what: $((SECONDS - started)) s so far$detail" >&2
                next=$((next + 30))
            fi
        done
    ) &
    ticker=$!
    "$@" || status=$?
    kill "$ticker" 2>/dev/null || true
    wait "$ticker" 2>/dev/null || true
    return "$status"
}
