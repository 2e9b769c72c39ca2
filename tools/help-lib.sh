# --help (or -h) as a tool's first argument prints what the comment at the
# top of the tool says, on standard output, and ends it with status 0,
# before it changes anything; and the tool runs in a UTF-8 locale (below).
# Sourced, with the tool's arguments, by every shell tool right after it
# starts:
#
#   . "$(dirname "$0")/help-lib.sh" "$@"
case "${1:-}" in
    -h | --help)
        awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "${BASH_SOURCE[1]}"
        exit 0
        ;;
esac

# In the POSIX locale (a login without one: su -, ssh, a service), the
# tools run in C.UTF-8: makensis ("main argv conversion failed") and CPack's
# tar cannot take a path that holds an "é", which a checkout's may. A UTF-8
# locale of the user's own is kept.
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
    *.UTF-8 | *.utf8 | *.UTF8 | *.utf-8) ;;
    *) export LC_ALL=C.UTF-8 ;;
esac
