// answer_grey_square: a grey square in the middle of the empty frame.
#include "draw_frame.h"
#include "frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    run_app("Answer: Grey Square", draw_frame);
}
