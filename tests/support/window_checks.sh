# What the shell tests of real programs check of a window and a picture,
# through window_check (support/display/window_check.cpp), the routines, the
# tolerance and the messages of the C++ tests of real windows, on the X
# display in DISPLAY. Sourced by tests/packages/check_deb_in_root.sh,
# check_deb_package.sh, tests/platforms/wayland/check_wayland.sh and
# platforms/windows/check_installer.sh, which define fail MESSAGE; the test
# names the tool in GLDEMOS_WINDOW_CHECK (and any emulator it needs in
# GLDEMOS_WINDOW_CHECK_EMULATOR).
if [ ! -x "${GLDEMOS_WINDOW_CHECK:-}" ]; then
    echo "window_checks.sh: GLDEMOS_WINDOW_CHECK names no window_check program" >&2
    exit 1
fi
window_check() {
    ${GLDEMOS_WINDOW_CHECK_EMULATOR:-} "$GLDEMOS_WINDOW_CHECK" "$@"
}

# find_window SECONDS (--pid PID | --title TITLE): the window of process PID,
# or the one titled TITLE, within SECONDS; nothing if none appears.
find_window() {
    window_check window "$@" 2>/dev/null || true
}

# check_title WINDOW CAPTION WHAT: the window's title becomes CAPTION
# (SDL sets it just after the window appears).
check_title() {
    local said
    said=$(window_check title "$1" "$2" 2>&1) || fail "$3: $said"
}

# press_key WINDOW KEY: focuses the window and presses KEY (an X key name).
press_key() {
    window_check key "$1" "$2" || fail "could not press $2 in window $1"
}

# check_picture FRAME PROGRAM DOCS [PRINTED]: the frame hook's picture FRAME appears
# and is the one in DOCS/PROGRAM.png but for a few pixels at the edges, as
# another Mesa, processor or compositor draws it. A program of one's own
# whose picture was never recorded (none in DOCS, and none committed there)
# passes with a word that says how to record it; a committed picture that
# is missing fails. A differing picture fails with the count of pixels,
# both pictures, a picture of the difference beside the frame, and the
# command that records the program's picture anew. A picture that never
# came is said with what the program printed (the file PRINTED), where the
# hook names a frame that did not end or a crash.
check_picture() {
    local frame=$1 program=$2 docs=$3 recorded=$3/$2.png printed=${4:-} said header
    local difference=${1%.ppm}-difference.ppm record="tools/make-pictures $2"
    # A picture is written whole once it holds its header and all its
    # pixels, 3 bytes each (the header says how many). A program that has
    # ended (the caller's $pid, where set, gone or a zombie) draws no more:
    # the picture is looked for once more, and not waited for.
    local ended=0
    for _ in $(seq 1 200); do
        if [ -f "$frame" ] && header=$(head -c 20 "$frame" | tr '\n\000' '  ') &&
            [[ "$header" =~ ^P6\ ([0-9]+)\ ([0-9]+)\ 255\  ]] &&
            [ "$(stat -c %s "$frame")" -ge $((BASH_REMATCH[1] * BASH_REMATCH[2] * 3)) ]; then
            break
        fi
        if [ -n "${pid:-}" ] && [[ "$(ps -o stat= -p "$pid" 2>/dev/null || echo Z)" == Z* ]]; then
            ended=$((ended + 1))
            [ "$ended" -lt 2 ] || break
        fi
        sleep 0.1
    done
    [ -f "$frame" ] ||
        fail "$program drew no ${frame##*/}${printed:+; it printed: \"$(cat "$printed" 2>/dev/null)\"}"
    if [ ! -f "$recorded" ]; then
        if git -C "$docs" ls-files --error-unmatch "$program.png" >/dev/null 2>&1; then
            fail "$recorded, the picture of $program that the tree holds, is missing; $record draws it"
        fi
        echo "  no picture recorded for $program yet; \`$record\` records it"
        return 0
    fi
    said=$(window_check picture "$frame" "$recorded" "$difference" 2>&1) ||
        fail "$program: $said; if the new picture is right, $record records it"
}
