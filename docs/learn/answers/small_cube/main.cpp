// answer_small_cube: gl_rotating_cube's cube at half size, up and to the right.
#include "draw_frame.h"
#include "frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    run_app("Answer: Small Cube", draw_frame);
}
