#!/usr/bin/env bash
# Runs one test with an X server of its own, so that the tests of real
# windows run side by side: a private Xvfb on a display number it picks
# itself (-displayfd, which no other server holds), DISPLAY set to it for
# the test, and the server stopped when the test ends. The test's exit
# status is this script's.
#
#   with_x.sh COMMAND [ARGUMENT...]
set -uo pipefail
fd_file=$(mktemp)
# -noreset: without it the server resets whenever its last client leaves,
# and the next program to start may fail to open the display.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$fd_file" >/dev/null 2>&1 &
xvfb=$!
stop() {
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -f "$fd_file"
}
trap stop EXIT
trap 'exit 143' TERM INT
for _ in $(seq 1 200); do
    [ -s "$fd_file" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.05
done
if [ ! -s "$fd_file" ]; then
    echo "with_x.sh: Xvfb did not start, so the test could not run" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$fd_file")"
"$@"
