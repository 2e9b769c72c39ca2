// The pictures of chosen frames of the real Windows programs under wine,
// saved by the stand-in SDL.dll and probed as the native picture tests
// probe them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cube_probes.h"
#include "demo_programs.h"
#include "display.h"
#include "pixels.h"
#include "rotation_probes.h"
#include "rotation_scaling/draw_frame.h"
#include "triangle_probes.h"
#include "wine_programs.h"

namespace {

// Runs the program with the stand-in SDL.dll, saving `frames` and posting a
// key press after `quit_after` frames; the pictures by frame number.
std::map<int, Image> hooked_frames(const DemoProgram& demo, const std::vector<int>& frames,
                                   int quit_after) {
    const ProgramFolder folder(demo, true);
    const fs::path out = folder.dir / "frames";
    fs::create_directory(out);
    std::string capture;
    for (const int frame : frames) {
        capture += (capture.empty() ? "" : ",") + std::to_string(frame);
    }
    // Wine sees the Unix file system as drive Z:.
    const WineRun run = run_under_wine(
        folder,
        {"GLDEMOS_HOOK=capture=" + capture + ";quit_after=" + std::to_string(quit_after) +
         ";dir=Z:" + out.string() + ";report=Z:" + (out / "report").string()},
        WINE_START_SECONDS + EXIT_SECONDS);
    EXPECT_EQ(run.status, std::optional<int>(0)) << end_signal_note(run);
    std::ifstream report(out / "report");
    std::map<std::string, long> values;
    std::string name;
    long value = 0;
    while (report >> name >> value) {
        values[name] = value;
    }
    EXPECT_EQ(values["frames"], quit_after + 1) << "the key press ends the program one frame later";
    // Faces that meet at an edge need more than SDL's default 16 bits.
    EXPECT_EQ(values["depth_requested"], 24) << "the depth buffer the program asks for";
    EXPECT_GE(values["depth_bits"], 24) << "the depth buffer the program got";
    std::map<int, Image> pictures;
    for (const int frame : frames) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.ppm", frame);
        pictures[frame] = read_ppm((out / name).string());
        EXPECT_EQ(pictures[frame].width, VIDEO_WIDTH) << name;
        EXPECT_EQ(pictures[frame].height, VIDEO_HEIGHT) << name;
    }
    return pictures;
}

TEST(WindowsPrograms, ChosenFramesShowTheScenes) {
    {
        SCOPED_TRACE("gl_template");
        const Image black = hooked_frames(program_named("gl_template"), {0}, 1)[0];
        EXPECT_TRUE(images_near(black, filled(VIDEO_WIDTH, VIDEO_HEIGHT, {0, 0, 0}),
                                ALLOWABLE_ERROR_BACKGROUND));
    }
    {
        SCOPED_TRACE("gl_triangles");
        expect_triangles_picture(hooked_frames(program_named("gl_triangles"), {0}, 1)[0]);
    }
    {
        SCOPED_TRACE("gl_rotation_scaling");
        std::map<int, Image> frames =
            hooked_frames(program_named("gl_rotation_scaling"), {0, 1, 360, 361}, 362);
        expect_rotation_first_frame(frames[0], TRIANGLE_PLACEMENT);
        expect_turn_repeats(frames[0], frames[1], frames[360], frames[361]);
    }
    {
        SCOPED_TRACE("gl_rotating_cube");
        std::map<int, Image> frames =
            hooked_frames(program_named("gl_rotating_cube"), {0, 90, 135, 180, 270}, 271);
        for (const int frame : {0, 90, 180, 270}) {
            expect_cube_square_on(frames[frame], frame);
        }
        expect_cube_near_faces(frames[135], 135);
    }
}

}  // namespace
