# --help (or -h) as a tool's first argument prints what the comment at the
# top of the tool says, on standard output, and ends it with status 0,
# before it changes anything. Sourced, with the tool's arguments, by every
# shell tool right after it starts:
#
#   . "$(dirname "$0")/help-lib.sh" "$@"
case "${1:-}" in
    -h | --help)
        awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "${BASH_SOURCE[1]}"
        exit 0
        ;;
esac
