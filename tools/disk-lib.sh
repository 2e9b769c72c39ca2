# A tool that failed because a disk is full says so in its last line, with
# the folder, rather than leaving the learner to find "No space left on
# device" somewhere above. Sourced by tools/test, tools/test-program,
# tools/run and tools/make-pictures.
#
#   say_if_disk_full NAME FOLDER...   for each FOLDER on a file system with
#                                     less than 64 MB left, one line:
#                                     "NAME: the disk is full: FOLDER has 3 MB left"
say_if_disk_full() {
    local name=$1 folder left said=
    shift
    for folder in "$@"; do
        [ -d "$folder" ] || continue
        left=$(df -P -k -- "$folder" 2>/dev/null | awk 'NR == 2 { print int($4 / 1024) }')
        if [ -n "$left" ] && [ "$left" -lt 64 ]; then
            # One line for each file system, however many of its folders.
            case "$said" in *"|$(stat -c %d -- "$folder")|"*) continue ;; esac
            said+="|$(stat -c %d -- "$folder")|"
            echo "$name: the disk is full: $(cd "$folder" && pwd) has $left MB left; free some space and run it again" >&2
        fi
    done
}
