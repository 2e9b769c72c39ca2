// answer_point_up's picture: gl_triangles' triangle with its red tip above
// the centre line instead of below it.
#include <gtest/gtest.h>

#include "answer_probes.h"
#include "draw_frame.h"

TEST(PointUpAnswer, ShowsTheTrianglePointingUp) {
    expect_rgb_triangle(picture_of_frame(draw_frame, 0),
                        {{{0, 1, -10}, {-1, 0, -10}, {1, 0, -10}}});
}
