#!/usr/bin/env bash
# Packs the build's Debian package once for the package's tests, which share
# it: BUILD_DIR/deb-package/gldemos_<version>_<arch>.deb, made anew.
# Usage: make_deb.sh BUILD_DIR
set -euo pipefail
out=$1/deb-package
rm -rf "$out"
mkdir -p "$out"
(cd "$out" && cpack -G DEB --config "$1/CPackConfig.cmake" -B "$out" >/dev/null)
ls "$out"/gldemos_*.deb
