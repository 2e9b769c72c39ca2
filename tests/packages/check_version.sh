#!/usr/bin/env bash
# tools/version on a history made for the test: the release commit gets the
# plain version, later commits versions after it and before the next
# release, in dpkg's order and (as four numbers) in Windows', each commit
# its own; a tag marks a release; a shallow clone and a tree without git
# say that they cannot tell, and end with 1 (or, asked, call themselves
# <base>+unknown, in the version and the changelog's entry alike).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

repo=$work/repo
mkdir -p "$repo/tools" "$repo/packaging/linux"
cp "$source_dir/tools/version" "$source_dir/tools/help-lib.sh" "$repo/tools/"
cp "$source_dir/packaging/linux/changelog" "$repo/packaging/linux/"
set_version() { printf 'project(sdl_gl_demos VERSION %s LANGUAGES CXX)\n' "$1" >"$repo/CMakeLists.txt"; }
git_() { git -C "$repo" -c user.name=test -c user.email=test@invalid "$@"; }
commit() { echo "$1" >>"$repo/notes"; git_ add -A; git_ commit -q -m "$1"; }
version() { "$repo/tools/version" "$@"; }
# Windows' four numbers for a version, as tools/windows writes them.
four() { sed -E 's/^([0-9]+\.[0-9]+\.[0-9]+)(\.([0-9]+))?.*/\1.\3/; s/\.$/.0/' <<<"$1"; }
# before A B: A sorts before B for dpkg and for Windows.
before() {
    dpkg --compare-versions "$1" lt "$2" || fail "dpkg sorts $1 after $2"
    [ "$(printf '%s\n' "$(four "$2")" "$(four "$1")" | sort -V | head -n 1)" = "$(four "$1")" ] &&
        [ "$(four "$1")" != "$(four "$2")" ] || fail "Windows sorts $(four "$1") after $(four "$2")"
}

git_ init -q
set_version 0.1.0
commit "release 0.1.0"
[ "$(version)" = 0.1.0 ] || fail "the release commit's version is $(version), not 0.1.0"
[ -z "$(version --changelog)" ] || fail "a release got a changelog entry of its own"
commit "a change"
first=$(version)
[[ "$first" =~ ^0\.1\.0\.1\+g[0-9a-f]{12}$ ]] || fail "the commit after 0.1.0 is $first, not 0.1.0.1+g<commit>"
version --changelog | head -n 1 | grep -qxF "gldemos ($first) unstable; urgency=medium" ||
    fail "the changelog entry does not name $first: $(version --changelog | head -n 1)"
commit "another change"
second=$(version)
before 0.1.0 "$first"
before "$first" "$second"
before "$second" 0.1.1
before "$second" 0.2.0

set_version 0.1.1
commit "release 0.1.1"
[ "$(version)" = 0.1.1 ] || fail "the commit that sets 0.1.1 is $(version), not 0.1.1"
before "$second" 0.1.1

# A tag names the release, wherever the version was set.
set_version 0.2.0
commit "0.2.0 set early"
commit "release 0.2.0"
git_ tag v0.2.0
commit "after 0.2.0"
[ "$(version)" = "0.2.0.1+g$(git_ rev-parse --short=12 HEAD)" ] ||
    fail "the commit after the tag v0.2.0 is $(version)"
git_ checkout -q v0.2.0
[ "$(version)" = 0.2.0 ] || fail "the tagged commit's version is $(version), not 0.2.0"
git_ checkout -q -

# Neither a shallow clone nor a tree without git guesses.
cannot_tell() {
    local folder=$1 reason=$2 status=0 said
    said=$("$folder/tools/version" 2>&1) || status=$?
    [ "$status" -eq 1 ] || fail "tools/version in $3 ended with $status, not 1 (it said: $said)"
    grep -q "cannot tell.*$reason" <<<"$said" || fail "tools/version in $3 said \"$said\", not why"
    said=$("$folder/tools/version" --or-unknown 2>/dev/null) ||
        fail "tools/version --or-unknown in $3 failed"
    [ "$said" = 0.2.0+unknown ] || fail "tools/version --or-unknown in $3 said $said, not 0.2.0+unknown"
    # The package's changelog begins with an entry of the same version.
    said=$("$folder/tools/version" --changelog 2>/dev/null | head -n 1) ||
        fail "tools/version --changelog in $3 failed"
    [ "$said" = "gldemos (0.2.0+unknown) unstable; urgency=medium" ] ||
        fail "tools/version --changelog in $3 begins \"$said\", not an entry for 0.2.0+unknown"
}
git clone -q --depth 1 "file://$repo" "$work/shallow"
cannot_tell "$work/shallow" "shallow clone" "a shallow clone"
cp -r "$repo" "$work/no-git"
rm -rf "$work/no-git/.git"
cannot_tell "$work/no-git" "not a git checkout" "a tree without git"
echo "tools/version: releases plain, later commits in order for dpkg and Windows, no guesses"
