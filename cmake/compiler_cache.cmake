# Every tree compiles through ccache where it is installed (the launcher
# cmake/compile-cached), so that a tree built again from nothing, or a new
# clone where an earlier one was, compiles only the sources that changed.
# ccache gives back what the compiler gave, its warnings included. The
# release compiles everything itself: tools/package turns ccache off
# (CCACHE_DISABLE), so that the two builds it compares byte for byte are
# both the compiler's. A launcher given on the command line or in the
# environment is kept. (C++ is the project's one language.)
if(NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_SOURCE_DIR}/cmake/compile-cached")
endif()
