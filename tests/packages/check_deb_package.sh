#!/usr/bin/env bash
# Checks the build's Debian package (make_deb.sh packs it) as Debian would: lintian reports
# no error and no warning, and its Architecture is its binaries' own. Then,
# as root, installs it on this machine, starts one installed program from
# its installed path under the X display of the test run, ends it with a key
# press (status 0), and removes the package again. Needs DISPLAY; the install
# is skipped (77) without root, or where the package is installed already.
# Usage: check_deb_package.sh BUILD_DIR
set -euo pipefail
fail() { echo "FAIL: $*"; exit 1; }
. "$(dirname "$0")/../support/window_checks.sh"
build=$1
out=$(mktemp -d)
pid=
installed=no
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
    [ "$installed" = no ] || dpkg -r gldemos >/dev/null 2>&1 || true
    rm -rf "$out"
}
trap cleanup EXIT

package=$(ls "$build"/deb-package/gldemos_*.deb)
# lintian's own note on running as root is not about the package.
lintian_status=0
report=$(lintian --fail-on error,warning "$package" 2>&1) || lintian_status=$?
grep -v 'running with root privileges' <<<"$report" || true
[ "$lintian_status" -eq 0 ] || { echo "FAIL: lintian reports errors or warnings on the package"; exit 1; }
# The package, its manual pages and its changelog carry the build's version.
version=$(cat "$build/version.txt")
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] ||
    { echo "FAIL: the package's version is $(dpkg-deb -f "$package" Version), not the build's $version"; exit 1; }
depends=$(dpkg-deb -f "$package" Depends)
grep -q 'libsdl1.2debian' <<<"$depends" || { echo "FAIL: no SDL dependency"; exit 1; }

# The package's Architecture is its binaries' own: the machine field of each
# ELF header (bytes 18 and 19) names it.
elf_architecture() {
    case "$(od -An -tx1 -j18 -N2 "$1" | tr -d ' ')" in
        3e00) echo amd64 ;;
        b700) echo arm64 ;;
        0300) echo i386 ;;
        *) echo unknown ;;
    esac
}
architecture=$(dpkg-deb -f "$package" Architecture)
dpkg-deb -x "$package" "$out/tree"
for binary in "$out"/tree/usr/bin/*; do
    actual=$(elf_architecture "$binary")
    [ "$actual" = "$architecture" ] ||
        { echo "FAIL: the package says $architecture, but ${binary##*/} is built for $actual"; exit 1; }
done

for page in "$out"/tree/usr/share/man/man6/*.6.gz; do
    zcat "$page" | grep -q "^\.TH .* \"gldemos $version\"" ||
        { echo "FAIL: ${page##*/} does not say gldemos $version"; exit 1; }
done
top=$(zcat "$out/tree/usr/share/doc/gldemos/changelog.gz" | head -n 1)
[[ "$top" == "gldemos ($version) "* ]] ||
    { echo "FAIL: the changelog's first entry is \"$top\", not one for $version"; exit 1; }

# As a user with sudo that needs no password, the test runs again as root.
. "$(dirname "$0")/../support/again_as_root.sh"
again_as_root "installing a package needs root" "$@"
# One test at a time installs on this machine: in tools/test the arm64
# tree's runs beside the Linux tree's, in another ctest, with the run's
# TMPDIR.
if [ -n "${TMPDIR:-}" ]; then
    exec {host_dpkg}>"$TMPDIR/gldemos-host-dpkg.lock"
    flock "$host_dpkg"
fi
if dpkg-query -W -f='${Status}' gldemos 2>/dev/null | grep -q 'install ok installed'; then
    echo "Skipped: gldemos is installed on this machine already, and this test would remove it"
    exit 77
fi
installed=yes
dpkg -i "$package" >/dev/null

# Every program of the build's list, its desktop entry and its icon; the
# first program is run.
programs=$("$(dirname "$0")/../../tools/programs" "$build" name)
for program in $programs; do
    for file in "/usr/bin/$program" "/usr/share/applications/$program.desktop" \
                "/usr/share/icons/hicolor/32x32/apps/$program.png" \
                "/usr/share/man/man6/$program.6.gz"; do
        [ -e "$file" ] || { echo "FAIL: the package did not install $file"; exit 1; }
    done
done
first=$(head -n 1 <<<"$programs")

"/usr/bin/$first" >"$out/printed" 2>&1 &
pid=$!
window=$(find_window 20 --pid "$pid")
if [ -z "$window" ]; then
    status=0
    timeout 1 tail --pid="$pid" -f /dev/null && { wait "$pid" || status=$?; } || status=running
    echo "FAIL: the installed $first opened no window (status: $status; it printed: $(cat "$out/printed"))"
    exit 1
fi
press_key "$window" space
status=0
timeout 20 tail --pid="$pid" -f /dev/null || { echo "FAIL: the program did not end"; exit 1; }
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || { echo "FAIL: the installed program ended with status $status"; exit 1; }

dpkg -r gldemos >/dev/null
for program in $programs; do
    [ ! -e "/usr/bin/$program" ] || { echo "FAIL: removing the package left /usr/bin/$program"; exit 1; }
done
echo "Debian package: 1 passed, 0 failed"
