# The recording stand-ins' generated half, shared by the tests (which link
# them in place of OpenGL and GLU) and the web build (whose frame inspector
# runs tools/calls' own program in the browser): one stand-in for every call
# of tests/recording/gl_calls.txt, and the call-site macros that note each
# call's file and line.
#
#   gldemos_stand_ins(<dir>)   writes <dir>/fake_gl.cpp and <dir>/call_sites.h
#                              (the target gldemos_call_sites makes them)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(GLDEMOS_RECORDING_DIR ${PROJECT_SOURCE_DIR}/tests/recording)

function(gldemos_stand_ins dir)
    set(tables ${GLDEMOS_RECORDING_DIR}/gl_calls.txt ${GLDEMOS_RECORDING_DIR}/gl_enums.txt)
    add_custom_command(
        OUTPUT ${dir}/fake_gl.cpp ${dir}/call_sites.h
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND Python3::Interpreter ${GLDEMOS_RECORDING_DIR}/make_stand_ins.py ${tables}
                ${dir}/fake_gl.cpp ${dir}/call_sites.h
        DEPENDS ${GLDEMOS_RECORDING_DIR}/make_stand_ins.py ${tables}
        COMMENT "Writing the OpenGL and GLU stand-ins from tests/recording/gl_calls.txt")
    add_custom_target(gldemos_call_sites DEPENDS ${dir}/call_sites.h)
endfunction()
