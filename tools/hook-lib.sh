# How a preload library, such as the frame hook, is handed to a program.
# ld.so splits LD_PRELOAD at every space and colon and has no way to escape
# them, so a checkout in "My Projects/" would run its programs without the
# hook. LD_PRELOAD therefore names the library by its file name alone, which
# ld.so looks for along LD_LIBRARY_PATH, and the library's folder goes there,
# ahead of what the caller set: that list splits at colons and semicolons
# only, and a folder with one of those is refused in a sentence. Sourced by
# tools/run, tools/make-pictures, bench/learner-loop and
# tests/platforms/wayland/check_wayland.sh.
#
#   preload_environment LIBRARY   sets preload_env: NAME=value words for
#                                 env(1) that preload LIBRARY (a full path)

preload_environment() {
    local library=$1
    local folder=${library%/*}
    case "$folder" in
        *:* | *\;*)
            echo "The folder $folder holds a ':' or ';', which LD_LIBRARY_PATH cannot take: the frame hook cannot be loaded from it (move the checkout to a folder without them)" >&2
            return 1 ;;
    esac
    preload_env=(LD_PRELOAD="${library##*/}" LD_LIBRARY_PATH="$folder${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}")
}
