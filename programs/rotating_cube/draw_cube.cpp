// The cube model: six faces, each a colour and four corners that run
// counter-clockwise seen from outside, so that every front side faces out.
#include "draw_cube.h"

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
    {1.0f, 0.0f, 0.0f, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}},      // z = +1, red
    {0.7f, 0.0f, 0.5f, {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}},  // z = -1, purple
    {0.0f, 1.0f, 0.7f, {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}},      // y = +1, green-cyan
    {0.0f, 0.0f, 1.0f, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}},  // y = -1, blue
    {0.0f, 1.0f, 0.0f, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}},      // x = +1, green
    {0.9f, 1.0f, 1.0f, {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}},  // x = -1, light cyan
};

}  // namespace

void draw_cube() {
    glBegin(GL_QUADS);
    for (const Face& face : CUBE_FACES) {
        glColor3f(face.r, face.g, face.b);
        for (const Point& corner : face.corners) {
            glVertex3f(corner.x, corner.y, corner.z);
        }
    }
    glEnd();
}
