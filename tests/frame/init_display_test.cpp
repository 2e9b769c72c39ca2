// The display set-up against the recording stand-ins: its calls in order, and
// the two ways it fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "display.h"
#include "expect_calls.h"
#include "frame.h"
#include "recording.h"

namespace {

uint64_t bits_of(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(InitDisplay, MakesTheSetUpCallsInOrder) {
    reset_recording();
    SDL_Surface* slot = nullptr;
    init_display("A caption", &slot);

    EXPECT_EQ(slot, &fake_surface);
    const std::string size = std::to_string(VIDEO_WIDTH) + ", " + std::to_string(VIDEO_HEIGHT);
    // Two calls beyond the bare set-up: the 24-bit depth buffer, without
    // which SDL 2's Wayland driver and some Windows drivers give 16 bits
    // and draw the cube's edges wrong, and mouse motion kept out of the
    // event queue.
    const std::vector<std::string> expected = {
        "SDL_Init(0x10FFFF)",
        "SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24)",
        "SDL_SetVideoMode(" + size + ", 32, 0x40000003)",
        "SDL_WM_SetCaption(\"A caption\", \"\")",
        "SDL_EventState(4, 0)",
        "glViewport(0, 0, " + size + ")",
        "glMatrixMode(GL_PROJECTION)",
        "glLoadIdentity()",
        "gluPerspective(" + arg(PROJECTION_FOVY) + ", " + arg(PROJECTION_ASPECT) + ", " +
            arg(PROJECTION_NEAR) + ", " + arg(PROJECTION_FAR) + ")",
        "glMatrixMode(GL_MODELVIEW)",
        "glLoadIdentity()",
        "glShadeModel(GL_SMOOTH)",
        "glClearColor(0, 0, 0, 0)",
        "glClearDepth(1)",
        "glEnable(GL_DEPTH_TEST)",
        "glDepthFunc(GL_LEQUAL)",
        "glEnable(GL_COLOR_MATERIAL)",
        "glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST)",
    };
    EXPECT_CALLS(recorded_calls(), expected);
}

// The window and the projection every program has, which every other test
// reads from display.h: a change there changes what the programs are.
TEST(InitDisplay, WindowAndProjectionAreTheSpecifiedOnes) {
    EXPECT_EQ(VIDEO_WIDTH, 640) << "the programs' window is 640x480";
    EXPECT_EQ(VIDEO_HEIGHT, 480) << "the programs' window is 640x480";
    EXPECT_EQ(PROJECTION_FOVY, 40.0) << "the programs' field of view is 40 degrees";
    EXPECT_EQ(PROJECTION_NEAR, 1.0) << "the programs' near plane is at 1";
    EXPECT_EQ(PROJECTION_FAR, 200.0) << "the programs' far plane is at 200";
}

// The recorded aspect, printed with 17 digits, names one double only: the
// stored constant, one unit in the last place below the quotient.
TEST(InitDisplay, AspectIsTheStoredConstantBitForBit) {
    EXPECT_EQ(bits_of(PROJECTION_ASPECT), 0x3FF5555555555554u);
    EXPECT_EQ(bits_of(std::strtod("1.333333333333333", nullptr)), 0x3FF5555555555554u);
    EXPECT_EQ(bits_of(double(VIDEO_WIDTH) / VIDEO_HEIGHT), 0x3FF5555555555555u);
    EXPECT_NE(arg(double(VIDEO_WIDTH) / VIDEO_HEIGHT), "1.333333333333333");
}

// The environment a program starts with, the variable then read and what
// the set-up leaves in it.
struct EnvironmentDefault {
    const char* name;
    std::vector<std::string> environment;  // "NAME=value", or "NAME" unset
    const char* variable;
    const char* after_set_up;
};

// The set-up picks SDL's video and audio drivers and sdl12-compat's direct
// drawing path only where the user has made no choice of their own (an
// empty value is none); the video driver follows the display there is.
TEST(InitDisplay, ChoosesDriversAndDrawingPathUnlessTheUserHas) {
    const EnvironmentDefault cases[] = {
        {"an X display",
         {"SDL_VIDEODRIVER", "DISPLAY=:5", "WAYLAND_DISPLAY"},
         "SDL_VIDEODRIVER",
         "x11"},
        {"X and Wayland",
         {"SDL_VIDEODRIVER", "DISPLAY=:5", "WAYLAND_DISPLAY=wayland-0"},
         "SDL_VIDEODRIVER",
         "x11"},
        {"Wayland alone",
         {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY=wayland-0"},
         "SDL_VIDEODRIVER",
         "wayland"},
        {"Wayland, DISPLAY empty",
         {"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY=wayland-0"},
         "SDL_VIDEODRIVER",
         "wayland"},
        {"no display", {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}, "SDL_VIDEODRIVER", "x11"},
        {"WAYLAND_DISPLAY empty",
         {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY="},
         "SDL_VIDEODRIVER",
         "x11"},
        {"the driver empty", {"SDL_VIDEODRIVER=", "DISPLAY=:5"}, "SDL_VIDEODRIVER", "x11"},
        {"the user's driver",
         {"SDL_VIDEODRIVER=dummy", "WAYLAND_DISPLAY=wayland-0"},
         "SDL_VIDEODRIVER",
         "dummy"},
        {"no audio driver", {"SDL_AUDIODRIVER"}, "SDL_AUDIODRIVER", "dummy"},
        {"audio driver empty", {"SDL_AUDIODRIVER="}, "SDL_AUDIODRIVER", "dummy"},
        {"the user's audio driver", {"SDL_AUDIODRIVER=alsa"}, "SDL_AUDIODRIVER", "alsa"},
        {"no scaling choice", {"SDL12COMPAT_OPENGL_SCALING"}, "SDL12COMPAT_OPENGL_SCALING", "0"},
        {"the user's scaling", {"SDL12COMPAT_OPENGL_SCALING=1"}, "SDL12COMPAT_OPENGL_SCALING", "1"},
    };
    for (const EnvironmentDefault& c : cases) {
        SCOPED_TRACE(c.name);
        reset_recording();
        const ChildRun run = run_in_child([&c] {
            for (const std::string& setting : c.environment) {
                const std::size_t equals = setting.find('=');
                if (equals == std::string::npos) {
                    unsetenv(setting.c_str());
                } else {
                    setenv(setting.substr(0, equals).c_str(), setting.c_str() + equals + 1, 1);
                }
            }
            SDL_Surface* slot = nullptr;
            init_display("A caption", &slot);
            const char* value = std::getenv(c.variable);
            std::exit(value != nullptr && std::strcmp(value, c.after_set_up) == 0 ? 0 : 3);
        });
        EXPECT_EQ(run.status, 0) << "expected " << c.variable << "=" << c.after_set_up;
    }
}

struct SetUpFailure {
    const char* name;
    int init_result;
    bool video_mode_fails;
    std::vector<std::string> expected;
};

// Neither failure sets a caption or makes a GL call; only a failed video mode
// shuts SDL down, and exactly once.
TEST(InitDisplay, FailureEndsWithStatusOne) {
    const std::string video_mode = "SDL_SetVideoMode(" + std::to_string(VIDEO_WIDTH) + ", " +
                                   std::to_string(VIDEO_HEIGHT) + ", 32, 0x40000003)";
    const SetUpFailure failures[] = {
        {"SDL_Init fails", -1, false, {"SDL_Init(0x10FFFF)", "exit processing"}},
        {"SDL_Init gives another non-zero", 1, false, {"SDL_Init(0x10FFFF)", "exit processing"}},
        {"SDL_SetVideoMode fails",
         0,
         true,
         {"SDL_Init(0x10FFFF)", "SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24)", video_mode,
          "SDL_Quit()", "exit processing"}},
    };
    for (const SetUpFailure& failure : failures) {
        SCOPED_TRACE(failure.name);
        reset_recording();
        fake_sdl.init_result = failure.init_result;
        fake_sdl.video_mode_fails = failure.video_mode_fails;
        const ChildRun run = run_in_child([] { run_app("Never shown", [] {}); });
        EXPECT_EQ(run.status, 1);
        EXPECT_CALLS(run.calls, failure.expected);
    }
}

TEST(EndProgram, ExitsWithTheStatusThroughExitProcessing) {
    for (const int status : {0, 1}) {
        SCOPED_TRACE(status);
        reset_recording();
        const ChildRun run = run_in_child([status] { end_program(status); });
        EXPECT_EQ(run.status, status);
        EXPECT_CALLS(run.calls, std::vector<std::string>{"exit processing"});
    }
}

}  // namespace
