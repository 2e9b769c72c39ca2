#!/usr/bin/env bash
# The release is reproducible: tools/package, run in the tree at hand and
# on a fresh clone of its last commit in a folder of another name, writes
# the same bytes into each dist/. The tree's own release is the one the
# test run already builds on; where the tree has changes not committed, a
# second fresh clone stands in for it. What does not come from the tree
# (SDL's checksum-pinned source, the npm packages of the lock files) is
# fetched once per machine and shared. Names every file that differs; the
# clones are removed after a pass.
#
#   check_reproducible.sh REPOSITORY WORK_FOLDER
#   check_reproducible.sh --clone REPOSITORY WORK_FOLDER
#   check_reproducible.sh --tree REPOSITORY WORK_FOLDER
# In two halves, as tools/test runs it: --clone the fresh clone's run alone,
# which leaves the tree alone and so runs beside the tests of the tree's
# builds; --tree, once those have ended, the tree's run, compared with it.
set -euo pipefail
half=both
case "${1:-}" in
    --clone) half=clone; shift ;;
    --tree) half=tree; shift ;;
esac
repository=$(cd "$1" && pwd)
work=$2
if [ "$half" != tree ]; then
    rm -rf "$work"
    mkdir -p "$work"
fi

# package FOLDER NAME: tools/package in FOLDER, its output in WORK/NAME.log.
package() {
    echo "tools/package in $1"
    (cd "$1" && tools/package >"$work/$2.log" 2>&1) || {
        echo "FAIL: tools/package failed in $1; the end of $work/$2.log:"
        tail -n 25 "$work/$2.log"
        exit 1
    }
}
# The fresh clone's run, in a folder of another name. It builds SDL for
# Windows itself, where the tree may have taken the build kept on the
# machine (tools/windows): the DLLs compared come from two builds.
package_clone() {
    git clone -q "$repository" "$work/second-run"
    GLDEMOS_OWN_SDL=1 package "$work/second-run" second-run
}
if [ "$half" = clone ]; then
    package_clone
    exit 0
fi
if [ -z "$(git -C "$repository" status --porcelain)" ]; then
    package "$repository" tree
    first=$repository/dist
else
    echo "The tree has changes not committed: a first clone of its last commit stands in for it."
    git clone -q "$repository" "$work/first"
    package "$work/first" first
    first=$work/first/dist
fi
if [ "$half" = both ]; then
    # The second run starts at another time.
    sleep 2
    package_clone
fi
second=$work/second-run/dist
[ -d "$second" ] || { echo "FAIL: no run of a fresh clone in $work (check_reproducible.sh --clone first)"; exit 1; }

files=$(cd "$first" && ls)
[ "$files" = "$(cd "$second" && ls)" ] ||
    { echo "FAIL: the two runs wrote different files:"; diff <(echo "$files") <(ls "$second"); exit 1; }
different=()
for file in $files; do
    cmp -s "$first/$file" "$second/$file" || different+=("$file")
done
if [ ${#different[@]} -ne 0 ]; then
    echo "FAIL: expected the same bytes from both runs; these differ: ${different[*]}"
    exit 1
fi
echo "reproducible: $(wc -w <<<"$files") files, the same bytes from the tree and a fresh clone"
rm -rf "$work"
