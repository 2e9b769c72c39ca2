// answer_orbit's picture: the triangle two units above the centre, turned
// about the eye's line of sight after the move, so that it circles the
// middle of the window.
#include <gtest/gtest.h>

#include "answer_probes.h"
#include "draw_frame.h"

namespace {

const Vec3 MODEL[3] = {{0, -1, 0}, {-1, 0, 0}, {1, 1, 0}};

TEST(OrbitAnswer, CirclesTheMiddleOfTheWindow) {
    for (const int frame : {0, 60, 180}) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        std::array<Vec3, 3> corners;
        for (int i = 0; i < 3; ++i) {
            // Moved first, then turned: R * T * v.
            corners[i] = turned_about_z({MODEL[i][0], MODEL[i][1] + 2, 0}, frame);
            corners[i][2] = -10;
        }
        expect_rgb_triangle(picture_of_frame(draw_frame, frame), corners);
    }
}

}  // namespace
