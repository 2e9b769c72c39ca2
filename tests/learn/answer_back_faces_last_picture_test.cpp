// answer_back_faces_last's picture: the same as gl_rotating_cube's, whatever
// the order of the faces, because the depth test keeps what is nearest.
#include <gtest/gtest.h>

#include "answer_probes.h"
#include "cube_probes.h"
#include "draw_frame.h"

TEST(BackFacesLastAnswer, ShowsOnlyTheNearFacesAsTheCubeDoes) {
    expect_cube_square_on(picture_of_frame(draw_frame, 0), 0);
    for (const int frame : {30, 135}) {
        expect_cube_near_faces(picture_of_frame(draw_frame, frame), frame);
    }
}
