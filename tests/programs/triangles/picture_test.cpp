// gl_triangles' scene drawn by the real set-up in a real window: the shaded
// triangle where the projection puts it, the same in every frame.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "display.h"
#include "draw_frame.h"
#include "gl_readback.h"
#include "triangle_probes.h"

namespace {

TEST(TrianglesPicture, ShowsTheShadedTriangleInEveryFrame) {
    init_display("Triangles picture test", &screen);
    draw_frame();
    const Image first = read_back_buffer();
    expect_triangles_picture(first);

    GLdouble modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(modelview[i], (i % 5 == 0) ? 1.0 : 0.0) << "modelview element " << i;
    }

    for (int frame = 1; frame < 4; ++frame) {
        SDL_GL_SwapBuffers();
        draw_frame();
        EXPECT_TRUE(images_near(first, read_back_buffer(), 0)) << "frame " << frame;
    }
}

}  // namespace
