#!/usr/bin/env bash
# Copies the source tree as it stands, committed or not, without anything
# built (git's tracked files and the untracked ones it does not ignore), into
# a folder, for the tests that work on a copy of the tree of their own.
#
#   copy_tree.sh SOURCE_DIR DEST_DIR
set -euo pipefail
dest=$(cd "$2" && pwd)
cd "$1"
git ls-files -z --cached --others --exclude-standard | xargs -0 cp --parents -t "$dest"
