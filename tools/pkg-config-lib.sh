# Writing pkg-config's .pc files. Sourced by tools/install-deps and
# tools/windows.

# pc_value TEXT: TEXT as a value of a pkg-config .pc file, which pkg-config
# reads as a shell would: a space splits, a quote opens, and a value it
# cannot read is left out without a word. (A checkout's path may hold any
# of them: "l'atelier gl".)
pc_value() {
    perl -e '($value = shift) =~ s/([ \x27"\\])/\\$1/g; print $value' "$1"
}
