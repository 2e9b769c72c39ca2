// answer_touch_edge: gl_triangles' triangle moved right, to the window's edge.
#include "draw_frame.h"
#include "frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    run_app("Answer: Touch The Edge", draw_frame);
}
