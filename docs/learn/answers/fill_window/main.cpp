// answer_fill_window: the whole window dark blue, the clear colour untouched.
#include "draw_frame.h"
#include "frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    run_app("Answer: Fill The Window", draw_frame);
}
