# Why a program could not open its window. The programs say nothing and end
# with status 1 when SDL or the OpenGL window cannot be set up; tools/run
# looks at what the program met and says what is wrong and what to do.
# Sourced by tools/run.

# sdl_implementation_of BINARY: which SDL 1.2 BINARY loads where it runs
# now: "compat" (sdl12-compat, on SDL 2) or "classic".
sdl_implementation_of() {
    local library
    library=$(ldd "$1" 2>/dev/null | awk '/libSDL-1\.2\.so/ { print $3; exit }')
    if [ -n "$library" ] && ! grep -q "libSDL2" "$(readlink -f "$library")" 2>/dev/null; then
        echo classic
    else
        echo compat
    fi
}

# why_no_window BINARY: prints the causes it finds, a line each, for the
# environment as it stands; a general word where it finds none.
why_no_window() {
    local binary=$1 found=0 socket sdl
    say() { echo "  - $*"; found=1; }
    sdl=$(sdl_implementation_of "$binary")
    if ! ldconfig -p 2>/dev/null | grep -q 'libGL\.so\.1 '; then
        say "no libGL.so.1 is installed, which SDL opens for its OpenGL window: install" \
            "libgl1 and libgl1-mesa-dri (apt-get install libgl1 libgl1-mesa-dri)"
    fi
    case "${SDL_VIDEODRIVER:-}" in
        "" | x11 | wayland) ;;
        dummy | offscreen | kmsdrm | fbcon | directfb | svgalib | aalib | caca | evdev)
            say "SDL_VIDEODRIVER=$SDL_VIDEODRIVER names a driver that opens no OpenGL window:" \
                "unset it (the programs then choose x11, or wayland), or set it to x11 or wayland" ;;
        *)
            say "SDL_VIDEODRIVER=$SDL_VIDEODRIVER names no driver SDL has: unset it (the programs" \
                "then choose x11, or wayland), or set it to x11 or wayland" ;;
    esac
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        say "neither DISPLAY nor WAYLAND_DISPLAY is set, so there is no desktop to open a window" \
            "on: run it from your desktop's terminal, or unset both and let tools/run use Xvfb"
    fi
    if [ -n "${DISPLAY:-}" ] && ! xdotool getdisplaygeometry >/dev/null 2>&1; then
        say "no X server answers at DISPLAY=$DISPLAY: start one there, or unset DISPLAY (and" \
            "WAYLAND_DISPLAY) and tools/run runs the program under Xvfb"
    fi
    if [ -n "${WAYLAND_DISPLAY:-}" ] && [ -z "${DISPLAY:-}" ]; then
        socket=$WAYLAND_DISPLAY
        [[ "$socket" == /* ]] || socket=${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/$socket
        if [ ! -S "$socket" ]; then
            say "no Wayland compositor listens at WAYLAND_DISPLAY=$WAYLAND_DISPLAY ($socket):" \
                "start your desktop's session, or unset WAYLAND_DISPLAY"
        elif [ "$sdl" = classic ]; then
            say "WAYLAND_DISPLAY is set and DISPLAY is not, but the classic SDL 1.2 library has" \
                "no Wayland driver: install libsdl1.2-compat, or set DISPLAY to your desktop's" \
                "XWayland display"
        fi
    fi
    if [ "$found" -eq 0 ]; then
        say "SDL or the OpenGL window could not be set up, for none of the usual reasons" \
            "(a display, a compositor, SDL_VIDEODRIVER, libGL.so.1): try glxinfo -B" \
            "(mesa-utils) on the same display"
    fi
}
