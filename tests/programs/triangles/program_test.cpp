// The real gl_triangles in a real window, as the X server shows it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "demo_programs.h"
#include "display.h"
#include "scene_geometry.h"
#include "triangle_probes.h"
#include "x_window.h"

namespace {

// What the X server shows of gl_triangles: the same probes as the scene's own
// picture test, on the window of the real program.
TEST(TrianglesProgram, ShowsTheShadedTriangle) {
    const DemoProgram& triangles = program_named("gl_triangles");
    Running running;
    const Window window = start_with_window(triangles, running);
    ASSERT_NE(window, 0u);
    wait_for_title(window, triangles.caption, START_SECONDS);
    Image picture = grab_window(window);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (lit_box(picture).right < 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        picture = grab_window(window);
    }
    ASSERT_EQ(picture.width, VIDEO_WIDTH);
    ASSERT_EQ(picture.height, VIDEO_HEIGHT);
    expect_triangles_picture(picture);
}

}  // namespace
