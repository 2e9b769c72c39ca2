#!/usr/bin/env bash
# A Windows zip as a user unpacks it: one top folder named like the zip,
# holding every program of the build's list, SDL.dll, the licences and the
# readme, which names SDL's source as shipped beside it, and nothing else.
#
#   check_zip.sh ZIP PROGRAMS.json    (the build's list)
set -euo pipefail
zip=$1
list=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

top=$(basename "$zip" .zip)
expected=$( (echo "$top/"
             "$(dirname "$0")/../../../tools/programs" "$list" name | sed "s|^|$top/|; s|\$|.exe|"
             printf '%s\n' "$top/SDL.dll" "$top/SDL-COPYING.txt" "$top/LICENSE.txt" "$top/README.txt") |
           LC_ALL=C sort)
actual=$(unzip -Z1 "$zip" | LC_ALL=C sort)
[ "$actual" = "$expected" ] ||
    fail "$zip: expected these entries:"$'\n'"$expected"$'\n'"observed:"$'\n'"$actual"
# (Read whole: grep -q ending the pipe early would fail it under pipefail.)
readme=$(unzip -p "$zip" "$top/README.txt")
grep -q 'SDL-.*-source\.tar\.xz' <<<"$readme" ||
    fail "$zip: README.txt does not name SDL's source"
echo "one top folder $top/ with the programs, SDL.dll, the licences and the readme: $zip"
