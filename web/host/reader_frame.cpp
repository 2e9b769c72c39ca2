// Linked into every scene that the reader compiles in the page: the
// spinning placement's angle, which the page copies from the program into
// it before each frame (web/bind_scene.js), for a scene that reads it; and
// abort(), which first tells the page (web/scene_worker.js), so that the
// page names it as the desktop names the SIGABRT it would raise. (The C
// library's own only traps, as any other trap does.)
#include <cstdint>

#include "spin.h"

int32_t spin_counter = 0;

// Tells the page that the scene called abort().
extern "C" __attribute__((import_module("env"), import_name("scene_abort"))) void scene_abort();

extern "C" [[noreturn]] void abort() {
    scene_abort();
    __builtin_trap();
}
