// answer_grey_square's picture: a grey square, two units wide at z = -10,
// in the middle of the black window.
#include <gtest/gtest.h>

#include "answer_probes.h"
#include "draw_frame.h"

TEST(GreySquareAnswer, ShowsTheSquareInTheMiddle) {
    const Image picture = picture_of_frame(draw_frame, 0);
    // Two units wide (about 132 pixels in a 640x480 window).
    EXPECT_NEAR(project({1, 1, -10}).x - project({-1, -1, -10}).x, 2 * pixels_per_unit(10), 0.01);
    expect_rectangle(picture, {-1, -1, -10}, {1, 1, -10}, {0.5, 0.5, 0.5});
}
