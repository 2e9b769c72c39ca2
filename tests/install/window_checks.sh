# What the shell tests of real programs check of a window and a picture.
# Sourced by tests/install/check_deb_in_root.sh, check_deb_package.sh,
# tests/wayland/check_wayland.sh and tests/windows/check_installer.sh, which
# define fail MESSAGE.

# find_window SECONDS SEARCH...: the first window that `xdotool search
# SEARCH...` finds within SECONDS, on the X display in DISPLAY; nothing if
# none. xdotool gives up on a search when a window it looks at goes away
# meanwhile (BadWindow), as other programs' windows do: it is asked again.
find_window() {
    local seconds=$1 found=
    shift
    for _ in $(seq 1 $((seconds * 10))); do
        found=$(xdotool search "$@" 2>/dev/null | head -n 1) || true
        [ -z "$found" ] || break
        sleep 0.1
    done
    echo "$found"
}

# check_title WINDOW CAPTION WHAT: the window's title becomes CAPTION
# (SDL sets it just after the window appears), on the X display in DISPLAY.
check_title() {
    local window=$1 caption=$2 what=$3 name=
    for _ in $(seq 1 100); do
        name=$(xdotool getwindowname "$window" 2>/dev/null || true)
        [ "$name" != "$caption" ] || return 0
        sleep 0.1
    done
    fail "$what is titled '$name', not '$caption'"
}

# check_picture FRAME PROGRAM DOCS: the frame hook's picture FRAME appears
# and is the one in DOCS/PROGRAM.png but for a few pixels at the edges, as
# another Mesa, processor or compositor draws it: at most half a per cent of
# the window, by more than a tenth of a channel.
check_picture() {
    local frame=$1 program=$2 docs=$3 differing
    # A 640x480 picture is written whole once it holds 921,600 bytes of
    # pixels.
    for _ in $(seq 1 200); do
        [ "$(stat -c %s "$frame" 2>/dev/null || echo 0)" -lt 921600 ] || break
        sleep 0.1
    done
    [ "$(stat -c %s "$frame" 2>/dev/null || echo 0)" -ge 921600 ] ||
        fail "$program drew no ${frame##*/}"
    differing=$(compare -metric AE -fuzz 10% "$frame" "$docs/$program.png" null: 2>&1 || true)
    [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -le 1536 ] ||
        fail "$program's ${frame##*/} differs from docs/$program.png in $differing pixels (at most 1536)"
}
