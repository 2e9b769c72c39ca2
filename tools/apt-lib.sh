# Reads the system's own apt configuration. Sourced by tools/windows and
# tools/debian-root.

# Prints the URI of the Debian archive that the system's apt sources name
# for its own release (deb822 .sources files first, then sources.list), so
# that a mirror or proxy configured there is used.
archive_uri() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    local uri
    uri=$(cat /etc/apt/sources.list.d/*.sources /dev/null 2>/dev/null | awk -v codename="$codename" '
        function flush() {
            if (deb && uri != "" && index(" " suites " ", " " codename " ") > 0 && found == "")
                found = uri
            deb = 0; uri = ""; suites = ""
        }
        /^[ \t]*$/ { flush(); next }
        tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
        tolower($1) == "uris:" { uri = $2 }
        tolower($1) == "suites:" { suites = ""; for (i = 2; i <= NF; i++) suites = suites " " $i }
        END { flush(); print found }')
    if [ -z "$uri" ]; then
        uri=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /dev/null 2>/dev/null |
            sed -e 's/#.*//' -e 's/\[[^]]*\]//' |
            awk -v codename="$codename" '$1 == "deb" && $3 == codename { print $2; exit }')
    fi
    if [ -z "$uri" ]; then
        echo "No Debian archive for '$codename' was found in the apt sources" >&2
        return 1
    fi
    echo "${uri%/}"
}

# apt_lock_holder: "PID (NAME) holds PATH" for the first of apt's and
# dpkg's locks that another process holds (their POSIX locks, as
# /proc/locks lists them by inode), those of the root APT_LOCK_ROOT names
# where it is set; nothing where none is held.
apt_lock_holder() {
    local lock inode pid
    for lock in /var/lib/apt/lists/lock /var/cache/apt/archives/lock /var/lib/dpkg/lock-frontend \
        /var/lib/dpkg/lock; do
        inode=$(stat -c %i "${APT_LOCK_ROOT:-}$lock" 2>/dev/null) || continue
        pid=$(awk -v inode="$inode" '$2 == "POSIX" || $3 == "POSIX" {
                  for (i = 1; i <= NF; i++) if ($i ~ /^[0-9a-f]+:[0-9a-f]+:[0-9]+$/) {
                      split($i, part, ":"); if (part[3] == inode) { print $(i - 1); exit } } }' \
              /proc/locks 2>/dev/null)
        if [ -n "$pid" ] && [ "$pid" != "$$" ]; then
            echo "$pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo unknown)) holds $lock"
            return 0
        fi
    done
}

# apt_waiting LOG COMMAND...: runs an apt-get (or dpkg) COMMAND with its
# output appended to LOG. While another apt, dpkg or unattended-upgrades
# holds one of apt's locks (the package lists', the downloads', dpkg's), it
# waits, up to ten minutes, saying once which process it waits for: before
# it starts, and again whenever apt gives up on a lock. The command's own
# exit status otherwise.
apt_waiting() {
    local log=$1 status attempt holder said=
    shift
    local deadline=$((SECONDS + 600))
    while :; do
        holder=$(apt_lock_holder)
        if [ -z "$holder" ] || [ "$SECONDS" -ge "$deadline" ]; then
            attempt=$(mktemp)
            status=0
            "$@" >"$attempt" 2>&1 || status=$?
            cat "$attempt" >>"$log"
            holder=$(sed -n 's/^E: Could not get lock \([^ ]*\)\. It is held by process \(.*\)$/\2 holds \1/p' \
                "$attempt" | head -n 1)
            if [ -z "$holder" ] && grep -q '^E: Could not get lock' "$attempt"; then
                holder="another process holds one of apt's locks"
            fi
            rm -f "$attempt"
            if [ "$status" -eq 0 ] || [ -z "$holder" ] || [ "$SECONDS" -ge "$deadline" ]; then
                return "$status"
            fi
        fi
        if [ -z "$said" ]; then
            echo "Waiting for another package manager: $holder (up to ten minutes)" >&2
            said=yes
        fi
        sleep 2
    done
}
