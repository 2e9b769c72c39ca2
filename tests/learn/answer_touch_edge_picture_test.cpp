// answer_touch_edge's picture: gl_triangles' triangle moved right until its
// blue corner reaches the window's right edge.
#include <gtest/gtest.h>

#include "answer_probes.h"
#include "display.h"
#include "draw_frame.h"

TEST(TouchEdgeAnswer, TheBlueCornerReachesTheRightEdge) {
    const Image picture = picture_of_frame(draw_frame, 0);
    const double x = 3.853;
    const Vec3 blue = {x + 1, 0, -10};
    EXPECT_NEAR(project(blue).x, VIDEO_WIDTH, 1)
        << "the right edge, worked out from the projection";
    expect_rgb_triangle(picture, {{{x, -1, -10}, {x - 1, 0, -10}, blue}});
    EXPECT_EQ(lit_box(picture).right, VIDEO_WIDTH - 1) << "the triangle reaches the last column";
}
