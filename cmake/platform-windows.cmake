# What is Windows' own (cross-built with cmake/mingw-w64.cmake): the
# libraries of the cross prefix, each program's icon as its resource, and
# the tests of the binaries, which run under wine (tests/platforms/windows); the
# programs in real windows are tested from the host's build.
include(${CMAKE_CURRENT_LIST_DIR}/find_sdl_gl.cmake)

# The resource scripts include nothing, so windres gets no include folders
# or flags: it hands them to its preprocessor through the shell without
# quoting them, and a checkout in a folder such as "l'atelier gl" would
# fail there.
set(CMAKE_RC_COMPILE_OBJECT "<CMAKE_RC_COMPILER> -O coff <SOURCE> <OBJECT>")

# add_demo_program's platform part: the icon, written from the program's
# PNG, and the resource script that carries it (one script for all
# programs, packaging/windows/program.rc.in).
function(add_platform_program name dir)
    gldemos_program_icon(${name} ${dir} RC_ICON)
    set(RC_PROGRAM ${name})
    set(script ${CMAKE_BINARY_DIR}/icons/${name}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${script} @ONLY)
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS ${RC_ICON})
    target_sources(${name} PRIVATE ${script})
endfunction()

set(GLDEMOS_TEST_DIR tests/platforms/windows)
