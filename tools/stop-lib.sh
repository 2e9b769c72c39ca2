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
# but for this listing's own (the subshells it runs in, up to PID, and what
# runs below them: ps and awk, and a pipeline the caller reads it in); an
# ended one that its parent has not reaped yet does not count.
stop_descendants() {
    local self=$BASHPID
    ps -e -o pid=,ppid=,stat= | awk -v top="$1" -v self="$self" '
        { parent[$1] = $2; ended[$1] = $3 ~ /^Z/ }
        END {
            for (up = self; up != "" && up != 0 && up != 1 && up != top; up = parent[up])
                own[up] = 1
            for (pid in parent) {
                if (pid in own || ended[pid]) continue
                for (up = parent[pid]; up != "" && up != 0 && up != 1; up = parent[up]) {
                    if (up in own) break
                    if (up == top) { print pid; break }
                }
            }
        }'
}

# Those of PIDS that are not display servers.
display_clients() {
    local pid name
    for pid in "$@"; do
        name=$(cat "/proc/$pid/comm" 2>/dev/null) || continue
        case "$name" in
            Xvfb | Xwayland | weston) ;;
            *) echo "$pid" ;;
        esac
    done
    return 0
}

# Those of PIDS that still run (an ended one not yet reaped does not count).
still_running() {
    local pid
    for pid in "$@"; do
        # The state follows the name in parentheses, which may hold spaces.
        case "$(sed 's/.*) //; s/ .*//' "/proc/$pid/stat" 2>/dev/null)" in
            "" | Z | X) ;;
            *) echo "$pid" ;;
        esac
    done
    return 0
}

# What still runs of the tree below this shell and of the processes FIRST
# that were in it.
left_of() {
    # shellcheck disable=SC2046,SC2086
    printf '%s\n' $(stop_descendants $$) $(still_running $1) | sort -u | sed '/^$/d'
}

stop_everything() {
    local signal=$1 status=$2 pids clients first
    trap - INT TERM
    pids=$(stop_descendants $$)
    # A process whose parent ends first leaves the tree (init takes it), so
    # the ones seen now are also waited for by their numbers.
    first=$pids
    # The programs first, then their display servers: a program whose X
    # server went first would print Xlib's "XIO: fatal IO error" on its way
    # out.
    # shellcheck disable=SC2086
    clients=$(display_clients $pids)
    # shellcheck disable=SC2086
    [ -z "$clients" ] || kill -TERM $clients 2>/dev/null || true
    for _ in $(seq 1 20); do
        # shellcheck disable=SC2086
        clients=$(display_clients $(stop_descendants $$))
        [ -n "$clients" ] || break
        sleep 0.1
    done
    pids=$(left_of "$first")
    # shellcheck disable=SC2086
    [ -z "$pids" ] || kill -TERM $pids 2>/dev/null || true
    for _ in $(seq 1 50); do
        pids=$(left_of "$first")
        [ -n "$pids" ] || break
        sleep 0.1
    done
    # shellcheck disable=SC2086
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
    # (A SIGKILL is taken at once, but the process ends a moment later.)
    for _ in $(seq 1 20); do
        # shellcheck disable=SC2086
        [ -n "$pids" ] && [ -n "$(still_running $pids)" ] || break
        sleep 0.05
    done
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
