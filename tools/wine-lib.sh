# A private Wine prefix under build-windows/ for the Windows programs and
# their tests: no Mono or Gecko dialogs, no debug output, no window-manager
# wait. Sourced by tools/test; needs DISPLAY set. stop_wine ends its server
# and removes what it kept in /tmp.
# Wine 10 (Debian 13) aborts at start ("free(): invalid pointer") whenever
# TMPDIR is set, so Wine always runs without it: here, and in the tests of
# the Windows programs (tests/CMakeLists.txt, tools/test).

start_wine() {
    export WINEPREFIX=${WINEPREFIX:-$PWD/build-windows/wine}
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree=d;mshtml=d"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Creating a Wine prefix in $WINEPREFIX"
        env -u TMPDIR wineboot --init >/dev/null 2>&1 </dev/null
        env -u TMPDIR wineserver -w
        # Without a window manager Wine waits for each hidden window; it then
        # draws the window frames itself.
        env -u TMPDIR wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
        env -u TMPDIR wineserver -w
    fi
    # A persistent server, started with its output detached: otherwise the
    # first wine process hands its pipes to Wine's background services, and
    # whoever waits for that output waits for ever.
    env -u TMPDIR wineserver -p >/dev/null 2>&1 </dev/null
    env -u TMPDIR wine cmd /c exit >/dev/null 2>&1 </dev/null
}

# The server keeps its socket in /tmp/wine-XXXXXX/server-DEV-INODE, named
# for the prefix's folder; it goes with the server.
stop_wine() {
    env -u TMPDIR wineserver -k 2>/dev/null || true
    env -u TMPDIR wineserver -w 2>/dev/null || true
    local name dir
    name=server-$(stat -c %D "$WINEPREFIX")-$(printf %x "$(stat -c %i "$WINEPREFIX")")
    for dir in /tmp/wine-*/"$name" /tmp/.wine-"$(id -u)"/"$name"; do
        if [ -d "$dir" ] && [ -O "$dir" ]; then
            rm -rf "$dir"
            rmdir "${dir%/*}" 2>/dev/null || true
        fi
    done
}
