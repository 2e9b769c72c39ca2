// gl_rotation_scaling's triangle in a bracket written out by hand: in the
// middle of the view and turning about the z axis only, one degree a frame,
// like a wheel facing the viewer.
#include "draw_frame.h"

#include <GL/gl.h>

namespace {

// One corner of the triangle: its colour, then its position in model units.
struct Corner {
    float r, g, b;
    float x, y, z;
};

constexpr Corner TRIANGLE[] = {
    {1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f},
    {0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f},
};

// Frames drawn so far: the angle in degrees.
int frames = 0;

}  // namespace

void draw_frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -10.0f);
    glRotatef(static_cast<float>(frames), 0.0f, 0.0f, 1.0f);
    glBegin(GL_TRIANGLES);
    for (const Corner& corner : TRIANGLE) {
        glColor3f(corner.r, corner.g, corner.b);
        glVertex3f(corner.x, corner.y, corner.z);
    }
    glEnd();
    glPopMatrix();
    frames = (frames + 1) % 360;
    glFlush();
}
