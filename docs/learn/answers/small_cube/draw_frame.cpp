// gl_rotating_cube's scene with a placement of its own: the same cube model,
// moved and scaled by begin_spin.
#include "draw_frame.h"

#include <GL/gl.h>

#include "draw_cube.h"

void draw_frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    begin_spin(SMALL_CUBE_PLACEMENT);
    draw_cube();
    end_spin();
    glFlush();
}
