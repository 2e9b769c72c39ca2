# How a program ended, in the words of tests/support/stopped_frame.h, where
# nothing inside the program could say it: a SIGKILL. The frame hook names
# the other ends (a frame that never ended, a crash, an exit called by the
# scene, an uncaught exception) itself. Sourced by tools/run,
# tools/make-pictures and tests/platforms/wayland/check_wayland.sh.
#
#   killed_words PROGRAM    prints the sentence for PROGRAM ended by SIGKILL

killed_words() {
    local words
    # (The constant's text, its quoted pieces joined.)
    words=$(awk '/KILLED_WORDS =/ { on = 1 } on { line = line $0 } on && /;$/ { exit }
                 END { n = split(line, piece, "\""); for (i = 2; i <= n; i += 2) printf "%s", piece[i] }' \
        "$(dirname "${BASH_SOURCE[0]}")/../tests/support/stopped_frame.h")
    # shellcheck disable=SC2059
    printf "${words}\n" "$1"
}
