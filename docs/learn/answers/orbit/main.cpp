// answer_orbit: the wheel's triangle with the turn before the move.
#include "draw_frame.h"
#include "frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    run_app("Answer: Orbit", draw_frame);
}
