# Declares the answer to one exercise of the walk-through in docs/learn/. It
# is built like a program (it links the frame and lands in bin/answers/), but
# it is no part of a release: it is not installed and not in the list of
# programs, so no package, installer, menu or index of programs has it.
#
#   add_exercise_answer(<name> FRAME <n> SOURCES <main.cpp> ...)
#
# FRAME is the frame its picture, docs/learn/<name>.png, is taken from by
# tools/make-pictures. The tests check every answer against the frame's rules
# for scenes, and tests/learn/<name>_picture_test.cpp, which every answer
# must have, probes its picture where the projection puts it.
#
# Every declared answer joins the global property GLDEMOS_ANSWERS, and at the
# end of the configuration answers.json lists them: name, directory, frame,
# and its sources by their paths in the tree (the shell reads it through
# tools/programs; the web site's editor opens the answer's scene from it).
function(add_exercise_answer name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "FRAME" "SOURCES")
    if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_SOURCES OR NOT DEFINED ARG_FRAME)
        message(FATAL_ERROR "add_exercise_answer(${name}): expected FRAME <n> SOURCES ..., "
                            "not: ${ARG_UNPARSED_ARGUMENTS}")
    endif()
    list(GET ARG_SOURCES 0 first_source)
    get_filename_component(dir ${first_source} DIRECTORY)
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/tests/learn/${name}_picture_test.cpp)
        message(FATAL_ERROR "add_exercise_answer(${name}): tests/learn/${name}_picture_test.cpp "
                            "is missing; every answer's picture is probed")
    endif()
    set(sources "")
    set(sources_comma "")
    foreach(source IN LISTS ARG_SOURCES)
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
        string(APPEND sources "${sources_comma}\"${source}\"")
        set(sources_comma ", ")
    endforeach()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE glframe)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/answers)
    set_property(GLOBAL APPEND PROPERTY GLDEMOS_ANSWERS ${name})
    set(entry "  {\"name\": \"${name}\", \"directory\": \"${dir}\", \"frame\": ${ARG_FRAME}, ")
    string(APPEND entry "\"sources\": [${sources}]}")
    set_property(GLOBAL APPEND PROPERTY GLDEMOS_ANSWER_ENTRIES "${entry}")
endfunction()

function(_gldemos_write_answer_list)
    get_property(entries GLOBAL PROPERTY GLDEMOS_ANSWER_ENTRIES)
    string(REPLACE ";" ",\n" entries "${entries}")
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/answers.json CONTENT "[\n${entries}\n]\n" @ONLY)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _gldemos_write_answer_list)
