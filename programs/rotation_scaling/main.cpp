// gl_rotation_scaling: a triangle moved off-centre, scaled up 2.5 times and
// tumbling about all three axes, one degree per frame.
#include "draw_frame.h"
#include "frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    run_app("OpenGL Rotation and Scaling", draw_frame);
}
