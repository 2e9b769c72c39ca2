// answer_wheel's picture: the triangle in the middle of the view, turned
// about the z axis only by one degree a frame.
#include <gtest/gtest.h>

#include "answer_probes.h"
#include "draw_frame.h"

namespace {

const Vec3 MODEL[3] = {{0, -1, 0}, {-1, 0, 0}, {1, 1, 0}};

void expect_wheel_at(const Image& picture, double angle) {
    std::array<Vec3, 3> corners;
    for (int i = 0; i < 3; ++i) {
        corners[i] = turned_about_z(MODEL[i], angle);
        corners[i][2] -= 10;
    }
    expect_rgb_triangle(picture, corners);
}

TEST(WheelAnswer, TurnsAboutZOneDegreeAFrame) {
    for (const int frame : {0, 30, 90}) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        expect_wheel_at(picture_of_frame(draw_frame, frame), frame);
    }
}

}  // namespace
