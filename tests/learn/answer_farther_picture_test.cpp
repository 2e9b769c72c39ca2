// answer_farther's picture: gl_triangles' triangle at z = -20, half as large.
#include <gtest/gtest.h>

#include "answer_probes.h"
#include "display.h"
#include "draw_frame.h"

TEST(FartherAnswer, ShowsTheTriangleHalfAsLarge) {
    const Image picture = picture_of_frame(draw_frame, 0);
    // Half as many pixels a unit as at z = -10.
    EXPECT_NEAR(project({1, 0, -20}).x - VIDEO_WIDTH / 2.0, pixels_per_unit(10) / 2, 0.01);
    expect_rgb_triangle(picture, {{{0, -1, -20}, {-1, 0, -20}, {1, 0, -20}}});
}
