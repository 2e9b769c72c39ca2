// The real gl_template in a real window: what the X server shows is black.
#include <gtest/gtest.h>

#include <vector>

#include "demo_programs.h"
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
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);
    Image black{640, 480, std::vector<Rgb>(640 * 480, Rgb{0, 0, 0})};
    EXPECT_TRUE(images_near(black, picture, ALLOWABLE_ERROR_BLACK));
}

}  // namespace
