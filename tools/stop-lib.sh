# Ctrl+C and SIGTERM end a tool at once, with every process it started, and
# start nothing after. A script that sources this runs its long steps with
# waited (in the background, waited for, so that the signal is taken at
# once rather than when the step ends); on the signal, every process below
# the script gets SIGTERM, so that the scripts among them take their own
# processes, X servers and roots down in their EXIT traps, and what still
# runs a few seconds later gets SIGKILL. The script then exits with 130
# (SIGINT) or 143 (SIGTERM), its own EXIT trap running first. Sourced by
# tools/test, tools/test-program, tools/run, tools/make-pictures and
# tools/package.
#
#   stop_on_signals NAME    sets the traps; NAME is the tool's, for its sentence
#   waited COMMAND...       runs COMMAND; its status is COMMAND's
#   waited_into LOG COMMAND...
#                           the same, COMMAND's output going to LOG; the
#                           tool's own sentence on a signal still goes to
#                           its standard error (a redirection of waited's
#                           call would take the trap's words along)

# The processes below PID that still run, from one listing of them all,
# but for this listing's own (the subshell it runs in, and ps and awk below
# it); an ended one that its parent has not reaped yet does not count.
stop_descendants() {
    local self=$BASHPID
    ps -e -o pid=,ppid=,stat= | awk -v top="$1" -v self="$self" '
        { parent[$1] = $2; ended[$1] = $3 ~ /^Z/ }
        END {
            for (pid in parent) {
                if (pid == self || ended[pid]) continue
                for (up = parent[pid]; up != "" && up != 0 && up != 1; up = parent[up]) {
                    if (up == self) break
                    if (up == top) { print pid; break }
                }
            }
        }'
}

# The display servers among PIDs, or all but them (with "others").
display_servers() {
    local which=$1 pid name
    shift
    for pid in "$@"; do
        name=$(cat "/proc/$pid/comm" 2>/dev/null) || continue
        case "$name" in
            Xvfb | Xwayland | weston) [ "$which" = servers ] && echo "$pid" ;;
            *) [ "$which" = others ] && echo "$pid" ;;
        esac
    done
    return 0
}

stop_everything() {
    local signal=$1 status=$2 pids clients
    trap - INT TERM
    pids=$(stop_descendants $$)
    # The programs first, then their display servers: a program whose X
    # server went first would print Xlib's "XIO: fatal IO error" on its way
    # out.
    # shellcheck disable=SC2086
    clients=$(display_servers others $pids)
    # shellcheck disable=SC2086
    [ -z "$clients" ] || kill -TERM $clients 2>/dev/null || true
    for _ in $(seq 1 20); do
        # shellcheck disable=SC2086
        clients=$(display_servers others $(stop_descendants $$))
        [ -n "$clients" ] || break
        sleep 0.1
    done
    pids=$(stop_descendants $$)
    # shellcheck disable=SC2086
    [ -z "$pids" ] || kill -TERM $pids 2>/dev/null || true
    for _ in $(seq 1 50); do
        pids=$(stop_descendants $$)
        [ -n "$pids" ] || break
        sleep 0.1
    done
    # shellcheck disable=SC2086
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
    echo "$stop_name: stopped by SIG$signal; every process it started has ended, and no later part was started" >&2
    exit "$status"
}

stop_on_signals() {
    stop_name=$1
    trap 'stop_everything INT 130' INT
    trap 'stop_everything TERM 143' TERM
}

# (The shell's own notice of a job ended by a signal, "line 58: 26101
# Segmentation fault", goes nowhere: the frame hook names a crash itself.)
waited() {
    "$@" &
    wait "$!" 2>/dev/null
}

waited_into() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 &
    wait "$!" 2>/dev/null
}
