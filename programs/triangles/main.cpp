// gl_triangles: one static triangle with red, green and blue corners, its
// colours shaded smoothly across its face.
#include "draw_frame.h"
#include "frame.h"

int main(int /*argc*/, char* /*argv*/[]) {
    run_app("Sdl Triangles", draw_frame);
}
