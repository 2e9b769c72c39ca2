// gl_triangles' scene, twice as far from the eye: the perspective makes
// it half as large on the screen, 33 pixels a unit instead of 66.
#include "draw_frame.h"

#include <GL/gl.h>

namespace {

// One corner of the triangle: its colour, then its position in model units.
struct Corner {
    float r, g, b;
    float x, y, z;
};

// Red tip below, green on the left, blue on the right.
constexpr Corner TRIANGLE[] = {
    {1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f},
    {0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f},
};

}  // namespace

void draw_frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -20.0f);
    glBegin(GL_TRIANGLES);
    for (const Corner& corner : TRIANGLE) {
        glColor3f(corner.r, corner.g, corner.b);
        glVertex3f(corner.x, corner.y, corner.z);
    }
    glEnd();
    glPopMatrix();
    glFlush();
}
