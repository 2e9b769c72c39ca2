// The scene of gl_template: nothing but the clear.
#include "draw_frame.h"

#include <GL/gl.h>

void draw_frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFlush();
}
