// The rendering state that the real set-up leaves, read back from a real
// OpenGL context with glGet, and the depth test's edge cases.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "display.h"
#include "frame_state.h"
#include "gl_readback.h"
#include "sdl_implementation.h"

namespace {

// A pixel of a flat colour drawn by the depth cases may differ from it in no
// channel.
constexpr int ALLOWABLE_ERROR_FLAT = 0;
// glGet gives the matrices in single precision.
constexpr double MATRIX_TOLERANCE = 1e-6;

class DisplayState : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        init_display("Display state test", &screen);
    }
};

TEST_F(DisplayState, RunsOnTheIntendedSdlImplementation) {
    ASSERT_NE(screen, nullptr);
    const std::string expected = expected_sdl_implementation();
    if (!expected.empty()) {
        EXPECT_EQ(loaded_sdl_implementation(getpid()), expected);
    }
}

struct EnumState {
    const char* name;
    GLenum pname;
    GLint expected;
};

TEST_F(DisplayState, SelectsModesFunctionsAndHints) {
    const EnumState states[] = {
        {"matrix mode", GL_MATRIX_MODE, GL_MODELVIEW},
        {"shade model", GL_SHADE_MODEL, GL_SMOOTH},
        {"depth function", GL_DEPTH_FUNC, GL_LEQUAL},
        {"perspective-correction hint", GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST},
        {"colour material face", GL_COLOR_MATERIAL_FACE, GL_FRONT_AND_BACK},
        {"colour material mode", GL_COLOR_MATERIAL_PARAMETER, GL_AMBIENT_AND_DIFFUSE},
        {"modelview stack depth", GL_MODELVIEW_STACK_DEPTH, 1},
    };
    for (const EnumState& state : states) {
        GLint value = -1;
        glGetIntegerv(state.pname, &value);
        EXPECT_EQ(value, state.expected) << state.name;
    }
    GLint depth_bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth_bits);
    EXPECT_GT(depth_bits, 0) << "the context needs a depth buffer";
    // Left to itself, sdl12-compat would hand the program a framebuffer
    // object of its own, which has no front and back; the set-up asks it to
    // draw straight into the window, so that both implementations hand over
    // the window's own double buffer.
    GLint double_buffered = GL_FALSE;
    glGetIntegerv(GL_DOUBLEBUFFER, &double_buffered);
    EXPECT_EQ(double_buffered, GL_TRUE);
}

TEST_F(DisplayState, EnablesDepthTestAndColourMaterialOnly) {
    const struct {
        const char* name;
        GLenum capability;
        bool enabled;
    } capabilities[] = {
        {"depth test", GL_DEPTH_TEST, true},
        {"colour material", GL_COLOR_MATERIAL, true},
        {"lighting", GL_LIGHTING, false},
        {"face culling", GL_CULL_FACE, false},
        {"blending", GL_BLEND, false},
        {"2D texturing", GL_TEXTURE_2D, false},
        {"scissor test", GL_SCISSOR_TEST, false},
    };
    for (const auto& c : capabilities) {
        EXPECT_EQ(glIsEnabled(c.capability) == GL_TRUE, c.enabled) << c.name;
    }
}

TEST_F(DisplayState, ViewportAndClearValues) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], VIDEO_WIDTH);
    EXPECT_EQ(viewport[3], VIDEO_HEIGHT);

    GLfloat clear_colour[4] = {-1, -1, -1, -1};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear_colour);
    for (const GLfloat channel : clear_colour) {
        EXPECT_EQ(channel, 0.0f);
    }
    GLdouble clear_depth = -1;
    glGetDoublev(GL_DEPTH_CLEAR_VALUE, &clear_depth);
    EXPECT_EQ(clear_depth, 1.0);
}

TEST_F(DisplayState, MatricesAreIdentityAndThePerspective) {
    GLdouble modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(modelview[i], (i % 5 == 0) ? 1.0 : 0.0) << "modelview element " << i;
    }

    const std::vector<double> expected = frame_projection();
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(projection[i], expected[i], MATRIX_TOLERANCE * (1 + std::fabs(expected[i])))
            << "projection element " << i;
    }
}

// Draws a quad over the whole window at normalised depth `z` in `colour`,
// bypassing the scene matrices.
void draw_full_window_quad(GLfloat z, GLfloat r, GLfloat g, GLfloat b) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3f(r, g, b);
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, z);
    glVertex3f(1, -1, z);
    glVertex3f(1, 1, z);
    glVertex3f(-1, 1, z);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

TEST_F(DisplayState, DepthTestLetsTheFarPlaneAndEqualDepthsThrough) {
    const Rgb red{255, 0, 0};
    const Rgb green{0, 255, 0};

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_full_window_quad(1.0f, 1, 0, 0);
    EXPECT_TRUE(pixel_near(read_back_buffer(), VIDEO_WIDTH / 2, VIDEO_HEIGHT / 2, red,
                           ALLOWABLE_ERROR_FLAT))
        << "a fragment on the far plane must pass against the cleared depth 1.0";

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_full_window_quad(0.25f, 1, 0, 0);
    draw_full_window_quad(0.25f, 0, 1, 0);
    EXPECT_TRUE(pixel_near(read_back_buffer(), VIDEO_WIDTH / 2, VIDEO_HEIGHT / 2, green,
                           ALLOWABLE_ERROR_FLAT))
        << "of two fragments at equal depth the later one is drawn";

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw_full_window_quad(0.25f, 1, 0, 0);
    draw_full_window_quad(0.5f, 0, 1, 0);
    EXPECT_TRUE(pixel_near(read_back_buffer(), VIDEO_WIDTH / 2, VIDEO_HEIGHT / 2, red,
                           ALLOWABLE_ERROR_FLAT))
        << "a fragment behind a nearer one is hidden";
}

}  // namespace
