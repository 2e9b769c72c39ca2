// The scene of gl_rotation_scaling: one smoothly shaded triangle inside the
// spinning placement.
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

}  // namespace

void draw_frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    begin_spin(TRIANGLE_PLACEMENT);
    glBegin(GL_TRIANGLES);
    for (const Corner& corner : TRIANGLE) {
        glColor3f(corner.r, corner.g, corner.b);
        glVertex3f(corner.x, corner.y, corner.z);
    }
    glEnd();
    end_spin();
    glFlush();
}
