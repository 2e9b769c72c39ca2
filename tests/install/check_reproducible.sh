#!/usr/bin/env bash
# The release is reproducible: tools/package, run on two fresh clones of the
# last commit in folders of different names, one after the other, writes
# the same bytes into each dist/. Names every file that differs; the clones
# are removed after a pass.
#
#   check_reproducible.sh REPOSITORY WORK_FOLDER
set -euo pipefail
repository=$(cd "$1" && pwd)
work=$2
rm -rf "$work"
mkdir -p "$work"
for clone in first second-run; do
    git clone -q "$repository" "$work/$clone"
    echo "tools/package in $work/$clone"
    (cd "$work/$clone" && tools/package >"$work/$clone.log" 2>&1) || {
        echo "FAIL: tools/package failed in $work/$clone; the end of $work/$clone.log:"
        tail -n 25 "$work/$clone.log"
        exit 1
    }
    # The second run starts at another time.
    sleep 2
done

first=$work/first/dist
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
echo "reproducible: $(wc -w <<<"$files") files, the same bytes from two clones"
rm -rf "$work"
