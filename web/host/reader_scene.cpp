// A step's program on the web with the scene that the reader compiled in
// the page: the program's own main.cpp and frame, and this draw_frame,
// which hands each frame to the reader's module (web/run_scene.js). The
// module draws through the host_<call> functions (gl_exports.cpp, written
// from gl_calls.txt) and the spinning placement (spin_exports.cpp), so its
// calls are made here, as the program's own scene makes them.
#include <emscripten.h>

// The reader's draw_frame, called through the page.
EM_JS(void, call_reader_draw_frame, (), { Module["reader_draw_frame"](); });

void draw_frame() {
    call_reader_draw_frame();
}
