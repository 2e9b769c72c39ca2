// gl_rotating_cube's scene drawn by the real set-up in a real window, at
// chosen frames: square-on faces at the quarter turns, and between them only
// the nearer faces, each evenly coloured.
#include <gtest/gtest.h>

#include "cube_probes.h"
#include "display.h"
#include "draw_frame.h"
#include "gl_readback.h"

namespace {

Image picture_at(int frame) {
    static bool ready = false;
    if (!ready) {
        init_display("Rotating cube picture test", &screen);
        ready = true;
    }
    spin_counter = frame;
    draw_frame();
    return read_back_buffer();
}

TEST(RotatingCubePicture, QuarterTurnsShowOneFaceSquareOn) {
    for (const int frame : {0, 90, 180, 270}) {
        expect_cube_square_on(picture_at(frame), frame);
    }
}

TEST(RotatingCubePicture, OnlyNearFacesShowEachEvenlyColoured) {
    for (const int frame : {30, 135, 250}) {
        expect_cube_near_faces(picture_at(frame), frame);
    }
}

}  // namespace
