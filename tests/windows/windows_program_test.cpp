// The real Windows programs under wine, in real windows on the test's X
// server, every program of the build's list: caption, client area, the key
// that ends them, the exit status when the display cannot be set up, and no
// output and no file of their own.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "demo_programs.h"
#include "wine_programs.h"
#include "x_window.h"

namespace {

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
            EXPECT_EQ(width, 640);
            EXPECT_EQ(height, 480);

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
