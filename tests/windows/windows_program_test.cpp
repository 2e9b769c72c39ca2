// The real Windows programs under wine, in real windows on the test's X
// server: caption, client area, the pictures of chosen frames, the key that
// ends them, the exit status when the display cannot be set up, and no
// output and no file of their own.
//
// GLDEMOS_WINDOWS_BUILD names one Windows build directory (its bin/ holds
// the programs, hook/ the stand-in SDL.dll) and GLDEMOS_WINDOWS_SDL the real
// SDL.dll of that architecture; tools/test sets up the wine prefix.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "cube_probes.h"
#include "demo_programs.h"
#include "pixels.h"
#include "process.h"
#include "rotation_probes.h"
#include "rotation_scaling/draw_frame.h"
#include "triangle_probes.h"
#include "x_window.h"

namespace fs = std::filesystem;

namespace {

// Wine starts a program in well under a second once its prefix exists.
constexpr double WINE_START_SECONDS = 30.0;
// How long a program is given to act on an event that must change nothing.
constexpr double SETTLE_SECONDS = 0.5;

std::string setting(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        ADD_FAILURE() << name << " is not set: tools/test runs these tests";
        return "";
    }
    return value;
}

// A private folder holding one program and SDL, as a user unpacks them;
// with `hooked`, SDL.dll is the frame-counting stand-in and the real one
// SDL_real.dll. Removed with all that is in it.
struct ProgramFolder {
    fs::path dir;
    fs::path exe;
    ProgramFolder(const DemoProgram& demo, bool hooked) {
        char pattern[] = "/tmp/gldemos-windows-XXXXXX";
        dir = mkdtemp(pattern);
        const fs::path build = setting("GLDEMOS_WINDOWS_BUILD");
        exe = dir / (std::string(demo.name) + ".exe");
        fs::copy_file(build / "bin" / exe.filename(), exe);
        if (hooked) {
            fs::copy_file(build / "hook" / "SDL.dll", dir / "SDL.dll");
            fs::copy_file(setting("GLDEMOS_WINDOWS_SDL"), dir / "SDL_real.dll");
        } else {
            fs::copy_file(setting("GLDEMOS_WINDOWS_SDL"), dir / "SDL.dll");
        }
    }
    ~ProgramFolder() {
        fs::remove_all(dir);
    }
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
};

// Wine's 32-bit loader now and then crashes in its own code when a process
// ends while one of its threads is still starting (SDL_Init starts the
// multimedia timer's thread): wine then dies of a Unix signal, where a fault
// of the program itself would end it with a Windows exception code. Windows
// ends such a process soundly, so a run that wine did not survive is run
// again, WINE_ATTEMPTS times in all, and each repeat is reported.
constexpr int WINE_ATTEMPTS = 3;

// How a run under wine ended.
struct WineRun {
    std::optional<int> status;  // as wait_for_exit gives it
    int end_signal = 0;         // the signal that ended wine in every attempt
    std::string output;
};

// Runs the program in `folder` under wine with `env` added, has
// `while_running` do the test's part meanwhile, and gives it `seconds` to
// end; repeated while wine dies of a signal (see WINE_ATTEMPTS).
template <typename WhileRunning>
WineRun run_under_wine(const ProgramFolder& folder, const std::vector<std::string>& env,
                       double seconds, WhileRunning while_running) {
    for (int attempt = 1;; ++attempt) {
        Running running{start_program("wine", env, {folder.exe.string()})};
        while_running(running.program);
        if (testing::Test::HasFatalFailure()) {
            return {};
        }
        const std::optional<int> status = wait_for_exit(running.program, seconds);
        const int end_signal = running.program.end_signal;
        if (end_signal == 0 || attempt == WINE_ATTEMPTS) {
            return {status, end_signal, program_output(running.program)};
        }
        std::printf("wine died of signal %d (attempt %d of %d); running the program again\n",
                    end_signal, attempt, WINE_ATTEMPTS);
    }
}

// A run under wine that only waits for the program to end.
WineRun run_under_wine(const ProgramFolder& folder, const std::vector<std::string>& env,
                       double seconds) {
    return run_under_wine(folder, env, seconds, [](Program&) {});
}

// What a failed exit-status check adds when a signal ended wine.
std::string end_signal_note(const WineRun& run) {
    return run.end_signal == 0
               ? std::string()
               : "wine died of signal " + std::to_string(run.end_signal) + " in every attempt";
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
    const WineRun run =
        run_under_wine(folder,
                       {"GLDEMOS_HOOK_CAPTURE=" + capture, "GLDEMOS_HOOK_DIR=Z:" + out.string(),
                        "GLDEMOS_HOOK_QUIT_AFTER=" + std::to_string(quit_after),
                        "GLDEMOS_HOOK_REPORT=Z:" + (out / "report").string()},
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
        EXPECT_EQ(pictures[frame].width, 640) << name;
    }
    return pictures;
}

TEST(WindowsPrograms, ChosenFramesShowTheScenes) {
    {
        SCOPED_TRACE("gl_template");
        const Image black = hooked_frames(program_named("gl_template"), {0}, 1)[0];
        EXPECT_TRUE(images_near(black, Image{640, 480, std::vector<Rgb>(640 * 480, Rgb{0, 0, 0})},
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
