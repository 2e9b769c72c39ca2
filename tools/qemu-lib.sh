# Lets the kernel start arm64 programs directly under qemu (binfmt_misc), as
# the tests of the arm64 build do: they start the programs by their paths.
# Registers qemu-aarch64 from the system's own binfmt.d entry where the
# system has not, and undoes only that when the calling script exits.
# Sourced by tools/test.

QEMU_BINFMT=/proc/sys/fs/binfmt_misc
QEMU_BINFMT_UNDO=()

# Runs one command as root (through sudo where needed).
qemu_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

register_qemu_binfmt() {
    local entry=/usr/lib/binfmt.d/qemu-aarch64.conf
    if [ ! -e "$QEMU_BINFMT/register" ]; then
        qemu_as_root mount -t binfmt_misc binfmt_misc "$QEMU_BINFMT" || {
            echo "binfmt_misc could not be mounted: arm64 programs cannot be started" >&2
            return 1
        }
        QEMU_BINFMT_UNDO=("umount $QEMU_BINFMT" "${QEMU_BINFMT_UNDO[@]}")
    fi
    if [ -e "$QEMU_BINFMT/qemu-aarch64" ]; then
        return 0
    fi
    [ -f "$entry" ] || { echo "$entry is missing (Debian: qemu-user-static)" >&2; return 1; }
    qemu_as_root sh -c "cat '$entry' >'$QEMU_BINFMT/register'"
    QEMU_BINFMT_UNDO=("echo -1 >$QEMU_BINFMT/qemu-aarch64" "${QEMU_BINFMT_UNDO[@]}")
}

unregister_qemu_binfmt() {
    local step
    for step in "${QEMU_BINFMT_UNDO[@]}"; do
        qemu_as_root sh -c "$step" || true
    done
    QEMU_BINFMT_UNDO=()
}
