# Starts a private Xvfb and exports its DISPLAY; stops it when the calling
# script exits, before whatever the script's own EXIT trap, set earlier,
# does. Sourced by tools/run, tools/test, tools/test-program,
# tools/make-pictures and bench/learner-loop.

start_xvfb() {
    local fd_file
    fd_file=$(mktemp)
    # -noreset: without it the server resets whenever its last client leaves,
    # and the next program to start may fail to open the display.
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$fd_file" \
        >/dev/null 2>&1 &
    XVFB_PID=$!
    # The caller's trap, as trap -p quotes it, is kept after the stop.
    local earlier=
    if [ -n "$(trap -p EXIT)" ]; then
        eval "set -- $(trap -p EXIT)"
        earlier=$3
    fi
    trap "kill \"\$XVFB_PID\" 2>/dev/null || true${earlier:+; $earlier}" EXIT
    for _ in $(seq 1 100); do
        if [ -s "$fd_file" ]; then
            export DISPLAY=":$(head -n 1 "$fd_file")"
            rm -f "$fd_file"
            return 0
        fi
        sleep 0.1
    done
    echo "Xvfb did not start" >&2
    exit 1
}
