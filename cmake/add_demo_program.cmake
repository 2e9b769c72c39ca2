# Declares one demo program, and with it everything the tools, the tests and
# the packages need to know of it: it links the frame, lands in bin/ and is
# installed, with what its platform adds (cmake/platform-*.cmake): on Linux
# its desktop entry and icon, on Windows its icon as a resource. On Windows
# it is a windowed program that opens no console.
#
#   add_demo_program(<name> SUMMARY "<one sentence>" SOURCES <main.cpp> ...
#                    [STILL_FRAME <n>] [ANIMATED] [KEYWORDS <word>...])
#
# SUMMARY says what the program shows (the web pages, the Windows readme
# and the desktop entry use it); STILL_FRAME is the frame that its picture
# and icon are taken from (default 0); ANIMATED says it moves, so that a
# full turn of it is also shown as an animation; KEYWORDS are the desktop
# entry's search words beyond OpenGL, SDL and demo. The caption is the
# literal that main.cpp hands to run_app; it is read from there, its one
# home.
#
# The program's directory, that of its first source, holds its code and
# <name>.png, its 32x32 icon. From them and the declaration the build writes
# the rest: the desktop entry (packaging/linux/program.desktop.in), the
# Windows icon <name>.ico and the resource script that carries it
# (packaging/windows/program.rc.in), in the build tree's icons/.
#
# Every declared program joins the list in the global property
# GLDEMOS_PROGRAMS, which the test and install steps loop over; at the end of
# the configuration the list is written for the other consumers:
#   programs.json  a JSON array of objects: name, caption, directory,
#                  summary, still_frame, animated (the shell reads it through
#                  tools/programs, fields by name)
#   programs.nsh   an NSIS include: !insertmacro PROGRAM name "caption"
#                  "shortcut" for each, the shortcut being the caption made
#                  fit for a file name
#   program_list.inc  C++ initialisers {"name", "caption", "directory"}
# The configuration writes nothing into the source tree: the README's table
# of programs is written from programs.json by tools/readme_table.py,
# through which tools/new-program and tools/remove-program add and remove
# their rows, and a test says when it is stale.
function(add_demo_program name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "ANIMATED" "SUMMARY;STILL_FRAME" "SOURCES;KEYWORDS")
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "add_demo_program(${name}): unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT ARG_SOURCES)
        message(FATAL_ERROR "add_demo_program(${name}): SOURCES is required")
    endif()
    if(NOT ARG_SUMMARY)
        message(FATAL_ERROR "add_demo_program(${name}): SUMMARY is required")
    endif()
    if(NOT DEFINED ARG_STILL_FRAME)
        set(ARG_STILL_FRAME 0)
    endif()
    list(GET ARG_SOURCES 0 first_source)
    get_filename_component(dir ${first_source} DIRECTORY)
    foreach(file main.cpp ${name}.png)
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${file})
            message(FATAL_ERROR "add_demo_program(${name}): ${dir}/${file} is missing")
        endif()
    endforeach()
    _gldemos_read_caption(${name} ${dir} caption)

    add_executable(${name} WIN32 ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE glframe)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

    set_property(GLOBAL APPEND PROPERTY GLDEMOS_PROGRAMS ${name})
    set_property(GLOBAL PROPERTY GLDEMOS_PROGRAM_${name}_CAPTION "${caption}")
    set_property(GLOBAL PROPERTY GLDEMOS_PROGRAM_${name}_DIR "${dir}")
    set_property(GLOBAL PROPERTY GLDEMOS_PROGRAM_${name}_SUMMARY "${ARG_SUMMARY}")
    set_property(GLOBAL PROPERTY GLDEMOS_PROGRAM_${name}_STILL_FRAME "${ARG_STILL_FRAME}")
    set_property(GLOBAL PROPERTY GLDEMOS_PROGRAM_${name}_KEYWORDS "${ARG_KEYWORDS}")
    if(ARG_ANIMATED)
        set_property(GLOBAL PROPERTY GLDEMOS_PROGRAM_${name}_ANIMATED 1)
    else()
        set_property(GLOBAL PROPERTY GLDEMOS_PROGRAM_${name}_ANIMATED 0)
    endif()
    # What the platform adds (cmake/platform-*.cmake), which may read the
    # properties above: the desktop entry, icon and manual page on Linux,
    # the icon resource on Windows.
    add_platform_program(${name} ${dir})
endfunction()

# The caption of program `name`: the string literal that its main.cpp hands
# to run_app.
function(_gldemos_read_caption name dir out)
    file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/main.cpp main)
    if(NOT main MATCHES "run_app\\(\"([^\"\\\\]+)\"")
        message(FATAL_ERROR "add_demo_program(${name}): ${dir}/main.cpp must hand its caption "
                            "to run_app as one string literal, run_app(\"Caption\", draw_frame)")
    endif()
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# gldemos_program_icon(<name> <dir> <out>): the build's rule that writes the
# program's Windows icon, icons/<name>.ico, from its <name>.png (the same
# picture, one 8-bit image); its path in <out>.
function(gldemos_program_icon name dir out)
    # ImageMagick 7's command, or 6's.
    find_program(GLDEMOS_IMAGEMAGICK NAMES magick convert REQUIRED)
    set(ico ${CMAKE_BINARY_DIR}/icons/${name}.ico)
    set(png ${PROJECT_SOURCE_DIR}/${dir}/${name}.png)
    # ImageMagick writes a picture of few colours with fewer bits a pixel: the
    # icon takes a palette of 256, the picture's own colours first and others
    # made up after them, so that it is one 8-bit image whatever it shows.
    set(palette ${CMAKE_BINARY_DIR}/icons/${name}-palette.png)
    add_custom_command(OUTPUT ${ico}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons
                       COMMAND ${GLDEMOS_IMAGEMAGICK} ${png} -unique-colors
                               ( -size 256x1 "gradient:#010203-#fafbfc" ) +append
                               -crop 256x1+0+0 +repage ${palette}
                       COMMAND ${GLDEMOS_IMAGEMAGICK} ${png} +dither -remap ${palette} -type Palette
                               ICO:${ico}
                       DEPENDS ${png} VERBATIM)
    add_custom_target(${name}_icon ALL DEPENDS ${ico})
    set(${out} ${ico} PARENT_SCOPE)
endfunction()

# Writes the list of declared programs for the tools, the tests and the
# packages (see the top of this file).
function(_gldemos_write_program_list)
    get_property(programs GLOBAL PROPERTY GLDEMOS_PROGRAMS)
    set(json "")
    set(nsh "; The demo programs, written by the build from their declarations.\n")
    set(cpp "// The demo programs, written by the build from their declarations.\n")
    foreach(name IN LISTS programs)
        foreach(field CAPTION DIR SUMMARY STILL_FRAME ANIMATED)
            get_property(${field} GLOBAL PROPERTY GLDEMOS_PROGRAM_${name}_${field})
        endforeach()
        foreach(field CAPTION SUMMARY)
            string(REPLACE "\\" "\\\\" ${field}_quoted "${${field}}")
            string(REPLACE "\"" "\\\"" ${field}_quoted "${${field}_quoted}")
        endforeach()
        if(json)
            string(APPEND json ",\n")
        endif()
        if(ANIMATED)
            set(animated true)
        else()
            set(animated false)
        endif()
        string(APPEND json "  {\"name\": \"${name}\", \"caption\": \"${CAPTION_quoted}\", "
                           "\"directory\": \"${DIR}\", \"summary\": \"${SUMMARY_quoted}\", "
                           "\"still_frame\": ${STILL_FRAME}, \"animated\": ${animated}}")
        # A file name on Windows cannot hold / \ : * ? " < > |.
        string(REGEX REPLACE "[/\\\\:*?\"<>|]" "-" shortcut "${CAPTION}")
        string(APPEND nsh "!insertmacro PROGRAM ${name} \"${CAPTION}\" \"${shortcut}\"\n")
        string(APPEND cpp "{\"${name}\", \"${CAPTION_quoted}\", \"${DIR}\"},\n")
    endforeach()
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/programs.json CONTENT "[\n${json}\n]\n" @ONLY)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/programs.nsh CONTENT "${nsh}" @ONLY)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/program_list.inc CONTENT "${cpp}" @ONLY)
endfunction()

# (A script run with cmake -P, such as the argument test, has no build to
# write the list into.)
if(NOT CMAKE_SCRIPT_MODE_FILE)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _gldemos_write_program_list)
endif()
