# A private Wine prefix under build-windows/ for the Windows programs and
# their tests: no Mono or Gecko dialogs, no menu entries in the user's home,
# no debug output, no window-manager wait. Sourced by tools/test, after it has made the run's TMPDIR; needs
# DISPLAY set. stop_wine ends its server and removes what it kept in /tmp.

# Wine 10 (Debian 13) aborts at start ("free(): invalid pointer") whenever
# TMPDIR is set. Wine's programs, first on the run's PATH, start it without
# TMPDIR; everything else of the run, the tests that run Wine included,
# keeps the run's own.
wine_without_tmpdir() {
    local dir=$TMPDIR/wine-bin tool
    mkdir -p "$dir"
    for tool in /usr/bin/wine*; do
        printf '#!/bin/sh\nunset TMPDIR\nexec %s "$@"\n' "$tool" >"$dir/${tool##*/}"
        chmod 755 "$dir/${tool##*/}"
    done
    export PATH=$dir:$PATH
}

start_wine() {
    wine_without_tmpdir
    export WINEPREFIX=${WINEPREFIX:-$PWD/build-windows/wine}
    export WINEDEBUG=-all
    # Nor menu entries, icons and file associations in the user's home,
    # which Wine's menu builder writes for every program installed.
    export WINEDLLOVERRIDES="mscoree=d;mshtml=d;winemenubuilder.exe=d"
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

# The server keeps its socket in /tmp/wine-XXXXXX/server-DEV-INODE, named
# for the prefix's folder; it goes with the server.
stop_wine() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    local name dir
    name=server-$(stat -c %D "$WINEPREFIX")-$(printf %x "$(stat -c %i "$WINEPREFIX")")
    for dir in /tmp/wine-*/"$name" /tmp/.wine-"$(id -u)"/"$name"; do
        if [ -d "$dir" ] && [ -O "$dir" ]; then
            rm -rf "$dir"
            rmdir "${dir%/*}" 2>/dev/null || true
        fi
    done
}
