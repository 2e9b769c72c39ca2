// gl_rotation_scaling's scene drawn by the real set-up in a real window, at
// chosen frames: the first one unrotated, and the turn repeating after 360.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "display.h"
#include "draw_frame.h"
#include "gl_readback.h"
#include "triangle_probes.h"

namespace {

// A full turn of 360 degrees is not exactly the identity in floating point, so
// a pixel's channel may differ in its last bit, and a pixel right on an edge
// may fall on the other side of it.
constexpr int REPEAT_TOLERANCE = 1;
constexpr int REPEAT_EDGE_PIXELS = 8;

// Draws frames 0 to the last one asked for and keeps the pictures asked for.
std::map<int, Image> draw_frames(std::initializer_list<int> wanted) {
    init_display("Rotation and scaling picture test", &screen);
    std::map<int, Image> pictures;
    int last = 0;
    for (const int frame : wanted) {
        last = std::max(last, frame);
    }
    for (int frame = 0; frame <= last; ++frame) {
        draw_frame();
        for (const int w : wanted) {
            if (w == frame) {
                pictures[frame] = read_back_buffer();
            }
        }
        SDL_GL_SwapBuffers();
    }
    return pictures;
}

class RotationScalingPicture : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        pictures = new std::map<int, Image>(draw_frames({0, 1, 360, 361}));
    }
    static std::map<int, Image>* pictures;
};
std::map<int, Image>* RotationScalingPicture::pictures = nullptr;

TEST_F(RotationScalingPicture, FirstFrameIsUnrotatedScaledAndCutOffBelow) {
    const Image& picture = pictures->at(0);
    const Vec3 offset = {TRIANGLE_PLACEMENT.x, TRIANGLE_PLACEMENT.y, TRIANGLE_PLACEMENT.z};
    const ShadedTriangle triangle = {
        {project(spin_placed({0, -1, 0}, offset, 2.5, 0)),
         project(spin_placed({-1, 0, 0}, offset, 2.5, 0)),
         project(spin_placed({1, 1, 0}, offset, 2.5, 0))},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    const WindowPoint red = triangle.corners[0];
    const WindowPoint green = triangle.corners[1];
    const WindowPoint blue = triangle.corners[2];
    EXPECT_LT(red.y, 0) << "the red tip lies below the window";

    // Where the line from the red tip to the centroid crosses the bottom row,
    // the triangle goes on beyond the window's edge.
    const double t = (0.5 - red.y) / (blend_point(triangle, {1.0 / 3, 1.0 / 3, 1.0 / 3}).y - red.y);
    const double w_red = 1 - t * 2 / 3;
    const double w_other = t / 3;
    expect_shaded_triangle(picture, triangle,
                           {{"near the green corner", {0.1, 0.8, 0.1}},
                            {"near the blue corner", {0.1, 0.1, 0.8}},
                            {"at the centroid", {1.0 / 3, 1.0 / 3, 1.0 / 3}},
                            {"on the bottom row", {w_red, w_other, w_other}}},
                           {{green.x - 4, green.y},
                            {blue.x + 4, blue.y},
                            {blue.x, blue.y + 4},
                            {(green.x + blue.x) / 2 - 3, (green.y + blue.y) / 2 + 3},
                            {5, 5},
                            {635, 475}});
    const Box box = lit_box(picture);
    EXPECT_EQ(box.bottom, 0);
    EXPECT_NEAR(box.left, green.x, 2);
    EXPECT_NEAR(box.right, blue.x, 2);
    EXPECT_NEAR(box.top, blue.y, 2);
}

TEST_F(RotationScalingPicture, TheTurnRepeatsEvery360Frames) {
    for (const auto& [early, late] : {std::pair{0, 360}, std::pair{1, 361}}) {
        SCOPED_TRACE(testing::Message() << "frame " << late << " against frame " << early);
        const Image& a = pictures->at(early);
        const Image& b = pictures->at(late);
        EXPECT_LE(differing_pixels(a, b, REPEAT_TOLERANCE), REPEAT_EDGE_PIXELS)
            << images_near(a, b, REPEAT_TOLERANCE).message();
    }
    EXPECT_GT(differing_pixels(pictures->at(0), pictures->at(1), REPEAT_TOLERANCE),
              REPEAT_EDGE_PIXELS)
        << "frames 0 and 1 must differ, or the comparison proves nothing";
}

// The bracket restores whatever modelview matrix it found, in real GL, and
// leaves the projection alone.
TEST_F(RotationScalingPicture, SpinRestoresTheModelviewMatrix) {
    GLdouble after_frames[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, after_frames);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(after_frames[i], (i % 5 == 0) ? 1.0 : 0.0) << "after 362 frames, element " << i;
    }

    const GLdouble before[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1};
    GLdouble projection_before[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection_before);
    glLoadMatrixd(before);
    begin_spin(TRIANGLE_PLACEMENT);
    end_spin();
    GLdouble after[16];
    GLdouble projection_after[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, after);
    glGetDoublev(GL_PROJECTION_MATRIX, projection_after);
    glLoadIdentity();
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(after[i], before[i]) << "modelview element " << i;
        EXPECT_EQ(projection_after[i], projection_before[i]) << "projection element " << i;
    }
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
}

}  // namespace
