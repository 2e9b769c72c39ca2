#!/usr/bin/env bash
# Installs the build into a staging prefix and checks the tree: every program
# of the build's list, a valid desktop entry for each, named by its caption,
# its icon and its manual page, which names its caption and summary; the
# package's copyright and changelog; and nothing else. Usage: check_install_tree.sh BUILD_DIR
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage" >/dev/null

expected=$(mktemp)
printf '%s\n' share/doc/gldemos/copyright share/doc/gldemos/changelog.gz >"$expected"
failures=0
while IFS=$'\t' read -r program caption summary; do
    printf '%s\n' "bin/$program" "share/applications/$program.desktop" \
        "share/icons/hicolor/32x32/apps/$program.png" "share/man/man6/$program.6.gz" >>"$expected"
    page=$(zcat "$stage/share/man/man6/$program.6.gz" 2>/dev/null || true)
    for text in "$caption" "$summary"; do
        grep -qF "$text" <<<"$page" || { echo "FAIL: $program.6 does not say '$text'"; failures=1; }
    done
    [ -x "$stage/bin/$program" ] || { echo "FAIL: bin/$program is not executable"; failures=1; }
    entry="$stage/share/applications/$program.desktop"
    desktop-file-validate "$entry" || { echo "FAIL: $program.desktop does not validate"; failures=1; }
    for line in "Name=$caption" "Exec=$program" "Icon=$program" "Terminal=false" "Type=Application"; do
        grep -qxF "$line" "$entry" || { echo "FAIL: $program.desktop lacks '$line'"; failures=1; }
    done
    grep -q '^Categories=.' "$entry" || { echo "FAIL: $program.desktop has no Categories"; failures=1; }
    grep -q '^Keywords=.' "$entry" || { echo "FAIL: $program.desktop has no Keywords"; failures=1; }
done < <("$(dirname "$0")/../../tools/programs" "$build" name caption summary)

actual=$(cd "$stage" && find . -type f | sed 's|^\./||' | sort)
if [ "$actual" != "$(sort "$expected")" ]; then
    echo "FAIL: the installed tree differs from what is expected:"
    diff <(sort "$expected") <(echo "$actual") || true
    failures=1
fi
rm -f "$expected"
[ "$failures" -eq 0 ] && echo "installed tree: 1 passed, 0 failed" || { echo "installed tree: 0 passed, 1 failed"; exit 1; }
