// What every real program shares in a real window, for each program in the
// list: caption, size, the keys that end it, the events that do not, and
// the exit status when the display cannot be set up.
#include <gtest/gtest.h>

#include <string>

#include "demo_programs.h"
#include "display.h"
#include "hooked_run.h"
#include "process.h"
#include "sdl_implementation.h"
#include "x_window.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// How long a program is given to act on an event that must change nothing.
constexpr double SETTLE_SECONDS = 0.5;

// For an OpenGL error, which glGetError cannot place (inside glBegin and
// glEnd it cannot even be asked): the calls that the recording of the
// program's scene finds at fault, at their lines, where its tools/calls
// build is at hand.
std::string recorded_place(const std::string& program, const std::string& fault) {
    const std::string calls = std::string(DEMO_BIN_DIR) + "/calls/" + program;
    if (fault.find("glGetError reports") == std::string::npos || access(calls.c_str(), X_OK) != 0) {
        return "";
    }
    Program recording = start_program(calls, {}, {"--faults"});
    wait_for_exit(recording, emulated_seconds(20));
    kill_program(recording);
    const std::string placed = program_output(recording);
    return placed.empty() ? "" : "\nThe recording of its scene places the call:\n" + placed;
}

TEST(RealPrograms, OpenACaptionedWindowAndEndOnAnyKey) {
    for (const DemoProgram& demo : PROGRAMS) {
        for (const char* key : {"a", "Shift_L"}) {
            SCOPED_TRACE(std::string(demo.name) + ", key " + key);
            Running running;
            const Window window = start_with_window(demo, running);
            ASSERT_NE(window, 0u);

            // sdl12-compat maps the window before the caption is set, so the
            // title is read once it has been given; it keeps the icon title to
            // itself, so only the classic library shows it on X.
            const bool classic = expected_sdl_implementation() == "classic";
            const WindowNames names = wait_for_title(window, demo.caption, START_SECONDS, classic);
            EXPECT_EQ(names.title, demo.caption);
            if (classic) {
                EXPECT_TRUE(names.has_icon_title) << "the icon title must be set";
                EXPECT_EQ(names.icon_title, "");
            }
            int width = 0;
            int height = 0;
            window_size(window, &width, &height);
            EXPECT_EQ(width, VIDEO_WIDTH);
            EXPECT_EQ(height, VIDEO_HEIGHT);

            send_close_request(window);
            EXPECT_FALSE(wait_for_exit(running.program, SETTLE_SECONDS).has_value())
                << "a close request must not end the program";

            ASSERT_TRUE(press_key(window, key));
            EXPECT_EQ(wait_for_exit(running.program, EXIT_SECONDS), std::optional<int>(0));
            EXPECT_EQ(program_output(running.program), "") << "the programs print nothing";
        }
    }
}

// The frame's rules hold in the real program on the real OpenGL: after some
// frames of its scene, no error, and the rendering state as the frame set it.
TEST(RealPrograms, LeaveTheRenderingStateAsTheFrameSetIt) {
    constexpr long FRAMES = 5;
    for (const DemoProgram& demo : PROGRAMS) {
        SCOPED_TRACE(demo.name);
        const HookedRun run = run_hooked(program_path(demo), state_after_settings(FRAMES));
        ASSERT_EQ(run.status, std::optional<int>(0)) << "output: " << run.output;
        for (const std::string& fault : frame_state_faults(demo.name, FRAMES, run.report)) {
            ADD_FAILURE() << fault << recorded_place(demo.name, fault);
        }
    }
}

// A start-up race shows up as an odd run among many.
TEST(RealPrograms, StartAndEndTwentyTimesInARow) {
    // Under an emulator a window shows long before SDL listens to it, so a
    // key sent at once is lost now and then: the race this looks for is the
    // native one.
    if (emulated_seconds(1.0) > 1.0) {
        GTEST_SKIP() << "the start-up race is looked for natively, not under an emulator";
    }
    // The race is the frame's, between the window and SDL, whatever the
    // scene: one program's quick run (tools/test NAME) leaves it to the
    // full run, which looks for it with every program.
    if (std::getenv("GLDEMOS_PROGRAM") != nullptr) {
        GTEST_SKIP() << "the start-up race is the frame's; the full run looks for it";
    }
    constexpr int RUNS = 20;
    for (const DemoProgram& demo : PROGRAMS) {
        int clean = 0;
        for (int run = 0; run < RUNS; ++run) {
            SCOPED_TRACE(testing::Message() << demo.name << ", run " << run + 1);
            Running running;
            const Window window = start_with_window(demo, running);
            ASSERT_NE(window, 0u);
            ASSERT_TRUE(press_key(window, "space"));
            const std::optional<int> status = wait_for_exit(running.program, EXIT_SECONDS);
            EXPECT_EQ(status, std::optional<int>(0));
            clean += status == std::optional<int>(0) ? 1 : 0;
        }
        EXPECT_EQ(clean, RUNS) << demo.name;
    }
}

// SDL_VIDEODRIVER picks the failure on both implementations: an unknown
// driver fails SDL_Init, the dummy driver has no OpenGL video mode.
TEST(RealPrograms, ExitWithOneWhenTheDisplayCannotBeSetUp) {
    const struct {
        const char* name;
        const char* setting;
    } failures[] = {
        {"SDL_Init fails", "SDL_VIDEODRIVER=gldemos-no-such-driver"},
        {"the video mode fails", "SDL_VIDEODRIVER=dummy"},
    };
    for (const DemoProgram& demo : PROGRAMS) {
        for (const auto& failure : failures) {
            SCOPED_TRACE(std::string(demo.name) + ": " + failure.name);
            Running running{start_program(program_path(demo), {failure.setting})};
            EXPECT_EQ(wait_for_exit(running.program, EXIT_SECONDS), std::optional<int>(1));
            EXPECT_EQ(program_output(running.program), "");
        }
    }
}

}  // namespace
