#!/usr/bin/env bash
# The Debian package as a user installs it on a fresh system: in a fresh
# minbase root of Debian SUITE (tools/root-lib.sh), `apt-get install
# ./gldemos_<version>_<arch>.deb` takes its dependencies from the archive of
# the system's apt sources (without Recommends, so that Depends alone must
# suffice), as an upgrade of an earlier build of the same tree (the package
# repacked with a version before its own): apt says "1 upgraded". Then each
# installed program, run in the root on the test run's
# X server: its window and caption, its picture (the frame its declaration
# names, read back by the frame hook and compared with docs/), a real key
# press ending it with status 0, status 1 without a display, and nothing
# printed. Last, `apt-get purge` leaves none of the package's files.
#
#   check_deb_in_root.sh BUILD_DIR SUITE ARCH
# ARCH is the package's; a root of another architecture than the machine's
# runs under qemu (binfmt_misc, as the arm64 tests register it). Needs root
# and DISPLAY; skipped (77) without root. A run inside a root (tools/debian-root)
# makes its fresh roots inside its own, from the machine's base roots.
set -Eeuo pipefail
# A step that fails on its own, with its output silenced, still says which.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
build=$1
suite=$2
arch=$3
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: Debian $suite ($arch): $*" >&2; exit 1; }

# As a user with sudo that needs no password, the test runs again as root.
. "$(dirname "$0")/../support/again_as_root.sh"
again_as_root "a fresh root needs root" "$@"
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY"
cd "$source_dir"
. tools/apt-lib.sh
. tools/root-lib.sh
. tests/support/window_checks.sh

work=$build/deb-in-$suite
root=$work/root
# Run through sudo, what it leaves in the build folder (the logs, the
# package's earlier version) goes back to the user who asked.
give_back() {
    [ -z "${SUDO_UID:-}" ] || [ ! -d "$work" ] ||
        find "$work" -path "$root" -prune -o -exec chown -h "$SUDO_UID:$SUDO_GID" {} + 2>/dev/null || true
}
trap 'ended=$?; end_root "$root" "$ended"; give_back' EXIT
start_root "$suite" "$root" "$arch"
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
package=$(ls "$build"/deb-package/gldemos_*.deb)
cp "$package" "$root/tmp/"
cp "$build/lib/frame_hook.so" "$root/tmp/"
log=$work/apt.log

# The same package with a version just before its own (~ sorts first).
version=$(dpkg-deb -f "$package" Version)
earlier=gldemos_${version}~earlier_$arch.deb
rm -rf "$work/earlier"
dpkg-deb -R "$package" "$work/earlier"
sed -i "s/^Version: .*/Version: $version~earlier/" "$work/earlier/DEBIAN/control"
dpkg-deb --build "$work/earlier" "$root/tmp/$earlier" >/dev/null

echo "apt-get install ./$earlier, then ./${package##*/}:"
# Roots of one suite share their downloaded packages: one apt at a time.
# Another package manager there (or another run's apt on the shared
# downloads) is waited for (apt_waiting).
: >"$log"
upgrade_log=$work/upgrade.log
: >"$upgrade_log"
apt_install() {
    APT_LOCK_ROOT=$root apt_waiting "$1" in_root "$root" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "$2"
}
{
    flock 9
    APT_LOCK_ROOT=$root apt_waiting "$log" in_root "$root" apt-get -o DPkg::Lock::Timeout=600 update -q &&
        apt_install "$log" "/tmp/$earlier" && apt_install "$upgrade_log" "/tmp/${package##*/}"
} 9>"$(archives_lock "$suite" "$arch")" ||
    { cat "$upgrade_log" >>"$log"; tail -n 20 "$log" >&2; fail "apt-get install failed (log: $log)"; }
grep -q '^1 upgraded, 0 newly installed, 0 to remove' "$upgrade_log" ||
    { cat "$upgrade_log" >&2; fail "installing $version over $version~earlier was not one upgrade"; }
in_root "$root" dpkg-query -W -f='${Status} ${Version}\n' gldemos | grep -qxF "install ok installed $version" ||
    fail "gldemos $version is not installed after apt-get install"
mapfile -t files < <(in_root "$root" dpkg-query -L gldemos)

tab=$'\t'
while IFS=$tab read -r program caption frame; do
    printf -v picture 'frame-%06d.ppm' "$frame"
    out=/tmp/out-$program
    mkdir -p "$root$out"
    # The subshell, chroot and env each hand their process on to the
    # program: $! is its PID.
    (exec chroot "$root" /usr/bin/env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" \
        LD_PRELOAD=/tmp/frame_hook.so GLDEMOS_HOOK="capture=$frame;dir=$out" \
        "/usr/bin/$program" >"$root$out/printed" 2>&1) &
    pid=$!
    window=$(find_window 20 --pid "$pid")
    if [ -z "$window" ]; then
        status=0
        timeout 1 tail --pid="$pid" -f /dev/null && { wait "$pid" || status=$?; } || status=running
        fail "$program opened no window (status: $status; it printed: $(cat "$root$out/printed"))"
    fi
    check_title "$window" "$caption" "$program's window"
    check_picture "$root$out/$picture" "$program" docs
    press_key "$window" space
    status=0
    timeout 20 tail --pid="$pid" -f /dev/null || fail "$program did not end after a key press"
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "$program ended with status $status after a key press, not 0"
    [ ! -s "$root$out/printed" ] || fail "$program printed: $(cat "$root$out/printed")"
    status=0
    printed=$(in_root "$root" "/usr/bin/$program" 2>&1) || status=$?
    [ "$status" -eq 1 ] || fail "$program without a display ended with status $status, not 1"
    [ -z "$printed" ] || fail "$program without a display printed: $printed"
    echo "  $program: window \"$caption\", frame $frame as in docs/, key -> 0, no display -> 1, nothing printed"
done < <(tools/programs "$build" name caption still_frame)

{
    flock 9
    APT_LOCK_ROOT=$root apt_waiting "$log" in_root "$root" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=600 purge -y -q gldemos
} 9>"$(archives_lock "$suite" "$arch")" || fail "apt-get purge failed (log: $log)"
for file in "${files[@]}"; do
    if [ -e "$root$file" ] && [ ! -d "$root$file" ]; then
        fail "apt-get purge left $file"
    fi
done
if in_root "$root" dpkg-query -W gldemos >/dev/null 2>&1; then
    fail "dpkg still knows gldemos after apt-get purge"
fi
echo "Debian $suite ($arch): $version installed with apt over an earlier one, ran, purged: 1 passed, 0 failed"
