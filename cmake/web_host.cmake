# The learn pages run a scene that the reader edited and compiled in the
# page inside the step's own program: <program>-host.js, the program's
# main.cpp and the frame as on its own page, with web/host/reader_scene.cpp
# for its draw_frame, which hands each frame to the reader's module, and
# the host_<call> functions (web/host/make_gl_exports.py, from the
# recording's gl_calls.txt) through which the module draws. The page loads
# it only when the reader runs an edited scene.
set(web_host_dir ${PROJECT_BINARY_DIR}/host)
add_custom_command(
    OUTPUT ${web_host_dir}/gl_exports.cpp ${web_host_dir}/gl_exports.json
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_host_dir}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/web/host/make_gl_exports.py
            ${PROJECT_SOURCE_DIR}/tests/support/recording/gl_calls.txt
            ${web_host_dir}/gl_exports.cpp ${web_host_dir}/gl_exports.json
    DEPENDS ${PROJECT_SOURCE_DIR}/web/host/make_gl_exports.py ${GLDEMOS_RECORDING_DIR}/make_stand_ins.py
            ${PROJECT_SOURCE_DIR}/tests/support/recording/gl_calls.txt
    COMMENT "Writing the web host's OpenGL exports from tests/support/recording/gl_calls.txt"
    VERBATIM)
add_library(web_host_exports STATIC ${web_host_dir}/gl_exports.cpp
            ${PROJECT_SOURCE_DIR}/web/host/reader_scene.cpp
            ${PROJECT_SOURCE_DIR}/web/host/spin_exports.cpp)
target_link_libraries(web_host_exports PUBLIC glframe)

# bin/scene-rules.js: the frame's rules for such a scene, as tools/test
# checks them, in the compiler's worker: the recording stand-ins and the
# rule code of the frame inspector's build (web_recording, cmake/
# web_calls.cmake), the same host_<call> functions compiled against the
# stand-ins, and web/host/rules_scene.cpp, which runs the checks around the
# reader's module compiled with the call-site macros.
add_library(web_rules_exports STATIC ${web_host_dir}/gl_exports.cpp
            ${PROJECT_SOURCE_DIR}/web/host/spin_exports.cpp)
target_link_libraries(web_rules_exports PUBLIC web_recording)
add_executable(web_scene_rules ${PROJECT_SOURCE_DIR}/web/host/rules_scene.cpp
               ${GLDEMOS_RECORDING_DIR}/call_text.cpp)
target_link_libraries(web_scene_rules PRIVATE -Wl,--whole-archive web_rules_exports
                      -Wl,--no-whole-archive web_recording)
target_link_options(web_scene_rules PRIVATE --no-entry -sMODULARIZE=1 -sEXPORT_ES6=1
                    -sEXPORT_NAME=gldemos_scene_rules -sENVIRONMENT=web,worker -sSINGLE_FILE=1
                    -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0 -sEXPORTED_FUNCTIONS=_malloc
                    -sEXPORTED_RUNTIME_METHODS=HEAPU8,UTF8ToString)
set_target_properties(web_scene_rules PROPERTIES OUTPUT_NAME scene-rules
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# gldemos_web_host(<program> <dir>): bin/<program>-host.js. Emscripten's
# OpenGL lacks some of OpenGL 1.1's calls (glAccum, display lists and the
# like); their host_<call> then stops the program with Emscripten's
# "missing function: <call>", which the page names.
function(gldemos_web_host name dir)
    add_executable(${name}_host ${PROJECT_SOURCE_DIR}/${dir}/main.cpp)
    # (Whole, so that every host_<call> stays.)
    target_link_libraries(${name}_host PRIVATE -Wl,--whole-archive web_host_exports
                          -Wl,--no-whole-archive glframe)
    target_link_options(${name}_host PRIVATE -sEXPORTED_RUNTIME_METHODS=HEAPU8
                        -sERROR_ON_UNDEFINED_SYMBOLS=0 -sWARN_ON_UNDEFINED_SYMBOLS=0)
    set_target_properties(${name}_host PROPERTIES OUTPUT_NAME ${name}-host
                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

# The headers a scene compiled in the page includes besides the frame's:
# OpenGL's and GLU's, as this build's own programs include them
# (Emscripten's copies of Mesa's GL/gl.h, with GL/glext.h and
# KHR/khrplatform.h, and GL/glu.h), for the site (tools/make-web-site).
file(COPY ${EMSCRIPTEN_SYSROOT}/include/GL/gl.h ${EMSCRIPTEN_SYSROOT}/include/GL/glext.h
     ${EMSCRIPTEN_SYSROOT}/include/GL/glu.h DESTINATION ${web_host_dir}/include/GL)
file(COPY ${EMSCRIPTEN_SYSROOT}/include/KHR/khrplatform.h DESTINATION ${web_host_dir}/include/KHR)
