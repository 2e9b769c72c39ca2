#!/usr/bin/env bash
# Copies the source tree as it stands, committed or not, without anything
# built (git's tracked files and the untracked ones it does not ignore), into
# a folder, for the tests that work on a copy of the tree of their own. A
# tree that is not a git checkout (itself such a copy) is copied whole but
# for its build trees and release files.
#
#   copy_tree.sh SOURCE_DIR DEST_DIR
set -euo pipefail
dest=$(cd "$2" && pwd)
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$dest"
else
    tar --exclude='./build*' --exclude=./dist --exclude=./.dist-before.* --exclude=__pycache__ \
        -cf - . | tar -xf - -C "$dest"
fi
