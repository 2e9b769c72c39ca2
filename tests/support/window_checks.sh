# What the shell tests of real programs check of a window and a picture.
# Sourced by tests/packages/check_deb_in_root.sh, check_deb_package.sh,
# tests/platforms/wayland/check_wayland.sh and platforms/windows/check_installer.sh, which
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
# the window, by more than a tenth of a channel. A program of one's own
# whose picture was never recorded (none in DOCS, and none committed there)
# passes with a word that says how to record it; a committed picture that
# is missing fails. A differing picture fails with the count of pixels,
# both pictures, a picture of the difference beside the frame, and the
# command that records the program's picture anew.
check_picture() {
    local frame=$1 program=$2 docs=$3 recorded=$3/$2.png differing size recorded_size
    local difference=${1%.ppm}-difference.png record="tools/make-pictures $2"
    # A picture is written whole once it holds its header and all the
    # window's pixels, 3 bytes each (the header's size says how many).
    for _ in $(seq 1 200); do
        if [ -f "$frame" ] && size=$(identify -format '%wx%h' "$frame" 2>/dev/null) &&
            [ "$(stat -c %s "$frame")" -ge $(( ${size%x*} * ${size#*x} * 3 )) ]; then
            break
        fi
        sleep 0.1
    done
    [ -f "$frame" ] || fail "$program drew no ${frame##*/}"
    if [ ! -f "$recorded" ]; then
        if git -C "$docs" ls-files --error-unmatch "$program.png" >/dev/null 2>&1; then
            fail "$recorded, the picture of $program that the tree holds, is missing; $record draws it"
        fi
        echo "  no picture recorded for $program yet; \`$record\` records it"
        return 0
    fi
    size=$(identify -format '%wx%h' "$frame" 2>/dev/null) || fail "$frame is no picture"
    recorded_size=$(identify -format '%wx%h' "$recorded" 2>/dev/null) ||
        fail "$recorded is no picture; $record draws it anew"
    [ "$size" = "$recorded_size" ] ||
        fail "$program's ${frame##*/} is $size, but its recorded picture $recorded is $recorded_size; $record records it anew"
    # compare says how many pixels differ, and exits with 1 when any do.
    differing=$(compare -metric AE -fuzz 10% "$frame" "$recorded" "$difference" 2>&1 >/dev/null) || true
    [[ "$differing" =~ ^[0-9]+$ ]] ||
        fail "ImageMagick's compare could not compare $frame with $recorded"
    local most=$(( ${size%x*} * ${size#*x} / 200 ))
    [ "$differing" -le "$most" ] ||
        fail "$program's ${frame##*/} ($frame) differs from its recorded picture $recorded in $differing pixels (at most $most, half a per cent of the window); the difference is in $difference; if the new picture is right, $record records it"
}
