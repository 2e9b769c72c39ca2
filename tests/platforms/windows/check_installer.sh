#!/usr/bin/env bash
# The Windows installer, under wine, silent (/S) as a deployment runs it:
#  - installed for all users: every program of the build's list, its
#    Start-menu shortcut and the uninstall entry with its fields; an
#    installed program starts and ends with a key press;
#  - while an installed program runs, installing again (for all users) and
#    uninstalling (for one) both fail with a non-zero status and change
#    nothing;
#  - a second run replaces the installed copy in place;
#  - with OTHER_SETUP, the other architecture's installer installs beside
#    it and uninstalls again without touching this one;
#  - the registered quiet uninstall (QuietUninstallString), run as Windows
#    and package managers run it, in C:\Program Files (a folder with a
#    space): 2 and nothing changed while a program runs, then 0 with
#    nothing left when it returns (but, under Wine, its own file and
#    folder, left for the next start of Windows);
#  - the installer carries the build's version (the setup's name says it)
#    in its version resource and the uninstall entry;
#  - installed for the current user alone (/CurrentUser): under the user's
#    own folders and HKCU, and uninstalled leaving nothing;
#  - installed for all users over a per-user copy: the per-user copy is
#    replaced, so there is one entry;
#  - with an all-users copy beside a per-user one (as an older release could
#    leave them), each uninstaller started with no argument, as a
#    double-click or Add/Remove Programs starts it, removes its own copy
#    and leaves the other as it was;
#  - a program started after the uninstaller: the uninstall fails and
#    changes nothing.
#
#   check_installer.sh SETUP.exe BITS PROGRAMS.json [OTHER_SETUP.exe OTHER_BITS]
#   check_installer.sh --carries SETUP.exe BITS PROGRAMS.json
# (PROGRAMS.json: the build's list.) With --carries, only the first step:
# installed for all users, it carries every program of the list with its
# shortcut and entry; the installation is then removed as it stands.
# Needs DISPLAY and the wine prefix of tools/test (WINEPREFIX).
set -euo pipefail
carries=no
if [ "${1:-}" = --carries ]; then
    carries=yes
    shift
fi
setup=$1
bits=$2
list=$3
other_setup=${4:-}
other_bits=${5:-}
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/../../support/window_checks.sh"

product="gldemos ($bits-bit)"
version=${setup##*/gldemos-}
version=${version%-win*-setup.exe}
list_fields() { "$(dirname "$0")/../../../tools/programs" "$list" "$@"; }
programs=$(list_fields name)
IFS=$'\t' read -r first first_caption < <(list_fields name caption)

# A Windows path as this machine sees it.
unix_path() { winepath -u "$1" 2>/dev/null; }
# A folder of the current Windows user, such as LOCALAPPDATA.
user_folder() { wine cmd /c echo "%$1%" </dev/null 2>/dev/null | tr -d '\r'; }
# The places of one installation: mode all (every user) or user (the
# current user), for BITS.
places() {
    local mode=$1 bits=$2
    if [ "$mode" = all ]; then
        local programs_dir="C:\\Program Files"
        [ "$bits" = 32 ] && programs_dir="C:\\Program Files (x86)"
        install_dir=$(unix_path "$programs_dir\\gldemos-win$bits")
        menu_dir=$(unix_path "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\gldemos ($bits-bit)")
        uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\gldemos-win$bits"
    else
        install_dir=$(unix_path "$(user_folder LOCALAPPDATA)\\Programs\\gldemos-win$bits")
        menu_dir=$(unix_path "$(user_folder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\gldemos ($bits-bit)")
        uninstall_key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\gldemos-win$bits"
    fi
}
# One value of the uninstall entry, or nothing.
entry_value() {
    wine reg query "$uninstall_key" /v "$1" /reg:"$bits" </dev/null 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^  */, ""); print }'
}
# Every file of the installation and the menu, with its checksum.
snapshot() {
    (cd "$install_dir" && find . -type f -exec sha256sum {} + | sort)
    (cd "$menu_dir" && find . -type f | sort)
    wine reg query "$uninstall_key" /reg:"$bits" </dev/null 2>/dev/null | tr -d '\r' | sort
}
# Runs the installer silently with ARGS; its exit status.
run_setup() {
    local status=0
    timeout 120 wine "$setup" /S "$@" </dev/null >/dev/null 2>&1 || status=$?
    return "$status"
}
# Waits until the uninstaller, which copies itself away and returns at once,
# has done its work.
wait_until_gone() {
    for _ in $(seq 1 300); do
        [ -e "$install_dir" ] || [ -e "$menu_dir" ] || return 0
        sleep 0.1
    done
}
check_installed() {
    for file in $(sed 's/$/.exe/' <<<"$programs") SDL.dll SDL-COPYING.txt LICENSE.txt README.txt \
                Uninstall.exe; do
        [ -f "$install_dir/$file" ] || fail "expected $install_dir/$file after installing"
    done
    # A shortcut is named by the caption, made fit for a file name.
    while IFS= read -r caption; do
        shortcut=$(sed 's#[/\\:*?"<>|]#-#g' <<<"$caption")
        [ -f "$menu_dir/$shortcut.lnk" ] || fail "expected the shortcut $menu_dir/$shortcut.lnk"
    done < <(list_fields caption)
    [ -f "$menu_dir/README.lnk" ] || fail "expected the shortcut $menu_dir/README.lnk"
    [ "$(entry_value DisplayName)" = "$product" ] ||
        fail "expected the uninstall entry $uninstall_key named \"$product\", observed \"$(entry_value DisplayName)\""
    for value in DisplayVersion Publisher InstallLocation EstimatedSize DisplayIcon \
                 UninstallString QuietUninstallString; do
        [ -n "$(entry_value "$value")" ] || fail "the uninstall entry has no $value"
    done
    [ "$(unix_path "$(entry_value InstallLocation)")" = "$install_dir" ] ||
        fail "expected InstallLocation $install_dir, observed $(entry_value InstallLocation)"
    [ "$(entry_value DisplayVersion)" = "$version" ] ||
        fail "expected DisplayVersion $version, observed $(entry_value DisplayVersion)"
}
# check_gone [now]: the installation is gone (now: already, without waiting
# for an uninstaller that returned before it was done).
check_gone() {
    [ "${1:-}" = now ] || wait_until_gone
    [ ! -e "$install_dir" ] || fail "expected $install_dir gone, observed: $(ls -A "$install_dir")"
    [ ! -e "$menu_dir" ] || fail "expected $menu_dir gone, observed: $(ls -A "$menu_dir")"
    if wine reg query "$uninstall_key" /reg:"$bits" </dev/null >/dev/null 2>&1; then
        fail "expected the uninstall entry $uninstall_key gone"
    fi
}

# The window is found by its title, the program's caption.
program_pid=
start_installed_program() {
    wine "$install_dir/$first.exe" </dev/null >/dev/null 2>&1 &
    program_pid=$!
    window=$(find_window 30 --title "$first_caption")
    [ -n "$window" ] || fail "the installed $first opened no window"
}
end_installed_program() {
    press_key "$window" a
    # Under Wine, on a busy machine, a key pressed just as the window shows
    # can be lost before the program takes events: it is pressed again every
    # 2 s (the window may be gone by then) until the program ends, for 30 s.
    for _ in $(seq 15); do
        timeout 2 tail --pid="$program_pid" -f /dev/null && break
        window_check key "$window" a 2>/dev/null || true
    done
    ! kill -0 "$program_pid" 2>/dev/null || fail "the installed $first did not end within 30 s of a key"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    return "$status"
}
trap '[ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true' EXIT

# Runs the installation's registered QuietUninstallString as Windows and
# package managers run it: its command line as the entry holds it, from a
# batch file, whose cmd waits for it and ends with its status.
run_quiet_uninstall() {
    local batch status=0
    batch=$(mktemp --suffix=.bat)
    printf '@%s\r\n@exit /b %%ERRORLEVEL%%\r\n' "$(entry_value QuietUninstallString)" >"$batch"
    timeout 60 wine cmd /c "$(winepath -w "$batch")" </dev/null >/dev/null 2>&1 || status=$?
    rm -f "$batch"
    return "$status"
}

# The installer's file version: Windows' four numbers for the version
# (0.1.0 -> 0.1.0.0, 0.1.0.7+g<commit> -> 0.1.0.7), in its VS_FIXEDFILEINFO.
expected=$(sed -E 's/^([0-9]+\.[0-9]+\.[0-9]+)(\.([0-9]+))?.*/\1.\3/; s/\.$/.0/' <<<"$version")
observed=$(python3 - "$setup" <<'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = data.find(struct.pack("<I", 0xFEEF04BD))
if at >= 0:
    ms, ls = struct.unpack_from("<II", data, at + 8)
    print(f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}")
EOF
)
[ "$observed" = "$expected" ] ||
    fail "expected the installer's file version $expected (for $version), observed ${observed:-none}"

# remove_installations: every installation of BITS, its files, menu and
# entry, removed as they stand, without its uninstaller.
remove_installations() {
    for mode in all user; do
        places "$mode" "$bits"
        rm -rf "$install_dir" "$menu_dir"
        wine reg delete "$uninstall_key" /f /reg:"$bits" </dev/null >/dev/null 2>&1 || true
    done
}
# What an earlier, interrupted run may have left.
remove_installations

places all "$bits"
run_setup /AllUsers || fail "the installer failed with status $?"
check_installed
if [ "$carries" = yes ]; then
    remove_installations
    echo "installed for all users with every program of the list: $setup"
    exit 0
fi

# Wine's 32-bit loader now and then dies of a signal (status 128 and more) in
# its own code as a process ends; such a run is repeated, three runs in all.
for attempt in 1 2 3; do
    status=0
    start_installed_program
    end_installed_program || status=$?
    [ "$status" -ge 128 ] && [ "$attempt" -lt 3 ] || break
    echo "wine died of signal $((status - 128)) (attempt $attempt of 3); running it again"
done
[ "$status" -eq 0 ] || fail "expected exit status 0 after a key press, observed $status"

# While a program of the installation runs, installing again fails and
# changes nothing.
before=$(snapshot)
start_installed_program
status=0
run_setup /AllUsers || status=$?
[ "$status" -ne 0 ] || fail "installing over a running program reported success"
[ "$(snapshot)" = "$before" ] || fail "a failed install changed the installation"
end_installed_program || true

# A second run replaces the installed copy in place.
run_setup /AllUsers || fail "installing again failed with status $?"
check_installed
[ "$(snapshot)" = "$before" ] || fail "installing again did not give the same installation"

# The other architecture's installation beside this one, and its uninstall,
# leave this one as it was.
if [ -n "$other_setup" ]; then
    saved=("$install_dir" "$menu_dir" "$uninstall_key")
    places all "$other_bits"
    timeout 120 wine "$other_setup" /S /AllUsers </dev/null >/dev/null 2>&1 ||
        fail "the $other_bits-bit installer failed beside the $bits-bit installation"
    [ -f "$install_dir/$first.exe" ] || fail "the $other_bits-bit installation is not in $install_dir"
    timeout 60 wine "$install_dir/Uninstall.exe" /S /AllUsers </dev/null >/dev/null 2>&1 ||
        fail "the $other_bits-bit uninstaller failed"
    wait_until_gone
    install_dir=${saved[0]} menu_dir=${saved[1]} uninstall_key=${saved[2]}
    [ "$(snapshot)" = "$before" ] ||
        fail "installing and uninstalling the $other_bits-bit build changed the $bits-bit installation"
fi

# The registered quiet uninstall, in C:\Program Files: while a program
# runs, 2 and nothing changed; then 0, with everything gone when it returns.
quiet=$(entry_value QuietUninstallString)
start_installed_program
status=0
run_quiet_uninstall || status=$?
[ "$status" -eq 2 ] ||
    fail "the registered quiet uninstall ($quiet) with a program running ended with $status, not 2"
[ "$(snapshot)" = "$before" ] || fail "a quiet uninstall refused changed the installation"
end_installed_program || true
status=0
run_quiet_uninstall || status=$?
[ "$status" -eq 0 ] || fail "the registered quiet uninstall ($quiet) ended with $status, not 0"
# When it returns, all is gone but the uninstaller's own file, which was
# running: Windows lets it be moved out of the folder, Wine does not, and
# there it and its folder are left for Windows' next start to delete.
left=$(ls -A "$install_dir" 2>/dev/null || true)
[ -z "$left" ] || [ "$left" = Uninstall.exe ] ||
    fail "the registered quiet uninstall returned 0 with $install_dir holding: $left"
[ -z "$left" ] || wine reg query "HKLM\\System\\CurrentControlSet\\Control\\Session Manager" \
    /v PendingFileRenameOperations </dev/null 2>/dev/null | tr -d '\r' | grep -qF 'gldemos-win' ||
    fail "the registered quiet uninstall left $install_dir/Uninstall.exe, not to be deleted at the next start"
[ ! -e "$menu_dir" ] || fail "the registered quiet uninstall returned 0 with $menu_dir left"
if wine reg query "$uninstall_key" /reg:"$bits" </dev/null >/dev/null 2>&1; then
    fail "the registered quiet uninstall returned 0 with its entry $uninstall_key left"
fi
timeout 60 wineboot -r </dev/null >/dev/null 2>&1
check_gone now

# For the current user alone: the user's own folders and HKCU, nothing of
# every user's.
places user "$bits"
run_setup /CurrentUser || fail "the per-user install failed with status $?"
check_installed
machine_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\gldemos-win$bits"
if wine reg query "$machine_key" /reg:"$bits" </dev/null >/dev/null 2>&1; then
    fail "a per-user install wrote $machine_key"
fi
quiet=$(entry_value QuietUninstallString)
[[ "$quiet" == *"/CurrentUser"* ]] || fail "the per-user uninstall string does not say /CurrentUser: $quiet"

# While a program of the installation runs, uninstalling fails and changes
# nothing.
before=$(snapshot)
start_installed_program
status=0
run_quiet_uninstall || status=$?
[ "$status" -eq 2 ] || fail "uninstalling while a program runs ended with $status, not 2"
[ "$(snapshot)" = "$before" ] || fail "a failed uninstall changed the installation"
end_installed_program || true
timeout 60 wine "$install_dir/Uninstall.exe" /S /CurrentUser </dev/null >/dev/null 2>&1 ||
    fail "the per-user uninstaller failed"
check_gone

# Installed for all users over a per-user copy: the per-user copy goes.
places user "$bits"
run_setup /CurrentUser || fail "the per-user install failed with status $?"
run_setup /AllUsers || fail "installing for all users over a per-user copy failed with status $?"
check_gone
places all "$bits"
check_installed

# An all-users copy beside a per-user one: the all-users entry is set aside
# while the per-user copy is installed, so that the installer finds none to
# replace, and put back.
saved_entry=$(mktemp)
wine reg export "$uninstall_key" "$(winepath -w "$saved_entry")" /y /reg:"$bits" </dev/null >/dev/null 2>&1 ||
    fail "could not save the entry $uninstall_key"
wine reg delete "$uninstall_key" /f /reg:"$bits" </dev/null >/dev/null 2>&1
places user "$bits"
run_setup /CurrentUser || fail "the per-user install beside the all-users one failed with status $?"
wine reg import "$(winepath -w "$saved_entry")" /reg:"$bits" </dev/null >/dev/null 2>&1 ||
    fail "could not restore the all-users entry"
rm -f "$saved_entry"
places all "$bits"
check_installed
all_users=$(snapshot)

# The uninstaller as a double-click starts it: its pages, answered with the
# mouse. It copies itself away and runs from there.
uninstall_windows() {
    { xdotool search --name "^$(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$product") .* Uninstall ?\$" \
        2>/dev/null || true; } | sort -n
}
# click BUTTON: clicks a button of the uninstaller's page: "next" (Uninstall,
# or Close once it is done) or "cancel", where Modern UI puts them, at the
# foot of the page, in proportion to its size.
click() {
    local window= x
    for _ in $(seq 1 100); do
        window=$(uninstall_windows | head -n 1)
        [ -z "$window" ] || break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no uninstaller window to click $1 in"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    case "$1" in
        next) x=$((WIDTH * 723 / 1000)) ;;
        cancel) x=$((WIDTH * 894 / 1000)) ;;
    esac
    xdotool mousemove --window "$window" "$x" $((HEIGHT * 930 / 1000)) click 1
    sleep 0.5
}
# cancel_box: clicks "Cancel" in the Retry/Cancel message box over the page,
# where Windows' message boxes put it, in proportion to the box's size.
cancel_box() {
    local window
    window=$(uninstall_windows | tail -n 1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((WIDTH * 642 / 1000)) $((HEIGHT * 780 / 1000)) click 1
    sleep 0.5
}
uninstall_by_hand() {
    wine "$install_dir/Uninstall.exe" </dev/null >/dev/null 2>&1 &
    for _ in $(seq 1 300); do
        [ -z "$(uninstall_windows)" ] || return 0
        sleep 0.1
    done
    fail "the uninstaller in $install_dir showed no window"
}
# windows_become N: waits until the uninstaller shows N windows (its page,
# and a message box over it).
windows_become() {
    for _ in $(seq 1 300); do
        [ "$(uninstall_windows | wc -l)" -ne "$1" ] || return 0
        sleep 0.1
    done
    fail "the uninstaller shows $(uninstall_windows | wc -l) windows, not $1"
}
uninstaller_closed() {
    for _ in $(seq 1 100); do
        [ -n "$(uninstall_windows)" ] || return 0
        sleep 0.1
    done
    fail "the uninstaller's window did not close"
}

# A program started after the uninstaller: it finds it before it removes
# anything, and says so; cancelled, the uninstall changes nothing.
places user "$bits"
check_installed
per_user=$(snapshot)
uninstall_by_hand
start_installed_program
click next      # "Uninstall" on the confirmation page
windows_become 2
cancel_box      # "Cancel" on "... is running. Close it, then choose Retry."
windows_become 1
click cancel    # closes the page that says the uninstall was not completed
uninstaller_closed
end_installed_program || true
[ "$(snapshot)" = "$per_user" ] || fail "an uninstall with a program started after it changed the installation"
places all "$bits"
[ "$(snapshot)" = "$all_users" ] || fail "the per-user uninstaller changed the all-users installation"

# With no argument, each uninstaller removes its own copy and only that.
places user "$bits"
uninstall_by_hand
click next      # "Uninstall"
wait_until_gone
click next      # "Close"
uninstaller_closed
check_gone
places all "$bits"
[ "$(snapshot)" = "$all_users" ] ||
    fail "the per-user uninstaller started with no argument changed the all-users installation"
uninstall_by_hand
click next
wait_until_gone
click next
uninstaller_closed
check_gone
places user "$bits"
check_gone
echo "installed for all users and for one, replaced, refused while running, and uninstalled: $setup"
