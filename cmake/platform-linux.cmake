# What is Linux's own (and any other desktop's with pkg-config but Windows):
# the libraries, each program installed with its desktop entry and icon for
# the desktop's menu, a Debian package, and the tests, which run here.
include(${CMAKE_CURRENT_LIST_DIR}/find_sdl_gl.cmake)

# add_demo_program's platform part: the desktop entry and the icon.
function(add_platform_program name dir)
    install(FILES ${dir}/${name}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${dir}/${name}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
endfunction()

# The tests: logic, real windows, installing and packaging.
set(GLDEMOS_TEST_DIR tests)

# A Debian package of the programs with their desktop entries and icons:
# cpack -G DEB in the build directory. Either SDL 1.2 implementation
# provides libsdl1.2debian.
set(CPACK_PACKAGE_NAME gldemos)
set(CPACK_PACKAGE_VENDOR "gldemos")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Small interactive SDL 1.2 and OpenGL demo programs")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "gldemos developers <gldemos@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl1.2debian (>= 1.2.15), libgl1, libglu1-mesa | libglu1")
include(CPack)
