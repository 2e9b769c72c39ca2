# What is Windows' own (cross-built with cmake/mingw-w64.cmake): the
# libraries of the cross prefix, each program's icon as its resource, and
# the tests of the binaries, which run under wine (tests/windows); the
# programs in real windows are tested from the host's build.
include(${CMAKE_CURRENT_LIST_DIR}/find_sdl_gl.cmake)

# add_demo_program's platform part: the resource script that carries the
# icon.
function(add_platform_program name dir)
    target_sources(${name} PRIVATE ${dir}/${name}.rc)
endfunction()

set(GLDEMOS_TEST_DIR tests/windows)
