// Linked into every scene that the reader compiles in the page: the
// spinning placement's angle, which the page copies from the program into
// it before each frame (web/run_scene.js), for a scene that reads it.
#include <cstdint>

#include "spin.h"

int32_t spin_counter = 0;
