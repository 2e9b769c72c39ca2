# What is the web's own (built with emcmake): Emscripten brings its own
# SDL 1.2, GL and GLU, found by emcc itself; neither pkg-config (which would
# find the host's sdl.pc) nor FindOpenGL serves. No tests are built here;
# the host's build tests the pages.
add_library(sdl_gl_headers INTERFACE)
target_include_directories(sdl_gl_headers SYSTEM INTERFACE ${EMSCRIPTEN_SYSROOT}/include/SDL)
# Emscripten's emulation of immediate mode needs every vertex to carry its
# colour; the frame's web header gives it that, in every source, so that the
# scenes stay as they are on the desktop. (The path is quoted within SHELL:,
# which splits at spaces.)
target_compile_options(sdl_gl_headers INTERFACE
                       "SHELL:-include \"${PROJECT_SOURCE_DIR}/glframe/web_immediate_mode.h\"")

# Emscripten's SDL 1.2 and its emulation of OpenGL's immediate mode on
# WebGL; ASYNCIFY lets the frame loop yield to the browser once a pass (the
# frame's present_to_browser, reached by direct calls only), and
# EXIT_RUNTIME lets the page learn the exit status.
add_library(sdl_gl_libraries INTERFACE)
target_link_options(sdl_gl_libraries INTERFACE -sLEGACY_GL_EMULATION=1 -sASYNCIFY=1
                    -sASYNCIFY_IMPORTS=present_to_browser -sEXIT_RUNTIME=1 -sENVIRONMENT=web)
# For a small script and a quick start, with the same behaviour: no WebGL
# extension enabled that the programs never use, no file system, the small
# allocator, no indirect call followed by ASYNCIFY, and code optimized for
# size. The emulation's scratch buffers hold 256 KB of vertex data per
# glBegin/glEnd batch (about 13,000 coloured vertices; the default 2 MB
# costs milliseconds to set up at start). The WebAssembly, a few KB, is
# carried inside the script and compiled as it runs, so that the program's
# first frame is drawn while the page's script tag runs, without waiting
# for a second file. bench/web sets GLDEMOS_WEB_TUNING (-D) to measure
# builds with fewer of these.
if(NOT DEFINED GLDEMOS_WEB_TUNING)
    set(GLDEMOS_WEB_TUNING
        -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0 -sFILESYSTEM=0 -sMALLOC=emmalloc
        -sASYNCIFY_IGNORE_INDIRECT=1 -Oz -sGL_MAX_TEMP_BUFFER_SIZE=262144 -sSINGLE_FILE=1
        -sWASM_ASYNC_COMPILATION=0)
endif()
target_link_options(sdl_gl_libraries INTERFACE ${GLDEMOS_WEB_TUNING})
add_compile_options(-Oz)
# The Closure Compiler, where one is named (tools/web installs the one that
# the tree's package.json pins), minifies the scripts; emcc finds it through
# EM_CLOSURE_COMPILER at the link.
set(GLDEMOS_CLOSURE_COMPILER "" CACHE FILEPATH
    "Closure Compiler that minifies the programs' scripts; empty: none")
if(GLDEMOS_CLOSURE_COMPILER)
    target_link_options(sdl_gl_libraries INTERFACE --closure 1)
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env
        EM_CLOSURE_COMPILER=${GLDEMOS_CLOSURE_COMPILER})
    list(PREPEND GLDEMOS_WEB_TUNING "--closure 1")
endif()
# What this build's scripts were made with, for bench/web to report.
file(WRITE ${PROJECT_BINARY_DIR}/web_tuning.txt "${GLDEMOS_WEB_TUNING}\n")

# add_demo_program's platform part: the frame inspector's list of calls,
# and the program that runs a scene the reader compiled in the page.
include(${CMAKE_CURRENT_LIST_DIR}/web_calls.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/web_host.cmake)
function(add_platform_program name dir)
    gldemos_web_calls(${name})
    gldemos_web_host(${name} ${dir})
endfunction()

set(GLDEMOS_TESTS OFF)
