// The real Windows programs under wine, in real windows on the test's X
// server, every program of the build's list: caption, client area, the
// window's icon, the key that ends them, the exit status when the display
// cannot be set up, and no output and no file of their own.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "demo_programs.h"
#include "display.h"
#include "wine_programs.h"
#include "x_window.h"

namespace {

// The window's icon is the program's own picture, converted by Wine from
// the 8-bit icon resource: the same colours, within this much.
constexpr int WINDOW_ICON_TOLERANCE = 8;
// How long Wine may take to give a new window its icon.
constexpr double WINDOW_ICON_SECONDS = 5.0;

// The 32x32 icon of the window, once Wine has set it.
Image wait_for_window_icon(Window window) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(WINDOW_ICON_SECONDS);
    Image icon = window_icon(window, 32);
    while (icon.pixels.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        icon = window_icon(window, 32);
    }
    return icon;
}

TEST(WindowsPrograms, OpenACaptionedWindowAndEndOnAKey) {
    for (const DemoProgram& demo : PROGRAMS) {
        SCOPED_TRACE(demo.name);
        const ProgramFolder folder(demo, false);
        const std::set<std::string> files_before = folder.files();
        const WineRun run = run_under_wine(folder, {}, EXIT_SECONDS, [&](Program& program) {
            const Window window = wait_for_titled_window(demo.caption, WINE_START_SECONDS);
            ASSERT_NE(window, 0u) << "no window titled \"" << demo.caption << "\"";

            // Wine draws the frame itself around the 640x480 client area.
            const std::vector<Window> children = child_windows(window);
            ASSERT_EQ(children.size(), 1u);
            int width = 0;
            int height = 0;
            window_size(children[0], &width, &height);
            EXPECT_EQ(width, VIDEO_WIDTH);
            EXPECT_EQ(height, VIDEO_HEIGHT);

            // SDL gives its window the icon resource named SDL_app.
            const Image icon = wait_for_window_icon(window);
            const Image expected =
                read_png(std::string(SOURCE_DIR) + "/" + demo.directory + "/" + demo.name + ".png");
            ASSERT_EQ(expected.width, 32) << "the program's icon picture could not be read";
            EXPECT_EQ(icon.width, 32) << "the window has no 32x32 icon";
            if (icon.width == 32) {
                EXPECT_TRUE(images_near(icon, expected, WINDOW_ICON_TOLERANCE))
                    << "the window's icon is not the program's";
            }

            send_close_request(window);
            EXPECT_FALSE(wait_for_exit(program, SETTLE_SECONDS).has_value())
                << "a close request must not end the program";
            ASSERT_TRUE(press_key(window, "a"));
        });
        if (testing::Test::HasFatalFailure()) {
            return;
        }
        EXPECT_EQ(run.status, std::optional<int>(0)) << end_signal_note(run);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(folder.files(), files_before) << "the programs write no files";
    }
}

TEST(WindowsPrograms, ExitWithOneWhenTheDisplayCannotBeSetUp) {
    for (const DemoProgram& demo : PROGRAMS) {
        for (const char* setting : {"SDL_VIDEODRIVER=no_such_driver", "SDL_VIDEODRIVER=dummy"}) {
            SCOPED_TRACE(std::string(demo.name) + ", " + setting);
            const ProgramFolder folder(demo, false);
            const std::set<std::string> files_before = folder.files();
            const WineRun run = run_under_wine(folder, {setting}, EXIT_SECONDS);
            EXPECT_EQ(run.status, std::optional<int>(1)) << end_signal_note(run);
            EXPECT_EQ(run.output, "");
            EXPECT_EQ(folder.files(), files_before) << "the programs write no files";
        }
    }
}

}  // namespace
