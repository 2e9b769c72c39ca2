#!/usr/bin/env bash
# Every tool a user runs answers --help with what it does, on standard
# output and with status 0, and refuses an argument it does not know with
# a sentence and a status other than 0, never a traceback, before it
# changes anything in the tree.
#
#   check_tool_arguments.sh SOURCE_DIR
set -euo pipefail
cd "$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
# The tree's files (not its build trees, nor the bytecode Python caches
# beside the tools that other tests run), listed with their sizes and times:
# a git checkout or not, as a copy of the tree may be.
listing() {
    find . \( -path './build*' -o -path ./dist -o -path ./.git -o -path ./node_modules \
        -o -name __pycache__ \) -prune -o -type f -printf '%p %s %T@\n' | sort
}
before=$(listing)
checked=()
for tool in tools/*; do
    [ -f "$tool" ] && [ -x "$tool" ] || continue
    case "$tool" in *.sh) continue ;; esac
    status=0
    said=$(timeout 20 "$tool" --help 2>/dev/null </dev/null) || status=$?
    [ "$status" -eq 0 ] || fail "$tool --help ended with status $status"
    [ -n "$said" ] || fail "$tool --help printed nothing on standard output"
    status=0
    said=$(timeout 20 "$tool" --no-such-option 2>&1 </dev/null) || status=$?
    [ "$status" -ne 0 ] && [ "$status" -ne 124 ] ||
        fail "$tool --no-such-option was not refused (status $status): $said"
    ! grep -q "^Traceback" <<<"$said" || fail "$tool --no-such-option printed a traceback: $said"
    checked+=("${tool#tools/}")
done
# A refused caption shows what it may not hold as it was typed: a backslash
# as one, a tab by its code.
while IFS='|' read -r caption shown; do
    said=$(tools/new-program gl_caption_check "$(printf '%b' "$caption")" 2>&1 </dev/null) &&
        fail "tools/new-program took the caption $caption"
    [ "$said" = "new-program: the caption may not hold $shown; nothing was changed." ] ||
        fail "tools/new-program refused the caption $caption in other words: $said"
done <<'CAPTIONS'
Back\\slash|'\'
A\ttab|U+0009
CAPTIONS
after=$(listing)
[ "$after" = "$before" ] ||
    fail "the tools changed the tree: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]' | head -n 5)"
# tools/new-program stopped at any moment, in a copy of the tree (which it
# may have changed by then): one sentence and 128 + the signal, the tree as
# it was, or the program added and said so. Python's own start is among
# the moments, counted from when the signals are blocked (its first line);
# one before that, as the process is still being made, ends it as it ends
# any program, silently.
copy=$(mktemp -d "${TMPDIR:-/tmp}/gldemos-new-program-stop.XXXXXX")
trap 'rm -rf "$copy" "$copy.before"' EXIT
tests/support/copy_tree.sh . "$copy"
(cd "$copy" && find . -type f -not -path './build*' -not -path '*/__pycache__/*' -printf '%p %s\n' | sort) >"$copy.before"
# blocked_yet PID: waits until process PID is Python with SIGINT blocked
# (or has ended), for up to 30 s by the clock: counted in reads of its
# status, the wait ran out on a loaded machine before the process had
# started, and the signal then came before its first line, which any
# program takes silently. (Where python3 is a shell script that starts
# Python, pyenv's, the script is not yet Python.)
blocked_yet() {
    local line name deadline=$((SECONDS + 30))
    while [ "$SECONDS" -lt "$deadline" ]; do
        name=$(cat "/proc/$1/comm" 2>/dev/null) || return 0
        if [[ "$name" == python* ]]; then
            while read -r line; do
                [[ "$line" != SigBlk:* ]] || { (( 0x${line##*[[:space:]]} & 2 )) && return 0; break; }
            done <"/proc/$1/status" 2>/dev/null || return 0
        fi
    done
    fail "tools/new-program did not start within 30 s"
}
for moment in 0 0.001 0.005 0.01 0.02 0.03 0.04 0.06 0.08 0.1; do
    for stop in INT TERM; do
        status=0
        said=$(cd "$copy" && {
            env --default-signal=INT tools/new-program gl_stop_check "Stop Check" 2>&1 &
            pid=$!
            blocked_yet "$pid"
            sleep "$moment"; kill -s "$stop" "$pid" 2>/dev/null; wait "$pid"; }) || status=$?
        if [ "$status" -eq 0 ]; then
            grep -q '^Added gl_stop_check' <<<"$said" || fail "tools/new-program ended with 0 but said: $said"
            (cd "$copy" && tools/remove-program gl_stop_check --yes >/dev/null)
            continue
        fi
        case "$stop" in
            INT) wanted="new-program: interrupted; nothing was changed." expected=130 ;;
            TERM) wanted="new-program: stopped by SIGTERM; nothing was changed." expected=143 ;;
        esac
        [ "$status" -eq "$expected" ] && [ "$said" = "$wanted" ] ||
            fail "tools/new-program stopped by SIG$stop after ${moment} s ended with $status and said: $said"
        now=$(cd "$copy" && find . -type f -not -path './build*' -not -path '*/__pycache__/*' -printf '%p %s\n' | sort)
        [ "$now" = "$(cat "$copy.before")" ] ||
            fail "tools/new-program stopped by SIG$stop after ${moment} s left the tree changed:" \
                "$(diff <(echo "$now") "$copy.before" | grep '^[<>]' | head -n 5)"
    done
done
rm -f "$copy.before"
# A tool stopped by a signal ends what it started even where a process it
# started has ended first and left one of its own behind, out of the tree
# (a test whose gtest parent went on SIGTERM, its program ignoring it).
cat >"$copy/stopped-tool" <<'TOOL'
#!/usr/bin/env bash
. "$STOP_LIB"
stop_on_signals stopped-tool
waited bash -c 'bash -c "trap \"\" TERM; echo \$\$ >orphan.pid; exec sleep 300" & wait'
TOOL
chmod +x "$copy/stopped-tool"
STOP_LIB=$PWD/tools/stop-lib.sh; export STOP_LIB
(cd "$copy" && exec ./stopped-tool 2>/dev/null) &
tool_pid=$!
for _ in $(seq 1 100); do
    [ ! -s "$copy/orphan.pid" ] || break
    sleep 0.05
done
sleep 0.2
kill -TERM "$tool_pid"
wait "$tool_pid" || true
orphan=$(cat "$copy/orphan.pid")
# (Ended, it may wait a moment for init to reap it: its state tells.)
if [ -e "/proc/$orphan" ] && ! grep -q ') [ZX] ' "/proc/$orphan/stat" 2>/dev/null; then
    kill -KILL "$orphan"
    fail "a tool stopped by SIGTERM left running a process whose parent had ended ($orphan: sleep 300)"
fi
echo "--help and a refused argument, the tree unchanged: ${checked[*]}; new-program stopped at any moment says so; a stopped tool leaves no orphan"
