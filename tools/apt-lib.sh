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
