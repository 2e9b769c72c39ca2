#!/usr/bin/env bash
# The programs on a real Wayland compositor: weston, with its X11 back end
# on the test run's X server (which gives it a seat, with a keyboard and a
# pointer, as a desktop has) and with XWayland, for one SDL 1.2
# implementation (IMPLEMENTATION: classic or compat, as the window tests
# name them; compat takes sdl12-compat from SDL12COMPAT_DIR).
#   - Under XWayland (DISPLAY and WAYLAND_DISPLAY both set, as on a Wayland
#     desktop): each program's window with its caption, its picture (the
#     frame its declaration names, as in docs/), a real key press -> 0,
#     nothing printed.
#   - With WAYLAND_DISPLAY alone: sdl12-compat opens a native window, whose
#     title it gives the compositor, draws the same picture and ends on a
#     key typed into the compositor -> 0; the classic library, which has no
#     Wayland driver, ends with 1.
#
#   check_wayland.sh BUILD_DIR IMPLEMENTATION [SDL12COMPAT_DIR]
# Needs DISPLAY; skipped (77) for the classic library where the system's
# libSDL-1.2 is sdl12-compat. GLDEMOS_PROGRAM, when set, names the one
# program to run.
set -euo pipefail
build=$1
implementation=$2
compat_dir=${3:-}
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)
# A check that fails because the program under test has ended (a crash, an
# exit its scene called, a SIGKILL) is not a fault of its own: the program's
# end is, in the frame hook's words, which it printed.
fail() {
    local status=${reaped:-running} state
    if [ -n "${pid:-}" ] && [ -z "${reaped:-}" ]; then
        # (A check may come as the program is still on its way out.)
        for _ in 1 2 3; do
            state=$(ps -o stat= -p "$pid" 2>/dev/null) || state=Z
            [[ "$state" != Z* ]] || { status=0; wait "$pid" 2>/dev/null || status=$?; break; }
            sleep 0.1
        done
    fi
    if [ "$status" = 137 ]; then
        echo "FAIL: $(killed_words "$program")" >&2
    elif [ "$status" != running ] && [ -s "$out/printed" ] && [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
        echo "FAIL: $program ended with status $status before its checks were done: $(cat "$out/printed")" >&2
    else
        echo "FAIL: $*" >&2
    fi
    exit 1
}
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY for weston's X11 back end"
host_display=$DISPLAY
library_path=
[ "$implementation" = classic ] || library_path=$compat_dir

work=$(mktemp -d "$build/wayland-$implementation-XXXXXX")
# The compositor's socket lives in a short folder of its own, whatever the
# checkout's path: a socket's path may hold 107 bytes at most.
short_tmp=${TMPDIR:-/tmp}
[ "${#short_tmp}" -le 40 ] || short_tmp=/tmp
runtime=$(mktemp -d "$short_tmp/gldemos-wl.XXXXXX")
chmod 700 "$runtime"
weston_pid=
# A failed run keeps its pictures, and the difference a picture check made,
# for a look.
# The program under test goes with it, whatever check failed.
pid=
cleanup() {
    local status=$?
    [ -z "$pid" ] || kill -9 "$pid" 2>/dev/null || true
    [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
    rm -rf "$runtime"
    if [ "$status" -eq 0 ] || [ "$status" -eq 77 ]; then
        rm -rf "$work"
    fi
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime
socket=gldemos-wayland
weston --backend=x11-backend.so --shell=kiosk-shell.so --use-pixman --width=1024 --height=768 \
    --socket="$socket" --xwayland --log="$work/weston.log" >/dev/null 2>&1 &
weston_pid=$!
xwayland_display=
for _ in $(seq 1 100); do
    xwayland_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
        "$work/weston.log" 2>/dev/null || true)
    [ -z "$xwayland_display" ] || [ ! -S "$XDG_RUNTIME_DIR/$socket" ] || break
    sleep 0.1
done
[ -n "$xwayland_display" ] || fail "weston did not start: $(tail -n 5 "$work/weston.log")"
. "$source_dir/tests/support/window_checks.sh"
. "$source_dir/tools/hook-lib.sh"
. "$source_dir/tools/ending-lib.sh"
compositor_window=$(xwininfo -root -tree | awk '/"Weston Compositor/ { print $1; exit }')

# run NAME OUT ENVIRONMENT...: starts program NAME under the frame hook,
# saving its chosen frame into OUT, with the environment given; $pid is its
# PID, OUT/printed what it prints.
run() {
    local program=$1 out=$2 frame=$3
    shift 3
    mkdir -p "$out"
    LD_LIBRARY_PATH=$library_path preload_environment "$build/lib/frame_hook.so"
    env -u DISPLAY -u WAYLAND_DISPLAY "${preload_env[@]}" GLDEMOS_HOOK="capture=$frame;dir=$out" "$@" \
        "$build/bin/$program" >"$out/printed" 2>&1 &
    pid=$!
    reaped=
}
# ends PROGRAM: waits for its exit, which must be 0 after a key press.
ends_with() {
    local program=$1 wanted=$2 status=0
    timeout 20 tail --pid="$pid" -f /dev/null || fail "$program did not end"
    wait "$pid" || status=$?
    reaped=$status
    [ "$status" -eq "$wanted" ] || fail "$program ended with status $status, not $wanted ($(cat "$out/printed"))"
}
tab=$'\t'
checked=0
while IFS=$tab read -r program caption frame; do
    # tools/test NAME narrows the run to one program.
    [ -z "${GLDEMOS_PROGRAM:-}" ] || [ "$program" = "$GLDEMOS_PROGRAM" ] || continue
    printf -v picture 'frame-%06d.ppm' "$frame"
    out=$work/xwayland-$program
    run "$program" "$out" "$frame" DISPLAY="$xwayland_display" WAYLAND_DISPLAY="$socket"
    window=$(DISPLAY=$xwayland_display find_window 20 --pid "$pid")
    if [ -z "$window" ]; then
        status=0
        timeout 1 tail --pid="$pid" -f /dev/null && { wait "$pid" || status=$?; reaped=$status; } || status=running
        fail "$program opened no window under XWayland (status: $status; it printed: $(cat "$out/printed"))"
    fi
    if ! grep -q 'libSDL2\|libSDL3' "/proc/$pid/maps" 2>/dev/null; then loaded=classic; else loaded=compat; fi
    if [ "$loaded" != "$implementation" ]; then
        kill -9 "$pid"
        [ "$implementation" = classic ] || fail "$program loaded the classic library, not sdl12-compat"
        echo "Skipped: this system's libSDL-1.2 is sdl12-compat; the classic library's runs need it"
        exit 77
    fi
    DISPLAY=$xwayland_display check_title "$window" "$caption" "$program's window under XWayland"
    check_picture "$out/$picture" "$program" "$source_dir/docs" "$out/printed"
    DISPLAY=$xwayland_display press_key "$window" space
    ends_with "$program" 0
    [ ! -s "$out/printed" ] || fail "$program printed under XWayland: $(cat "$out/printed")"
    echo "  $program under XWayland: window \"$caption\", frame $frame as in docs/, key -> 0, nothing printed"

    out=$work/wayland-$program
    if [ "$implementation" = classic ]; then
        run "$program" "$out" "$frame" WAYLAND_DISPLAY="$socket"
        ends_with "$program" 1
        echo "  $program with Wayland alone: status 1 (the classic library has no Wayland driver)"
    else
        # The protocol log shows the title the window gives the compositor.
        run "$program" "$out" "$frame" WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client
        check_picture "$out/$picture" "$program" "$source_dir/docs"
        grep -qF "set_title(\"$caption\")" "$out/printed" ||
            fail "$program's native window never gave the compositor its title '$caption'"
        # A key typed into the compositor's window (given the X server's
        # focus, which an earlier test may have left elsewhere), which passes
        # it on to the focused program; typed again, as a user would, if
        # the first reached nothing.
        for _ in 1 2 3; do
            xdotool windowfocus --sync "$compositor_window" mousemove --window "$compositor_window" \
                512 384 click 1 keydown space keyup space
            ! timeout 3 tail --pid="$pid" -f /dev/null || break
        done
        ends_with "$program" 0
        echo "  $program with Wayland alone: a native window \"$caption\", frame $frame as in docs/, key -> 0"
    fi
    checked=$((checked + 1))
done < <("$source_dir/tools/programs" "$build" name caption still_frame)
echo "Wayland ($implementation): $checked passed, 0 failed"
