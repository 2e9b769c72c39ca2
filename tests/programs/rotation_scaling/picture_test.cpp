// gl_rotation_scaling's scene drawn by the real set-up in a real window, at
// chosen frames: the first one unrotated, and the turn repeating after 360.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "display.h"
#include "draw_frame.h"
#include "gl_readback.h"
#include "rotation_probes.h"

namespace {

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
    expect_rotation_first_frame(pictures->at(0), TRIANGLE_PLACEMENT);
}

TEST_F(RotationScalingPicture, TheTurnRepeatsEvery360Frames) {
    expect_turn_repeats(pictures->at(0), pictures->at(1), pictures->at(360), pictures->at(361));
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
