// gl_triangles' scene: its calls, as a whole, in order.
#include <gtest/gtest.h>

#include "draw_frame.h"
#include "expect_calls.h"
#include "recording.h"

namespace {

// Empties the recording, draws one frame and compares its calls with the fixed list, twice in a
// row. The second pass catches a scene that carries something over from its first frame, and
// SCOPED_TRACE tells which of the two failed.
TEST(TrianglesScene, DrawsTheTriangleTenUnitsAhead) {
    const std::vector<std::string> expected = {
        "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)",
        "glPushMatrix()",
        "glLoadIdentity()",
        "glTranslatef(0, 0, -10)",
        "glBegin(GL_TRIANGLES)",
        "glColor3f(1, 0, 0)",
        "glVertex3f(0, -1, 0)",
        "glColor3f(0, 1, 0)",
        "glVertex3f(-1, 0, 0)",
        "glColor3f(0, 0, 1)",
        "glVertex3f(1, 0, 0)",
        "glEnd()",
        "glPopMatrix()",
        "glFlush()",
    };
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        reset_recording();
        draw_frame();
        EXPECT_CALLS(recorded_calls(), expected);
    }
}

}  // namespace
