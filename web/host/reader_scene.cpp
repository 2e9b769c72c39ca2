// A step's program on the web with the scene that the reader compiled in
// the page: the program's own main.cpp and frame, and this draw_frame,
// which hands each frame to the reader's module (web/run_scene.js). The
// module draws through the host_<call> functions (gl_exports.cpp, written
// from gl_calls.txt) and the spinning placement below, so its calls are
// made here, as the program's own scene makes them.
#include <emscripten.h>

#include <cstdint>

#include "spin.h"

// The reader's draw_frame, called through the page.
EM_JS(void, call_reader_draw_frame, (), { Module["reader_draw_frame"](); });

void draw_frame() {
    call_reader_draw_frame();
}

// The spinning placement, for the module's begin_spin and end_spin, and the
// angle, which the page copies into the module's spin_counter before each
// frame.
extern "C" EMSCRIPTEN_KEEPALIVE void host_begin_spin(float x, float y, float z, float scale) {
    begin_spin(SpinPlacement{x, y, z, scale});
}
extern "C" EMSCRIPTEN_KEEPALIVE void host_end_spin() {
    end_spin();
}
extern "C" EMSCRIPTEN_KEEPALIVE int32_t host_spin_counter() {
    return spin_counter;
}
