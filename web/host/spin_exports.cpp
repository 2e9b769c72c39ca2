// The spinning placement, for a module that the reader compiled in the page:
// its begin_spin and end_spin are made here, and the page copies the angle
// into the module's spin_counter before each frame. Linked into the step's
// program (web/host/reader_scene.cpp) and into the page's rule checks
// (web/host/rules_scene.cpp) alike.
#include <emscripten.h>

#include <cstdint>

#include "spin.h"

extern "C" EMSCRIPTEN_KEEPALIVE void host_begin_spin(float x, float y, float z, float scale) {
    begin_spin(SpinPlacement{x, y, z, scale});
}
extern "C" EMSCRIPTEN_KEEPALIVE void host_end_spin() {
    end_spin();
}
extern "C" EMSCRIPTEN_KEEPALIVE int32_t host_spin_counter() {
    return spin_counter;
}
// Counts from 0 again, for a scene that replaces the one the program ran
// (web/run_scene.js), as the program would count starting again.
extern "C" EMSCRIPTEN_KEEPALIVE void host_restart_spin() {
    spin_counter = 0;
}
