// answer_grey_square's picture: a grey square, two units wide at z = -10,
// in the middle of the black window.
#include <gtest/gtest.h>

#include "answer_probes.h"
#include "draw_frame.h"

TEST(GreySquareAnswer, ShowsTheSquareInTheMiddle) {
    const Image picture = picture_of_frame(draw_frame, 0);
    // About 132 pixels wide: one unit at this depth spans about 66.
    EXPECT_NEAR(project({1, 1, -10}).x - project({-1, -1, -10}).x, 132, 1);
    expect_rectangle(picture, {-1, -1, -10}, {1, 1, -10}, {0.5, 0.5, 0.5});
}
