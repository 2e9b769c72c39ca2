#!/usr/bin/env bash
# A full disk is named in the last line of each tool a learner runs, with
# the folder: a copy of the source tree on a small file system, then filled
# to its last byte, in a mount namespace of the test's own (so the small
# file system goes away with the test, whatever the way out). Each tool
# must fail, and say so last.
#
#   check_full_disk.sh SOURCE_DIR BUILD_DIR     (BUILD_DIR: for the list of programs)
# Needs root (or the right to make a mount namespace; through sudo where it
# needs no password); skipped without it.
set -euo pipefail
source_dir=$1
names=$("$source_dir/tools/programs" "$2" name)
program=${names%%$'\n'*}
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "${GLDEMOS_IN_NAMESPACE:-}" != yes ]; then
    # As a user with sudo that needs no password, the test runs as root.
    . "$source_dir/tests/support/again_as_root.sh"
    again_as_root "a small file system of the test's own needs root" "$@"
    if ! unshare --mount --propagation private true 2>/dev/null; then
        echo "Skipped: this user cannot make a mount namespace for a small file system"
        exit 77
    fi
    exec env GLDEMOS_IN_NAMESPACE=yes unshare --mount --propagation private "$0" "$@"
fi

small=$(mktemp -d "${TMPDIR:-/tmp}/gldemos-full-disk.XXXXXX")
trap 'cd /; umount "$small" 2>/dev/null || true; rm -rf "$small"' EXIT
mount -t tmpfs -o size=48m tmpfs "$small" ||
    { echo "Skipped: no small file system could be mounted here"; exit 77; }
copy=$small/tree
mkdir "$copy"
"$source_dir/tests/support/copy_tree.sh" "$source_dir" "$copy"
cd "$copy"
dd if=/dev/zero of="$small/filler" bs=1M status=none 2>/dev/null || true

# TOOL WORDS...|the folder it names
cases=(
    "tools/test logic|tools/test|$copy"
    "tools/test $program|tools/test $program|$copy"
    "tools/run $program|tools/run|$copy"
    "tools/make-pictures $program|tools/make-pictures|$copy"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r command name folder <<<"$entry"
    status=0
    # shellcheck disable=SC2086
    said=$(env -u DISPLAY $command 2>&1 </dev/null) || status=$?
    [ "$status" -ne 0 ] || fail "$command passed on a full disk"
    last=$(tail -n 1 <<<"$said")
    [[ "$last" == "$name: the disk is full: $folder has "*" MB left; free some space and run it again" ]] ||
        fail "$command on a full disk ended with status $status and the line \"$last\", not \"$name: the disk is full: $folder has … MB left; …\""
    echo "  $command: status $status, \"$last\""
done
