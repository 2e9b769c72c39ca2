// The scene of gl_rotating_cube: the cube inside the spinning placement.
#include "draw_frame.h"

#include <GL/gl.h>

#include "draw_cube.h"

void draw_frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    begin_spin(CUBE_PLACEMENT);
    draw_cube();
    end_spin();
    glFlush();
}
