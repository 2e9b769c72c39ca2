// answer_small_cube's picture: the cube at half size, two units right of and
// one above the centre of the view.
#include <gtest/gtest.h>

#include "answer_probes.h"
#include "cube_probes.h"
#include "draw_frame.h"

TEST(SmallCubeAnswer, ShowsTheHalfSizeCubeUpAndToTheRight) {
    for (const int frame : {30, 135, 250}) {
        const Image picture = picture_of_frame(draw_frame, frame);
        expect_cube_near_faces(picture, frame, SMALL_CUBE_PLACEMENT);
        // Within half the diagonal, sqrt(3) / 2 units, of its centre, at the
        // depth that takes each side farthest out.
        const Box box = lit_box(picture);
        const double reach = 0.87;
        EXPECT_GE(box.left, project({2 - reach, 0, -10 - reach}).x - 2);
        EXPECT_LE(box.right, project({2 + reach, 0, -10 + reach}).x + 2);
        EXPECT_GE(box.bottom, project({0, 1 - reach, -10 - reach}).y - 2);
        EXPECT_LE(box.top, project({0, 1 + reach, -10 + reach}).y + 2);
    }
}
