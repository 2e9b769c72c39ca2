// The real programs in real windows: caption, size, picture, the keys that
// end them, the events that do not, and the exit status when the display
// cannot be set up.
#include <gtest/gtest.h>

#include <string>

#include "demo_programs.h"
#include "pixels.h"
#include "process.h"
#include "scene_geometry.h"
#include "sdl_implementation.h"
#include "triangle_probes.h"
#include "x_window.h"

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// How long a program is given to act on an event that must change nothing.
constexpr double SETTLE_SECONDS = 0.5;
// The template clears to exact black.
constexpr int ALLOWABLE_ERROR_BLACK = 0;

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
            const WindowNames names = wait_for_title(window, demo.caption, START_SECONDS);
            EXPECT_EQ(names.title, demo.caption);
            if (expected_sdl_implementation() == "classic") {
                EXPECT_TRUE(names.has_icon_title) << "the icon title must be set";
                EXPECT_EQ(names.icon_title, "");
            }
            int width = 0;
            int height = 0;
            window_size(window, &width, &height);
            EXPECT_EQ(width, 640);
            EXPECT_EQ(height, 480);

            send_close_request(window);
            EXPECT_FALSE(wait_for_exit(running.program, SETTLE_SECONDS).has_value())
                << "a close request must not end the program";

            ASSERT_TRUE(press_key(window, key));
            EXPECT_EQ(wait_for_exit(running.program, EXIT_SECONDS), std::optional<int>(0));
            EXPECT_EQ(program_output(running.program), "") << "the programs print nothing";
        }
    }
}

TEST(RealPrograms, TemplateShowsABlackWindow) {
    Running running;
    const Window window = start_with_window(PROGRAMS[0], running);
    ASSERT_NE(window, 0u);
    const Image picture = grab_window(window);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);
    Image black{640, 480, std::vector<Rgb>(640 * 480, Rgb{0, 0, 0})};
    EXPECT_TRUE(images_near(black, picture, ALLOWABLE_ERROR_BLACK));
}

// A start-up race shows up as an odd run among many.
TEST(RealPrograms, StartAndEndTwentyTimesInARow) {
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

// The frame hook reaches chosen frames of a real program: the cube's first
// frame shows its red face, frame 90 its green one, and a key press posted
// after 91 frames ends the run after one more.
TEST(RealPrograms, HookedRunReachesChosenFrames) {
    char dir_pattern[] = "/tmp/gldemos-frames-XXXXXX";
    const std::string dir = mkdtemp(dir_pattern);
    const std::string report = dir + "/report";
    Running running{start_program(
        program_path(PROGRAMS[3]),
        {"LD_PRELOAD=" FRAME_HOOK_PATH, "GLDEMOS_HOOK_CAPTURE=0,90", "GLDEMOS_HOOK_DIR=" + dir,
         "GLDEMOS_HOOK_QUIT_AFTER=91", "GLDEMOS_HOOK_REPORT=" + report})};
    EXPECT_EQ(wait_for_exit(running.program, EXIT_SECONDS), std::optional<int>(0));
    std::ifstream counts(report);
    std::string word;
    long frames = 0;
    counts >> word >> frames;
    EXPECT_EQ(frames, 92);
    const struct {
        const char* file;
        Rgb colour;
    } frames_seen[] = {{"/frame-000000.ppm", {255, 0, 0}}, {"/frame-000090.ppm", {0, 255, 0}}};
    for (const auto& seen : frames_seen) {
        const Image picture = read_ppm(dir + seen.file);
        EXPECT_TRUE(pixel_near(picture, 320, 240, seen.colour, 0)) << seen.file;
        EXPECT_TRUE(pixel_near(picture, 5, 5, {0, 0, 0}, 0)) << seen.file;
    }
    std::filesystem::remove_all(dir);
}

// What the X server shows of gl_triangles: the same probes as the scene's own
// picture test, on the window of the real program.
TEST(RealPrograms, TrianglesShowsTheShadedTriangle) {
    Running running;
    const Window window = start_with_window(PROGRAMS[1], running);
    ASSERT_NE(window, 0u);
    wait_for_title(window, PROGRAMS[1].caption, START_SECONDS);
    Image picture = grab_window(window);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (lit_box(picture).right < 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        picture = grab_window(window);
    }
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);
    expect_triangles_picture(picture);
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
