// gl_triangles' scene, moved right until its blue corner touches the
// window's right edge. At z = -10 that edge is 10 * tan(20 degrees) * 4/3 =
// 4.853 units from the centre, and the corner is 1 unit right of the model's
// origin: the model moves 3.853 units.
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
    glTranslatef(3.853f, 0.0f, -10.0f);
    glBegin(GL_TRIANGLES);
    for (const Corner& corner : TRIANGLE) {
        glColor3f(corner.r, corner.g, corner.b);
        glVertex3f(corner.x, corner.y, corner.z);
    }
    glEnd();
    glPopMatrix();
    glFlush();
}
