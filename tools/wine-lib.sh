# A private Wine prefix under build-windows/ for the Windows programs and
# their tests: no Mono or Gecko dialogs, no debug output, no window-manager
# wait. Sourced by tools/test; needs DISPLAY set. stop_wine ends its server.

start_wine() {
    export WINEPREFIX=${WINEPREFIX:-$PWD/build-windows/wine}
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree=d;mshtml=d"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Creating a Wine prefix in $WINEPREFIX"
        wineboot --init >/dev/null 2>&1 </dev/null
        wineserver -w
        # Without a window manager Wine waits for each hidden window; it then
        # draws the window frames itself.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
        wineserver -w
    fi
    # A persistent server, started with its output detached: otherwise the
    # first wine process hands its pipes to Wine's background services, and
    # whoever waits for that output waits for ever.
    wineserver -p >/dev/null 2>&1 </dev/null
    wine cmd /c exit >/dev/null 2>&1 </dev/null
}

stop_wine() {
    wineserver -k 2>/dev/null || true
}
