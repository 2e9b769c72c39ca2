# The folder this machine keeps for every checkout of the tree, for what does
# not change from one checkout to the next: the base roots and the packages
# installed in them, SDL's source and its Windows builds, npm's downloads,
# ccache's cache. Sourced by tools/test, tools/windows, tools/root-lib.sh and
# cmake/compile-cached (which runs under sh: nothing here but POSIX).
gldemos_cache=${XDG_CACHE_HOME:-$HOME/.cache}/gldemos
