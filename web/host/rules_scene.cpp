// The frame's rules for a scene that the reader compiled in the page, as
// tools/test checks them: the recording stand-ins and scene_rules, built for
// the web (web_recording, as the frame inspector's tools/calls is), around
// the reader's module compiled with the call-site macros. Its OpenGL calls
// reach the stand-ins through host_<call> (gl_exports.cpp, here compiled
// against the stand-ins) and its call sites through the functions below
// (web/check_scene.js binds them), so each fault is said at the reader's
// line in tools/test's words. It runs in the compiler's worker, which the
// page stops if a frame does not end, and on the page for the frame
// inspector's calls of an edited scene.
#include <emscripten.h>

#include <string>

#include "call_text.h"
#include "recording.h"
#include "scene_rules.h"

namespace {

// The reader's draw_frame, called through the page.
EM_JS(void, call_reader_draw_frame, (), { Module["reader_draw_frame"](); });

void reader_draw_frame() {
    call_reader_draw_frame();
}

}  // namespace

// The faults of `program`'s scene over the frames the tests draw, one a
// line; empty where it keeps the rules.
extern "C" EMSCRIPTEN_KEEPALIVE const char* check_reader_scene(const char* program) {
    static std::string said;
    said.clear();
    for (const std::string& fault : check_scene(program, reader_draw_frame, SCENE_RULE_FRAMES)) {
        said += fault + "\n";
    }
    return said.c_str();
}

// Frame `frame` of `program`'s scene as the frame inspector lists a frame
// (tools/calls --json), run from frame 0.
extern "C" EMSCRIPTEN_KEEPALIVE const char* reader_frame_calls(const char* program, long frame) {
    static std::string said;
    bool keeps_rules = false;
    said = frame_json(program, reader_draw_frame, frame, &keeps_rules);
    return said.c_str();
}

// Forgets the calls recorded so far: the page's run of an edited scene
// (web/scene_worker.js) answers each frame's calls from here, a frame at a
// time, for as long as the scene runs.
extern "C" EMSCRIPTEN_KEEPALIVE void host_reset_recording() {
    reset_recording();
}

// The call sites that call_sites.h notes, with their texts copied into this
// module's memory by the page (once each, so that they stay).
extern "C" EMSCRIPTEN_KEEPALIVE void host_note_call_site(const char* file, int line) {
    note_call_site(file, line);
}
extern "C" EMSCRIPTEN_KEEPALIVE void host_note_caller(const char* routine, const char* routine_file,
                                                      const char* file, int line) {
    note_caller(routine, routine_file, file, line);
}
extern "C" EMSCRIPTEN_KEEPALIVE void host_end_caller() {
    end_caller();
}
