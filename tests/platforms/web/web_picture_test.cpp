// The pictures that the programs' web pages drew in Chromium or Firefox,
// saved by web_test.cjs at chosen frames, probed with the same geometry as
// the native picture tests. GLDEMOS_WEB_FRAMES names the folder they are in.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cube_probes.h"
#include "display.h"
#include "pixels.h"
#include "rotation_probes.h"
#include "rotation_scaling/draw_frame.h"
#include "triangle_probes.h"

namespace {

Image frame(const char* program, int number) {
    const char* dir = std::getenv("GLDEMOS_WEB_FRAMES");
    if (dir == nullptr) {
        ADD_FAILURE() << "GLDEMOS_WEB_FRAMES is not set: tools/test runs these tests";
        return {};
    }
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%06d.ppm", number);
    const std::string path = std::string(dir) + "/" + program + name;
    Image picture = read_ppm(path);
    EXPECT_TRUE(picture.width == VIDEO_WIDTH && picture.height == VIDEO_HEIGHT)
        << path << " is missing or not a " << VIDEO_WIDTH << "x" << VIDEO_HEIGHT << " picture";
    return picture;
}

TEST(WebPictures, TemplateIsBlack) {
    EXPECT_TRUE(images_near(frame("gl_template", 0), filled(VIDEO_WIDTH, VIDEO_HEIGHT, {0, 0, 0}),
                            ALLOWABLE_ERROR_BACKGROUND));
}

TEST(WebPictures, TrianglesShowsTheShadedTriangle) {
    expect_triangles_picture(frame("gl_triangles", 0));
}

TEST(WebPictures, RotationStartsUnrotatedAndRepeatsAfterATurn) {
    const Image first = frame("gl_rotation_scaling", 0);
    expect_rotation_first_frame(first, TRIANGLE_PLACEMENT);
    expect_turn_repeats(first, frame("gl_rotation_scaling", 1), frame("gl_rotation_scaling", 360),
                        frame("gl_rotation_scaling", 361));
}

TEST(WebPictures, CubeShowsItsFacesAndHidesTheFarOnes) {
    for (const int number : {0, 90, 180, 270}) {
        expect_cube_square_on(frame("gl_rotating_cube", number), number);
    }
    expect_cube_near_faces(frame("gl_rotating_cube", 135), 135);
}

}  // namespace
