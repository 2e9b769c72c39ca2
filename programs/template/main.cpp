// gl_template: an empty black frame, the skeleton the other programs grow from.
#include "draw_frame.h"
#include "frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    run_app("Sdl Template", draw_frame);
}
