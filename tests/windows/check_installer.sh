#!/usr/bin/env bash
# The Windows installer, under wine: installed silently, every program of
# the build's list and its Start-menu shortcut are there, an installed
# program starts and ends with a key press, and the silent uninstall leaves
# nothing behind.
#
#   check_installer.sh SETUP.exe BITS PROGRAMS.tsv
# Needs DISPLAY and the wine prefix of tools/test (WINEPREFIX).
set -euo pipefail
setup=$1
bits=$2
list=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

programs_dir="C:\\Program Files"
[ "$bits" = 32 ] && programs_dir="C:\\Program Files (x86)"
install_dir=$(winepath -u "$programs_dir\\gldemos" 2>/dev/null)
menu_dir=$(winepath -u "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\SDL 1.2 + OpenGL demos" 2>/dev/null)
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\gldemos'
# What an earlier, interrupted run may have left.
rm -rf "$install_dir" "$menu_dir"

timeout 120 wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the installer failed"
for file in $(cut -f1 "$list" | sed 's/$/.exe/') SDL.dll SDL-COPYING.txt README.txt Uninstall.exe; do
    [ -f "$install_dir/$file" ] || fail "expected $install_dir/$file after installing"
done
# A shortcut is named by the caption, made fit for a file name.
while IFS=$'\t' read -r _ caption _; do
    shortcut=$(sed 's#[/\\:*?"<>|]#-#g' <<<"$caption")
    [ -f "$menu_dir/$shortcut.lnk" ] || fail "expected the shortcut $menu_dir/$shortcut.lnk"
done <"$list"
wine reg query "$uninstall_key" /v DisplayName /reg:"$bits" </dev/null >/dev/null 2>&1 ||
    fail "expected the uninstall entry $uninstall_key"

# The first program of the list, installed, started and ended with a key;
# its exit status.
IFS=$'\t' read -r first first_caption _ <"$list"
# The window is found by its title, which xdotool matches as a regular
# expression: the caption's special characters are escaped.
title="^$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$first_caption")\$"
run_installed_program() {
    wine "$install_dir/$first.exe" </dev/null >/dev/null 2>&1 &
    local program=$!
    local window
    window=$(timeout 30 xdotool search --sync --name "$title" | head -n 1) ||
        fail "the installed $first opened no window"
    timeout 10 xdotool windowfocus --sync "$window" key a
    timeout 20 tail --pid="$program" -f /dev/null || fail "the installed $first did not end"
    local status=0
    wait "$program" || status=$?
    return "$status"
}
# Wine's 32-bit loader now and then dies of a signal (status 128 and more) in
# its own code as a process ends; such a run is repeated, three runs in all.
for attempt in 1 2 3; do
    status=0
    run_installed_program || status=$?
    [ "$status" -ge 128 ] && [ "$attempt" -lt 3 ] || break
    echo "wine died of signal $((status - 128)) (attempt $attempt of 3); running it again"
done
[ "$status" -eq 0 ] || fail "expected exit status 0 after a key press, observed $status"

# The uninstaller copies itself away and returns at once; wait for its work.
timeout 60 wine "$install_dir/Uninstall.exe" /S </dev/null >/dev/null 2>&1 ||
    fail "the uninstaller failed"
for _ in $(seq 1 300); do
    [ -e "$install_dir" ] || [ -e "$menu_dir" ] || break
    sleep 0.1
done
[ ! -e "$install_dir" ] || fail "expected $install_dir gone, observed: $(ls -A "$install_dir")"
[ ! -e "$menu_dir" ] || fail "expected $menu_dir gone, observed: $(ls -A "$menu_dir")"
if wine reg query "$uninstall_key" /reg:"$bits" </dev/null >/dev/null 2>&1; then
    fail "expected the uninstall entry gone"
fi
echo "installed, ran and uninstalled: $setup"
