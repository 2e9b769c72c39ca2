# Fresh Debian roots for the project's own runs: a base root per suite made
# once with debootstrap (minbase, with git, ca-certificates and sudo) from
# the archive that the system's apt sources name, kept in
# ~/.cache/gldemos/roots/<suite>-base and made anew when it is over a week
# old or its recipe has changed; each run works in a fresh copy of it. The
# packages installed in the roots are kept in
# ~/.cache/gldemos/roots/<suite>-archives, so that later runs do not
# download them again. A run inside a root (tools/debian-root) has the
# machine's roots/ folder bind-mounted at its own, so that the roots it
# makes for its tests come from the same bases, and take the same locks. Needs root. Sourced by
# tools/debian-root and tests/packages/check_deb_in_root.sh, after
# tools/apt-lib.sh.
#
#   make_base SUITE [ARCH]      the cached base root of SUITE (bookworm,
#                               trixie), for ARCH (the machine's own unless
#                               named; another, such as arm64, runs under
#                               qemu through binfmt_misc)
#   start_root SUITE ROOT [ARCH]  a fresh copy of it at ROOT, with /proc,
#                               /sys, /dev, a /tmp of its own and the
#                               package cache mounted
#   stop_root ROOT              ends what still runs in it; takes its mounts down
#   end_root ROOT STATUS        stop_root, then removes ROOT (several GB) when
#                               STATUS is 0 or CI is set; a failed run by hand
#                               keeps it, to look into
#   in_root ROOT COMMAND...     runs COMMAND in it, in a clean environment

. "$(dirname "${BASH_SOURCE[0]}")/cache-lib.sh"
gldemos_roots=$gldemos_cache/roots

# The name of a root's files in the cache: SUITE, or SUITE-ARCH for another
# architecture than the machine's.
root_name() {
    local suite=$1 arch=${2:-}
    if [ -n "$arch" ] && [ "$arch" != "$(dpkg --print-architecture)" ]; then
        echo "$suite-$arch"
    else
        echo "$suite"
    fi
}

make_base() {
    local suite=$1 arch=${2:-}
    # The machine's own architecture, named or not, is one base.
    [ "$arch" != "$(dpkg --print-architecture)" ] || arch=
    local base
    base=$gldemos_roots/$(root_name "$suite" "$arch")-base
    # What this machine's administrator has set for its network holds in
    # the root too: certificate authorities of its own (such as a proxy's on
    # the way to the registries), for apt, git and npm alike. They are
    # installed once, in the base (update-ca-certificates takes about 40 s
    # under qemu), and a change of them makes the base anew.
    local authorities=(/usr/local/share/ca-certificates/*.crt)
    [ -e "${authorities[0]}" ] || authorities=()
    local recipe
    recipe="$suite ${arch:-} $(declare -f make_base | sha256sum)"
    recipe+=" $(cat /dev/null "${authorities[@]}" | sha256sum)"
    if [ -f "$base.recipe" ] && [ "$(cat "$base.recipe")" = "$recipe" ] &&
        [ -n "$(find "$base.recipe" -mtime -7)" ]; then
        return 0
    fi
    local uri
    uri=$(archive_uri)
    local architecture=()
    [ -z "$arch" ] || architecture=(--arch="$arch")
    echo "Making a Debian $suite ${arch:-} root with debootstrap (about 100 MB to download)"
    rm -rf "$base" "$base.recipe"
    mkdir -p "$gldemos_roots"
    debootstrap "${architecture[@]}" --variant=minbase --include=git,ca-certificates,sudo \
        "$suite" "$base" "$uri" \
        >"$base.log" 2>&1 || {
        tail -n 20 "$base.log" >&2
        echo "debootstrap failed; its log is $base.log" >&2
        exit 1
    }
    # A root has no init system: packages that would start a service leave it
    # stopped, so that no process outlives the run.
    printf '#!/bin/sh\nexit 101\n' >"$base/usr/sbin/policy-rc.d"
    chmod 755 "$base/usr/sbin/policy-rc.d"
    # A root lives for one run and is thrown away: dpkg unpacks without
    # waiting for each file to reach the disk, and man-db does not index the
    # manual pages of every package installed (both slow, under qemu most).
    echo force-unsafe-io >"$base/etc/dpkg/dpkg.cfg.d/gldemos-unsafe-io"
    echo "man-db man-db/auto-update boolean false" | chroot "$base" debconf-set-selections
    if [ ${#authorities[@]} -gt 0 ]; then
        mkdir -p "$base/usr/local/share/ca-certificates"
        cp "${authorities[@]}" "$base/usr/local/share/ca-certificates/"
        env -u TMPDIR chroot "$base" update-ca-certificates >/dev/null 2>&1
    fi
    rm -rf "$base/var/cache/apt/archives"/*.deb
    echo "$recipe" >"$base.recipe"
}

stop_root() {
    local root=$1
    local pid
    for pid in /proc/[0-9]*; do
        if [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ]; then
            kill -9 "${pid#/proc/}" 2>/dev/null || true
        fi
    done
    local mount
    mounts_under "$root" | sort -r | while IFS= read -r mount; do
        umount -l "$mount" 2>/dev/null || true
    done
}

# The mount points at or below ROOT, a line each. /proc/mounts writes a
# space, a tab, a newline and a backslash in a path as \040, \011, \012 and
# \134: a root in a folder such as "My Projects" is found all the same.
mounts_under() {
    awk -v root="$1" '{
        path = $2
        gsub(/\\040/, " ", path); gsub(/\\011/, "\t", path); gsub(/\\012/, "\n", path)
        gsub(/\\134/, "\\", path)
        if (index(path, root) == 1) print path
    }' /proc/mounts
}

# Whether anything is mounted at or below ROOT.
mounted_under() {
    [ -n "$(mounts_under "$1")" ]
}

# A root is a few gigabytes, and runs side by side each have theirs: it goes
# when its run has passed, and in CI, whose clones may stay behind, always.
end_root() {
    local root=$1 status=$2
    stop_root "$root"
    if [ "$status" -ne 0 ] && [ -z "${CI:-}" ]; then
        echo "The root is kept for a look: $root (remove it with rm -rf --one-file-system)" >&2
        return 0
    fi
    if mounted_under "$root"; then
        echo "Something is still mounted under $root; not removing it" >&2
        return 0
    fi
    rm -rf --one-file-system "$root"
}

start_root() {
    local suite=$1 root=$2 arch=${3:-}
    local name
    name=$(root_name "$suite" "$arch")
    local archives=$gldemos_roots/$name-archives
    # Runs side by side share the cache: one at a time makes or copies a base.
    mkdir -p "$gldemos_roots"
    exec {base_lock}>"$gldemos_roots/$name.lock"
    flock "$base_lock"
    make_base "$suite" "$arch"
    stop_root "$root"
    # Nothing of the host may still be mounted in there when the old root goes.
    if mounted_under "$root"; then
        echo "Something is still mounted under $root; not removing it" >&2
        exit 1
    fi
    rm -rf --one-file-system "$root"
    mkdir -p "$(dirname "$root")" "$archives/partial"
    cp -a "$gldemos_roots/$name-base" "$root"
    exec {base_lock}>&-
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --rbind /dev "$root/dev"
    mount --make-rslave "$root/dev"
    mount -t tmpfs tmpfs "$root/tmp"
    mount --bind "$archives" "$root/var/cache/apt/archives"
    env -u TMPDIR chroot "$root" chown _apt:root /var/cache/apt/archives/partial
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
}

# The lock that runs side by side take around apt in roots of SUITE (and
# ARCH), whose downloaded packages they share.
archives_lock() {
    echo "$gldemos_roots/$(root_name "$1" "${2:-}")-archives.lock"
}

in_root() {
    local root=$1
    shift
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
