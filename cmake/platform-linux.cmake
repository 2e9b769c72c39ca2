# What is Linux's own (and any other desktop's with pkg-config but Windows):
# the libraries, each program installed with its desktop entry, icon and
# manual page, a Debian package, and the tests, which run here.
include(${CMAKE_CURRENT_LIST_DIR}/find_sdl_gl.cmake)
include(GNUInstallDirs)

# Compresses `source` into `output` as Debian's documentation wants it:
# gzip -9, with no name or time inside, so that the bytes follow the text.
function(_gldemos_gzip source output)
    add_custom_command(OUTPUT ${output} COMMAND gzip -9n -c ${source} > ${output}
                       DEPENDS ${source} VERBATIM)
endfunction()

# add_demo_program's platform part: the desktop entry (written from one
# entry for all programs with the program's name, caption, summary and
# keywords), the icon, and the manual page in section 6, made from one page
# for all programs with the program's name, caption and summary. The
# Windows icon is written too, for the icons' test.
function(add_platform_program name dir)
    get_property(DESKTOP_NAME GLOBAL PROPERTY GLDEMOS_PROGRAM_${name}_CAPTION)
    get_property(DESKTOP_SUMMARY GLOBAL PROPERTY GLDEMOS_PROGRAM_${name}_SUMMARY)
    get_property(keywords GLOBAL PROPERTY GLDEMOS_PROGRAM_${name}_KEYWORDS)
    set(DESKTOP_PROGRAM ${name})
    set(DESKTOP_KEYWORDS "")
    foreach(word IN LISTS keywords)
        string(APPEND DESKTOP_KEYWORDS "${word};")
    endforeach()
    set(entry ${CMAKE_BINARY_DIR}/applications/${name}.desktop)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/program.desktop.in ${entry} @ONLY)
    install(FILES ${entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${dir}/${name}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
    gldemos_program_icon(${name} ${dir} ico)

    get_property(MAN_CAPTION GLOBAL PROPERTY GLDEMOS_PROGRAM_${name}_CAPTION)
    get_property(MAN_SUMMARY GLOBAL PROPERTY GLDEMOS_PROGRAM_${name}_SUMMARY)
    set(MAN_NAME ${name})
    string(TOUPPER ${name} MAN_TITLE)
    # The commit's date where SOURCE_DATE_EPOCH gives it, else today's.
    string(TIMESTAMP MAN_DATE "%Y-%m-%d" UTC)
    set(page ${CMAKE_BINARY_DIR}/man/${name}.6)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/linux/program.6.in ${page} @ONLY)
    _gldemos_gzip(${page} ${page}.gz)
    add_custom_target(${name}_manual ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endfunction()

# The tests: logic, real windows, installing and packaging.
set(GLDEMOS_TEST_DIR tests)
# The frame hook, through which the tests and tools/run reach a chosen frame
# of a real program.
set(GLDEMOS_FRAME_HOOK_DIR tests/support/hooks)

# The package's documentation: the licence in Debian's machine-readable
# copyright format and the changelog, which begins with this build's own
# entry where it is not a release's.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/gldemos)
file(READ ${PROJECT_SOURCE_DIR}/packaging/linux/changelog released)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/packaging/linux/changelog)
# (In a folder of its own: a file named like the target would stand for it.)
set(changelog ${CMAKE_BINARY_DIR}/package-doc/changelog)
file(CONFIGURE OUTPUT ${changelog} CONTENT "${GLDEMOS_CHANGELOG_ENTRY}${released}" @ONLY)
_gldemos_gzip(${changelog} ${changelog}.gz)
add_custom_target(changelog ALL DEPENDS ${changelog}.gz)
install(FILES packaging/linux/copyright ${changelog}.gz DESTINATION ${doc_dir})

# A Debian package of the programs with their desktop entries, icons and
# manual pages: cpack -G DEB in the build directory (tools/package builds
# the release's with Debian's hardening flags). The dependencies are those
# dpkg-shlibdeps finds in the binaries (either SDL 1.2 implementation
# provides libsdl1.2debian), and libgl1: SDL opens libGL.so.1 for GLX only
# while it runs, which dpkg-shlibdeps cannot see, and without it no program
# opens a window on a system that lacks GL.
set(CPACK_PACKAGE_NAME gldemos)
set(CPACK_PACKAGE_VERSION ${GLDEMOS_VERSION})
set(CPACK_PACKAGE_VENDOR "gldemos developers")
set(CPACK_PACKAGE_CONTACT "gldemos developers <maintainers@users.noreply.c-seed-cab3e682.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small interactive SDL 1.2 and OpenGL demo programs")
set(CPACK_PACKAGE_DESCRIPTION
    "Small interactive OpenGL programs on one shared application frame: SDL 1.2
for the window and the events, OpenGL 1.1 fixed function in immediate mode,
GLU for the projection. Each opens a 640x480 window and redraws its scene as
fast as it can until a key is pressed; each has a manual page that says what
it shows.
.
They are meant for learning and teaching OpenGL and SDL, and as a clean
skeleton to start one's own programs from.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libgl1)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
