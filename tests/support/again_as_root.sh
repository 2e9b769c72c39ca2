# Sourced by the tests that need root. again_as_root WHY "$@": as root,
# returns; as a user whose sudo needs no password, runs the test again as
# root, with root's home (its caches are root's, not the user's), the
# system's folders on PATH and the run's TMPDIR (by name: sudo drops it);
# otherwise ends the test as skipped, saying WHY ("installing a package
# needs root").
again_as_root() {
    local why=$1
    shift
    [ "$(id -u)" -ne 0 ] || return 0
    sudo -n true 2>/dev/null || { echo "Skipped: $why, or sudo without a password"; exit 77; }
    exec sudo -n --preserve-env --set-home env "PATH=/usr/local/sbin:/usr/sbin:/sbin:$PATH" \
        ${TMPDIR:+"TMPDIR=$TMPDIR"} "$0" "$@"
}
