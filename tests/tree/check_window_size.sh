#!/usr/bin/env bash
# The window's size has one home, glframe/display.h. On a copy of the tree
# with the size changed there to 800x600 (the aspect stays 4:3, so the
# projection's constant stays as it is) and its pictures remade by
# tools/make-pictures, the logic tests pass but for the one that pins the
# size, which fails naming it, and the tests of real windows and of the web
# pages pass: nothing else holds the size. The copy is thrown away
# afterwards.
#
#   check_window_size.sh SOURCE_DIR
set -euo pipefail
source_dir=$(cd "$1" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

copy=$(mktemp -d "${TMPDIR:-/tmp}/gldemos-800x600-XXXXXX")
trap 'rm -rf "$copy"' EXIT
"$source_dir/tests/support/copy_tree.sh" "$source_dir" "$copy"
cd "$copy"
sed -i -e 's/^constexpr int VIDEO_WIDTH = 640;$/constexpr int VIDEO_WIDTH = 800;/' \
    -e 's/^constexpr int VIDEO_HEIGHT = 480;$/constexpr int VIDEO_HEIGHT = 600;/' glframe/display.h
grep -q '^constexpr int VIDEO_WIDTH = 800;$' glframe/display.h &&
    grep -q '^constexpr int VIDEO_HEIGHT = 600;$' glframe/display.h ||
    fail "glframe/display.h does not define VIDEO_WIDTH = 640 and VIDEO_HEIGHT = 480 as this check expects"

echo "The pictures of an 800x600 tree, remade:"
tools/make-pictures

echo "Its logic tests, all but the one that pins 640x480 passing:"
log=$(ctest --preset linux -j "$(nproc)" -L logic --output-on-failure 2>&1) || true
failed=$(grep -oE '^\[  FAILED  \] [A-Za-z_0-9]+\.[A-Za-z_0-9]+' <<<"$log" | sort -u | cut -c14-)
[ "$failed" = InitDisplay.WindowAndProjectionAreTheSpecifiedOnes ] ||
    fail "expected only InitDisplay.WindowAndProjectionAreTheSpecifiedOnes to fail, but these failed: ${failed:-none}"$'\n'"$log"
grep -q "the programs' window is 640x480" <<<"$log" ||
    fail "InitDisplay.WindowAndProjectionAreTheSpecifiedOnes failed without naming 640x480"$'\n'"$log"
failed_tests=$(cut -d: -f2 build/Testing/Temporary/LastTestsFailed.log | grep -vxF frame_logic_tests || true)
[ -z "$failed_tests" ] || fail "other logic tests failed too: $failed_tests"$'\n'"$log"

echo "Its programs in real windows:"
ctest --preset linux -j "$(nproc)" -L display -LE install --output-on-failure ||
    fail "the tests of real windows failed in the 800x600 tree"

echo "Its web pages:"
tools/test web || fail "the web tests failed in the 800x600 tree"
echo "An 800x600 tree passes: the window's size is in glframe/display.h alone."
