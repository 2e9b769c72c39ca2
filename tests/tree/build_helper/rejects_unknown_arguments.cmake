# Run with cmake -P: a misspelt or unknown argument of add_demo_program must
# stop the configuration with a message that names it.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/add_demo_program.cmake)
add_demo_program(gl_mine CONSOLE SOURCES main.cpp)
