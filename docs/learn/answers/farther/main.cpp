// answer_farther: gl_triangles' triangle twice as far away.
#include "draw_frame.h"
#include "frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    run_app("Answer: Farther Away", draw_frame);
}
