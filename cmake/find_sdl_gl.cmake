# The desktop's SDL 1.2, GL and GLU: SDL through pkg-config, so that either
# SDL 1.2 implementation serves (and, cross-building, the cross prefix's);
# GL and GLU through FindOpenGL. Defines sdl_gl_headers (the headers without
# the libraries, for code that the tests link to stand-ins) and
# sdl_gl_libraries. Included by the Linux and Windows platform files.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
if(NOT TARGET OpenGL::GLU)
    message(FATAL_ERROR "GLU was not found (Debian: libglu1-mesa-dev)")
endif()

add_library(sdl_gl_headers INTERFACE)
target_include_directories(sdl_gl_headers SYSTEM INTERFACE ${SDL_INCLUDE_DIRS} ${OPENGL_INCLUDE_DIR})
target_compile_options(sdl_gl_headers INTERFACE ${SDL_CFLAGS_OTHER})
add_library(sdl_gl_libraries INTERFACE)
target_link_libraries(sdl_gl_libraries INTERFACE PkgConfig::SDL OpenGL::GL OpenGL::GLU)
