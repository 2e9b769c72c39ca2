// The real gl_template in a real window: what the X server shows is black.
#include <gtest/gtest.h>

#include <vector>

#include "demo_programs.h"
#include "display.h"
#include "pixels.h"
#include "x_window.h"

namespace {

// The template clears to exact black.
constexpr int ALLOWABLE_ERROR_BLACK = 0;

TEST(TemplateProgram, ShowsABlackWindow) {
    Running running;
    const Window window = start_with_window(program_named("gl_template"), running);
    ASSERT_NE(window, 0u);
    const Image picture = grab_window(window);
    ASSERT_EQ(picture.width, VIDEO_WIDTH);
    ASSERT_EQ(picture.height, VIDEO_HEIGHT);
    EXPECT_TRUE(
        images_near(filled(VIDEO_WIDTH, VIDEO_HEIGHT, {0, 0, 0}), picture, ALLOWABLE_ERROR_BLACK));
}

}  // namespace
