# Lets the kernel start arm64 programs directly under qemu (binfmt_misc), as
# the tests of the arm64 build do: they start the programs by their paths.
# Each run registers an entry of its own, gldemos-aarch64-<its process id>,
# made from the system's qemu-aarch64 entry in binfmt.d, and removes only
# that one when the calling script exits, with any such entry a run that
# was killed left behind. So runs side by side (another checkout's, or one
# in a Debian root, on the same kernel) never take the registration from
# under each other, and the system's own entries stay as they are.
# binfmt_misc is mounted where it is not, and unmounted again by the last
# run that leaves. Sourced by tools/test and bench/arm64.

QEMU_BINFMT=/proc/sys/fs/binfmt_misc
QEMU_BINFMT_ENTRY=
QEMU_BINFMT_MOUNTED=no

# Runs one command as root (through sudo where needed).
qemu_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

register_qemu_binfmt() {
    local system_entry=/usr/lib/binfmt.d/qemu-aarch64.conf
    [ -f "$system_entry" ] || { echo "$system_entry is missing (Debian: qemu-user-static)" >&2; return 1; }
    if [ ! -e "$QEMU_BINFMT/register" ]; then
        qemu_as_root mount -t binfmt_misc binfmt_misc "$QEMU_BINFMT" || {
            echo "binfmt_misc could not be mounted: arm64 programs cannot be started" >&2
            return 1
        }
        QEMU_BINFMT_MOUNTED=yes
    fi
    QEMU_BINFMT_ENTRY=gldemos-aarch64-$$
    # The system's line, ":name:type:offset:magic:mask:interpreter:flags",
    # under this run's name.
    local line
    line=$(sed -n "s/^:qemu-aarch64:/:$QEMU_BINFMT_ENTRY:/p" "$system_entry")
    qemu_as_root sh -c "printf '%s\n' '$line' >'$QEMU_BINFMT/register'"
}

unregister_qemu_binfmt() {
    [ -n "$QEMU_BINFMT_ENTRY" ] || return 0
    local entry pid others=no
    for entry in "$QEMU_BINFMT"/gldemos-aarch64-*; do
        [ -e "$entry" ] || continue
        pid=${entry##*-}
        if [ "$pid" = "$$" ] || [ ! -d "/proc/$pid" ]; then
            qemu_as_root sh -c "echo -1 >'$entry'" || true
        else
            others=yes
        fi
    done
    QEMU_BINFMT_ENTRY=
    if [ "$QEMU_BINFMT_MOUNTED" = yes ] && [ "$others" = no ]; then
        qemu_as_root umount "$QEMU_BINFMT" || true
    fi
    QEMU_BINFMT_MOUNTED=no
}
