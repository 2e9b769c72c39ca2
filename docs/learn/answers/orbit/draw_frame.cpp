// The wheel with its glRotatef before its glTranslatef, the triangle moved
// two units up: the turn now comes after the move, so it turns the moved
// triangle about the eye's line of sight, and the triangle circles the
// middle of the window, always showing the same side to it.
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
    glRotatef(static_cast<float>(frames), 0.0f, 0.0f, 1.0f);
    glTranslatef(0.0f, 2.0f, -10.0f);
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
