# Adds one demo program: links the frame, lands in bin/, and installs with
# its desktop entry and icon. On Windows it is a windowed program that opens
# no console and carries its icon as a resource.
#
# The program's directory, that of its first source, holds beside the code
# <name>.ico (with <name>.rc, the resource script that carries it), <name>.png
# (the same icon for the desktop) and <name>.desktop.
function(add_demo_program name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES")
    if(ARG_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "add_demo_program(${name}): unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    if(NOT ARG_SOURCES)
        message(FATAL_ERROR "add_demo_program(${name}): SOURCES is required")
    endif()
    list(GET ARG_SOURCES 0 first_source)
    get_filename_component(dir ${first_source} DIRECTORY)
    foreach(file ${name}.rc ${name}.ico ${name}.png ${name}.desktop)
        if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${file})
            message(FATAL_ERROR "add_demo_program(${name}): ${dir}/${file} is missing")
        endif()
    endforeach()

    add_executable(${name} WIN32 ${ARG_SOURCES})
    if(WIN32)
        target_sources(${name} PRIVATE ${dir}/${name}.rc)
    endif()
    target_link_libraries(${name} PRIVATE glframe)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${dir}/${name}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${dir}/${name}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
endfunction()
