// answer_wheel: gl_rotation_scaling's triangle turning about z only.
#include "draw_frame.h"
#include "frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    run_app("Answer: Wheel", draw_frame);
}
