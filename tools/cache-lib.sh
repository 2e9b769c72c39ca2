# The folder this machine keeps for every checkout of the tree, for what does
# not change from one checkout to the next: the base roots and the packages
# installed in them, SDL's source and its Windows builds, npm's downloads.
# Sourced by tools/test, tools/windows and tools/root-lib.sh.
gldemos_cache=${XDG_CACHE_HOME:-$HOME/.cache}/gldemos
