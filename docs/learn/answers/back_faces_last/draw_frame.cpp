// gl_rotating_cube's scene with the faces drawn in the opposite order, the
// one that faces away at the start (z = -1, purple) next to last. The picture
// is the same: the depth test keeps, at each pixel, whatever is nearest, in
// whatever order it comes.
#include "draw_frame.h"

#include <GL/gl.h>

namespace {

struct Point {
    float x, y, z;
};

struct Face {
    float r, g, b;
    Point corners[4];
};

constexpr Face CUBE_FACES[] = {
    {0.9f, 1.0f, 1.0f, {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}},  // x = -1, light cyan
    {0.0f, 1.0f, 0.0f, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}},      // x = +1, green
    {0.0f, 0.0f, 1.0f, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},  // y = -1, blue
    {0.0f, 1.0f, 0.7f, {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}},      // y = +1, green-cyan
    {0.7f, 0.0f, 0.5f, {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}},  // z = -1, purple
    {1.0f, 0.0f, 0.0f, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},      // z = +1, red
};

}  // namespace

void draw_frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    begin_spin(CUBE_PLACEMENT);
    glBegin(GL_QUADS);
    for (const Face& face : CUBE_FACES) {
        glColor3f(face.r, face.g, face.b);
        for (const Point& corner : face.corners) {
            glVertex3f(corner.x, corner.y, corner.z);
        }
    }
    glEnd();
    end_spin();
    glFlush();
}
