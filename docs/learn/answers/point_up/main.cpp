// answer_point_up: gl_triangles' triangle pointing up.
#include "draw_frame.h"
#include "frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    run_app("Answer: Point Up", draw_frame);
}
