// The template with a dark blue background, drawn rather than cleared to: a
// quad at z = -10 as large as the view is there. The camera sees 20 degrees
// above and below the centre, so at that depth the view reaches
// 10 * tan(20 degrees) = 3.64 units up and down and 4/3 of that, 4.85, to
// either side; the corners are rounded outwards so that no pixel is missed.
#include "draw_frame.h"

#include <GL/gl.h>

namespace {

constexpr float HALF_WIDTH = 4.86f;
constexpr float HALF_HEIGHT = 3.65f;
constexpr float DEPTH = -10.0f;

}  // namespace

void draw_frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(0.0f, 0.0f, 0.5f);
    glBegin(GL_QUADS);
    glVertex3f(-HALF_WIDTH, -HALF_HEIGHT, DEPTH);
    glVertex3f(HALF_WIDTH, -HALF_HEIGHT, DEPTH);
    glVertex3f(HALF_WIDTH, HALF_HEIGHT, DEPTH);
    glVertex3f(-HALF_WIDTH, HALF_HEIGHT, DEPTH);
    glEnd();
    glFlush();
}
