// The generated OpenGL and GLU stand-ins: any call of a learner's scene
// links and records, enums and masks by name, the values behind a vector
// pointer in full.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "expect_calls.h"
#include "recording.h"

namespace {

TEST(StandIns, RecordCallsBeyondTheFourProgramsWithNames) {
    reset_recording();
    const GLfloat position[] = {1.0f, 2.0f, 3.0f, 0.0f};
    const GLfloat corner[] = {0.5f, -0.5f, 0.0f};
    // OpenGL reads a matrix column by column, so the 0.5 at index 4 is in the second column's
    // first row and adds half of y to x. The recorded text keeps the order in memory.
    const GLfloat shear[16] = {1, 0, 0, 0, 0.5f, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glVertex2f(0.5f, -1.0f);
    glColor4f(1.0f, 0.5f, 0.0f, 1.0f);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glVertex3fv(corner);
    glMultMatrixf(shear);
    gluLookAt(0, 0, 5, 0, 0, 0, 0, 1, 0);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    // GL_POINTS, GL_ZERO and GL_FALSE are all 0, and GL_ONE and GL_TRUE are both 1, so a value
    // alone does not settle its name. The expected lines need each name chosen by the call and
    // parameter it was passed to.
    glBegin(GL_POINTS);
    glBegin(GL_LINE_LOOP);
    glBlendFunc(GL_ONE, GL_ZERO);
    glEnable(GL_LIGHTING);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // 0x1 has no name among the clear bits, so the record must give the named bit first and keep
    // the rest as hexadecimal instead of dropping it.
    glClear(GL_DEPTH_BUFFER_BIT | 0x1);
    glEdgeFlag(GL_TRUE);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    // This pointer is expected as a bare placeholder, unlike the vectors above, whose length
    // follows from the call or from the parameter name, as with the four values of GL_POSITION.
    glCallLists(1, GL_UNSIGNED_BYTE, "a");
    EXPECT_EQ(glIsEnabled(GL_DEPTH_TEST), GL_FALSE);
    GLUquadric* sphere = gluNewQuadric();
    EXPECT_NE(sphere, nullptr);
    gluSphere(sphere, 1.5, 16, 8);
    EXPECT_CALLS(recorded_calls(),
                 (std::vector<std::string>{
                     "glVertex2f(0.5, -1)",
                     "glColor4f(1, 0.5, 0, 1)",
                     "glNormal3f(0, 0, 1)",
                     "glVertex3fv({0.5, -0.5, 0})",
                     "glMultMatrixf({1, 0, 0, 0, 0.5, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})",
                     "gluLookAt(0, 0, 5, 0, 0, 0, 0, 1, 0)",
                     "glLightfv(GL_LIGHT0, GL_POSITION, {1, 2, 3, 0})",
                     "glBegin(GL_POINTS)",
                     "glBegin(GL_LINE_LOOP)",
                     "glBlendFunc(GL_ONE, GL_ZERO)",
                     "glEnable(GL_LIGHTING)",
                     "glPushAttrib(GL_ALL_ATTRIB_BITS)",
                     "glClear(GL_DEPTH_BUFFER_BIT | 0x1)",
                     "glEdgeFlag(GL_TRUE)",
                     "glVertexPointer(3, GL_FLOAT, 0, NULL)",
                     "glCallLists(1, GL_UNSIGNED_BYTE, <pointer>)",
                     "glIsEnabled(GL_DEPTH_TEST)",
                     "gluNewQuadric()",
                     "gluSphere(<pointer>, 1.5, 16, 8)",
                 }));
}

}  // namespace
