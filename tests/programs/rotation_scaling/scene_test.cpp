// gl_rotation_scaling's scene: its calls, as a whole, at a few angles.
#include <gtest/gtest.h>

#include "draw_frame.h"
#include "expect_calls.h"
#include "recording.h"

namespace {

// Compares every OpenGL call of a frame, in order, with a list in which only the angle varies. The
// same angle goes into all three turns, and the triangle must lie between glPushMatrix and
// glPopMatrix.
std::vector<std::string> frame_calls(const std::string& angle) {
    return {
        "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)",
        "glPushMatrix()",
        "glLoadIdentity()",
        "glTranslatef(-0.899999976, -1.5, -10)",
        "glScalef(2.5, 2.5, 2.5)",
        "glRotatef(" + angle + ", 1, 0, 0)",
        "glRotatef(" + angle + ", 0, 1, 0)",
        "glRotatef(" + angle + ", 0, 0, 1)",
        "glBegin(GL_TRIANGLES)",
        "glColor3f(1, 0, 0)",
        "glVertex3f(0, -1, 0)",
        "glColor3f(0, 1, 0)",
        "glVertex3f(-1, 0, 0)",
        "glColor3f(0, 0, 1)",
        "glVertex3f(1, 1, 0)",
        "glEnd()",
        "glPopMatrix()",
        "glFlush()",
    };
}

TEST(RotationScalingScene, DrawsTheTriangleInsideTheSpin) {
    const struct {
        int32_t counter;
        const char* angle;
    } cases[] = {{0, "0"}, {1, "1"}, {359, "359"}, {360, "360"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        reset_recording();
        // Set before drawing, since the frame uses this value as its angle and leaves the counter
        // one higher.
        spin_counter = c.counter;
        draw_frame();
        EXPECT_CALLS(recorded_calls(), frame_calls(c.angle));
        EXPECT_EQ(spin_counter, c.counter + 1);
    }
}

}  // namespace
