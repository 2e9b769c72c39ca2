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
set -euo pipefail
repository=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work"

# package FOLDER NAME: tools/package in FOLDER, its output in WORK/NAME.log.
package() {
    echo "tools/package in $1"
    (cd "$1" && tools/package >"$work/$2.log" 2>&1) || {
        echo "FAIL: tools/package failed in $1; the end of $work/$2.log:"
        tail -n 25 "$work/$2.log"
        exit 1
    }
}
if [ -z "$(git -C "$repository" status --porcelain)" ]; then
    package "$repository" tree
    first=$repository/dist
else
    echo "The tree has changes not committed: a first clone of its last commit stands in for it."
    git clone -q "$repository" "$work/first"
    package "$work/first" first
    first=$work/first/dist
fi
# The second run starts at another time.
sleep 2
git clone -q "$repository" "$work/second-run"
package "$work/second-run" second-run
second=$work/second-run/dist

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
