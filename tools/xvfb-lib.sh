# Starts a private Xvfb and exports its DISPLAY; stops it when the calling
# script exits. Sourced by tools/run and tools/test.

start_xvfb() {
    local fd_file
    fd_file=$(mktemp)
    # -noreset: without it the server resets whenever its last client leaves,
    # and the next program to start may fail to open the display.
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$fd_file" \
        >/dev/null 2>&1 &
    XVFB_PID=$!
    trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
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
