// answer_back_faces_last: the cube with its faces drawn in the other order.
#include "draw_frame.h"
#include "frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    run_app("Answer: Back Faces Last", draw_frame);
}
