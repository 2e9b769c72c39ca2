// gl_rotating_cube: a solid cube with six differently coloured faces,
// tumbling about all three axes, one degree per frame; the depth test hides
// its far side.
#include "draw_frame.h"
#include "frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    run_app("Sdl/GL Rotating cube", draw_frame);
}
