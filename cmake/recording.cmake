# The recording stand-ins' generated half, shared by the tests (which link
# them in place of OpenGL and GLU) and the web build (whose frame inspector
# runs tools/calls' own program in the browser): one stand-in for every call
# of tests/support/recording/gl_calls.txt, and the call-site macros that note each
# call's file and line.
#
#   gldemos_stand_ins(<dir>)   writes <dir>/fake_gl.cpp and <dir>/call_sites.h
#                              (the target gldemos_call_sites makes them)
#   gldemos_program_scene(<program> <sources_out> <dirs_out>)
#                              the program's code, all but its main.cpp, and
#                              the directories of its headers
#   gldemos_recorded_scene(<target> <program> <dir>)
#                              <target>: an object library of the program's
#                              scene, each call noting its file and line
#                              (<dir>/call_sites.h), named from the tree's
#                              root, so that a call is placed at the
#                              learner's own line
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(GLDEMOS_RECORDING_DIR ${PROJECT_SOURCE_DIR}/tests/support/recording)

function(gldemos_stand_ins dir)
    set(tables ${GLDEMOS_RECORDING_DIR}/gl_calls.txt ${GLDEMOS_RECORDING_DIR}/gl_enums.txt)
    add_custom_command(
        OUTPUT ${dir}/fake_gl.cpp ${dir}/call_sites.h
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND Python3::Interpreter ${GLDEMOS_RECORDING_DIR}/make_stand_ins.py ${tables}
                ${dir}/fake_gl.cpp ${dir}/call_sites.h
        DEPENDS ${GLDEMOS_RECORDING_DIR}/make_stand_ins.py ${tables}
        COMMENT "Writing the OpenGL and GLU stand-ins from tests/support/recording/gl_calls.txt"
        VERBATIM)
    add_custom_target(gldemos_call_sites DEPENDS ${dir}/call_sites.h)
endfunction()

function(gldemos_program_scene program sources_out dirs_out)
    get_target_property(program_sources ${program} SOURCES)
    get_target_property(program_source_dir ${program} SOURCE_DIR)
    set(sources)
    set(dirs)
    foreach(source IN LISTS program_sources)
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${program_source_dir})
        if(NOT source MATCHES "/main\\.cpp$")
            list(APPEND sources ${source})
            get_filename_component(program_dir ${source} DIRECTORY)
            list(APPEND dirs ${program_dir})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    set(${sources_out} ${sources} PARENT_SCOPE)
    set(${dirs_out} ${dirs} PARENT_SCOPE)
endfunction()

function(gldemos_recorded_scene target program dir)
    gldemos_program_scene(${program} sources dirs)
    add_library(${target} OBJECT ${sources})
    add_dependencies(${target} gldemos_call_sites)
    target_include_directories(${target} PUBLIC ${dirs})
    target_compile_options(${target} PRIVATE -include ${dir}/call_sites.h
                           -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
endfunction()
