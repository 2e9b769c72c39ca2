#!/usr/bin/env bash
# Each cause of a status 1 that tools/run explains: the real program, in the
# environment of the cause, ends with status 1 and prints nothing, and
# tools/run's diagnosis (tools/window-lib.sh) names the cause and what to do.
# A missing libGL.so.1 cannot be made on this machine: the diagnosis alone
# is shown to name it, with an ldconfig that lists none.
#
#   check_why_no_window.sh BUILD_DIR PROGRAM
# Needs DISPLAY (an X server of its own, as with_x.sh gives it).
set -euo pipefail
build=$1
program=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY"
. "$source_dir/tools/window-lib.sh"
binary=$build/bin/$program
work=$(mktemp -d "${TMPDIR:-/tmp}/gldemos-why.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# A display number with no server behind it.
free=90
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

# A socket where no compositor speaks, for the classic library's case.
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/runtime/quiet"
implementation=$(sdl_implementation_of "$binary")

checked=0
# case_of NAME SAID ENVIRONMENT...: the program ends with 1 and prints
# nothing in ENVIRONMENT (env's arguments: -u NAME first, then NAME=VALUE),
# and the diagnosis there says SAID.
case_of() {
    local name=$1 said=$2 status=0 printed diagnosis
    shift 2
    printed=$(env "$@" XDG_RUNTIME_DIR="$work/runtime" timeout 60 "$binary" 2>&1) || status=$?
    [ "$status" -eq 1 ] || fail "$name: $program ended with status $status, not 1"
    [ -z "$printed" ] || fail "$name: $program printed: $printed"
    diagnosis=$(env "$@" XDG_RUNTIME_DIR="$work/runtime" bash -c \
        '. "$1/tools/window-lib.sh"; why_no_window "$2"' _ "$source_dir" "$binary")
    grep -qF "$said" <<<"$diagnosis" || fail "$name: the diagnosis does not say \"$said\": $diagnosis"
    echo "  $name: status 1, nothing printed; tools/run says: ${diagnosis#  - }"
    checked=$((checked + 1))
}
case_of "no display" "neither DISPLAY nor WAYLAND_DISPLAY is set" -u DISPLAY -u WAYLAND_DISPLAY
case_of "no X server at DISPLAY" "no X server answers at DISPLAY=:$free" -u WAYLAND_DISPLAY \
    DISPLAY=":$free"
case_of "no compositor at WAYLAND_DISPLAY" "no Wayland compositor listens at WAYLAND_DISPLAY=absent" \
    -u DISPLAY WAYLAND_DISPLAY=absent
case_of "an unknown SDL_VIDEODRIVER" "SDL_VIDEODRIVER=nonesuch names no driver SDL has" \
    SDL_VIDEODRIVER=nonesuch
if [ "$implementation" = classic ]; then
    case_of "Wayland alone with the classic library" "the classic SDL 1.2 library has no Wayland driver" \
        -u DISPLAY WAYLAND_DISPLAY=quiet
fi

# No libGL.so.1: an ldconfig that lists no libraries.
mkdir "$work/bin"
printf '#!/bin/sh\necho "0 libs found in cache"\n' >"$work/bin/ldconfig"
chmod +x "$work/bin/ldconfig"
diagnosis=$(PATH=$work/bin:$PATH why_no_window "$binary")
grep -qF "no libGL.so.1 is installed" <<<"$diagnosis" ||
    fail "without libGL.so.1 the diagnosis says: $diagnosis"
echo "  no libGL.so.1: tools/run says: ${diagnosis#  - }"
checked=$((checked + 1))
echo "Causes of status 1 ($implementation): $checked passed, 0 failed"
