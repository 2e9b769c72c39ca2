// The real gl_rotating_cube under the frame hook: chosen frames reached and
// saved, and the posted key press.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demo_programs.h"
#include "display.h"
#include "hooked_run.h"
#include "pixels.h"

namespace {

// The frame hook reaches chosen frames of a real program: the cube's first
// frame shows its red face, frame 90 its green one, and a key press posted
// after 91 frames ends the run after one more.
TEST(RotatingCubeProgram, HookedRunReachesChosenFrames) {
    const std::string dir = make_temporary_dir("gldemos-frames");
    const std::string report = dir + "/report";
    std::vector<std::string> environment = frame_hook_environment();
    environment.push_back("GLDEMOS_HOOK=capture=0,90;quit_after=91;dir=" + dir +
                          ";report=" + report);
    Running running{start_program(program_path(program_named("gl_rotating_cube")), environment)};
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
        EXPECT_TRUE(pixel_near(picture, VIDEO_WIDTH / 2, VIDEO_HEIGHT / 2, seen.colour, 0))
            << seen.file;
        EXPECT_TRUE(pixel_near(picture, 5, 5, {0, 0, 0}, 0)) << seen.file;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
