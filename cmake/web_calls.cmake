# The walk-through's frame inspector lists one frame's calls of a program with
# tools/calls' own program (tests/support/recording/list_calls.cpp), built for the
# web: the program's scene compiled with the call-site macros and linked to
# the recording stand-ins, exactly as tools/calls builds it on the desktop,
# so that both list the same calls at the same lines (paths from the tree's
# root in both). Each program's is bin/<program>-calls.js, one script with
# its WebAssembly inside, which the learn pages load when the reader first
# pauses; web/inspect.js runs it as `gldemos_calls({arguments: [...]})`.
# None of it reaches the programs' own scripts: the recording code is
# compiled without the web's immediate-mode amendment (the scene's calls
# are recorded as written), and with its own include paths rather than
# sdl_gl_headers.
include(${CMAKE_CURRENT_LIST_DIR}/recording.cmake)
set(web_recording_dir ${PROJECT_BINARY_DIR}/recording)
gldemos_stand_ins(${web_recording_dir})
add_library(web_recording STATIC
            ${GLDEMOS_RECORDING_DIR}/recording.cpp ${GLDEMOS_RECORDING_DIR}/fake_sdl.cpp
            ${GLDEMOS_RECORDING_DIR}/gl_names.cpp ${GLDEMOS_RECORDING_DIR}/frame_watch.cpp
            ${web_recording_dir}/fake_gl.cpp
            ${PROJECT_SOURCE_DIR}/tests/rules/scene_rules.cpp
            ${PROJECT_SOURCE_DIR}/tests/rules/modelview.cpp ${PROJECT_SOURCE_DIR}/glframe/spin.cpp)
target_include_directories(web_recording PUBLIC ${GLDEMOS_RECORDING_DIR} ${PROJECT_SOURCE_DIR}/tests/rules
                           ${PROJECT_SOURCE_DIR}/glframe ${EMSCRIPTEN_SYSROOT}/include/SDL)
add_dependencies(web_recording gldemos_call_sites)

# gldemos_web_calls(<program>): bin/<program>-calls.js.
function(gldemos_web_calls name)
    gldemos_recorded_scene(${name}_web_recorded_scene ${name} ${web_recording_dir})
    target_link_libraries(${name}_web_recorded_scene PUBLIC web_recording)
    add_executable(${name}_calls ${GLDEMOS_RECORDING_DIR}/list_calls.cpp
                   ${GLDEMOS_RECORDING_DIR}/call_text.cpp)
    target_link_libraries(${name}_calls PRIVATE ${name}_web_recorded_scene)
    target_compile_definitions(${name}_calls PRIVATE PROGRAM_NAME="${name}")
    target_link_options(${name}_calls PRIVATE -sMODULARIZE=1 -sEXPORT_NAME=gldemos_calls
                        -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web,node
                        -sFILESYSTEM=0)
    set_target_properties(${name}_calls PROPERTIES OUTPUT_NAME ${name}-calls
                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()
