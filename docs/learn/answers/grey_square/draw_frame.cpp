// The template with a grey square: two units wide, ten units in front of the
// eye, where the modelview matrix the frame set (the identity) leaves it.
#include "draw_frame.h"

#include <GL/gl.h>

void draw_frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(0.5f, 0.5f, 0.5f);
    glBegin(GL_QUADS);
    glVertex3f(-1.0f, -1.0f, -10.0f);
    glVertex3f(1.0f, -1.0f, -10.0f);
    glVertex3f(1.0f, 1.0f, -10.0f);
    glVertex3f(-1.0f, 1.0f, -10.0f);
    glEnd();
    glFlush();
}
