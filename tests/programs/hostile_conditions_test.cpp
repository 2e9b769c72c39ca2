// The real programs under conditions that a user or packager meets now and
// then: no display to show a window on, a fatal signal from the terminal,
// and a key press queued behind a flood of pointer motion while the program
// was held up.
#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <thread>

#include "demo_programs.h"
#include "process.h"
#include "x_window.h"

namespace {

// A program without a display gives up at once; a loaded machine may still
// need a few seconds to start it.
const double NO_DISPLAY_SECONDS = emulated_seconds(5.0);
// How long a program has to die of a fatal signal.
const double SIGNAL_SECONDS = emulated_seconds(5.0);
// The deadlock inside the signal handler came in most runs, not all.
constexpr int SIGNAL_RUNS = 3;
// The signals right after the start: one every 4 ms for the first 120 ms,
// which takes in SDL's set-up on either implementation.
constexpr int EARLY_SIGNAL_RUNS = 30;
constexpr double EARLY_SIGNAL_STEP = 0.004;
// Motion events sent while the program is stopped: more than the 127 that
// SDL 1.2's queue holds.
constexpr int BACKLOG_MOTIONS = 300;

// A display number with no server behind it.
std::string free_display() {
    for (int number = 90;; ++number) {
        struct stat info;
        const std::string n = std::to_string(number);
        if (stat(("/tmp/.X11-unix/X" + n).c_str(), &info) != 0 &&
            stat(("/tmp/.X" + n + "-lock").c_str(), &info) != 0) {
            return ":" + n;
        }
    }
}

TEST(HostileConditions, NoDisplayEndsWithStatusOneAndPrintsNothing) {
    const struct {
        const char* name;
        std::string setting;
    } cases[] = {
        {"DISPLAY unset", "DISPLAY"},
        {"no server on the display", "DISPLAY=" + free_display()},
    };
    for (const DemoProgram& demo : PROGRAMS) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(demo.name) + ": " + c.name);
            Running running{start_program(program_path(demo), {c.setting, "WAYLAND_DISPLAY"})};
            EXPECT_EQ(wait_for_exit(running.program, NO_DISPLAY_SECONDS), std::optional<int>(1));
            EXPECT_EQ(program_output(running.program), "");
        }
    }
}

// Ctrl+C and the system's request to stop (SIGTERM: timeout, a logout, a
// service manager) end the program by the signal, as they end any program,
// and it prints nothing.
TEST(HostileConditions, SigintAndSigtermEndARunningProgram) {
    for (const DemoProgram& demo : PROGRAMS) {
        for (const int stop : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(testing::Message() << demo.name << ", " << strsignal(stop));
            Running running;
            const Window window = start_with_window(demo, running);
            ASSERT_NE(window, 0u);
            wait_for_title(window, demo.caption, START_SECONDS);
            kill(running.program.pid, stop);
            EXPECT_EQ(wait_for_exit(running.program, SIGNAL_SECONDS), std::optional<int>(-1))
                << "the program did not end on " << strsignal(stop);
            EXPECT_EQ(running.program.end_signal, stop);
            EXPECT_EQ(program_output(running.program), "");
        }
    }
}

// A stop signal that comes while the program is still starting, as SDL holds
// the signals for a moment, ends it all the same: a script or a service
// manager may start a program and stop it at once. The signal goes at a
// series of moments from the start on, past the set-up's end.
TEST(HostileConditions, SigintAndSigtermRightAfterTheStartEndTheProgram) {
    const DemoProgram& demo = PROGRAMS[0];
    for (const int stop : {SIGINT, SIGTERM}) {
        for (int run = 0; run < EARLY_SIGNAL_RUNS; ++run) {
            const auto after =
                std::chrono::duration<double>(emulated_seconds(EARLY_SIGNAL_STEP * run));
            const int after_ms = static_cast<int>(after.count() * 1000.0);
            SCOPED_TRACE(testing::Message() << demo.name << ", " << strsignal(stop) << " "
                                            << after_ms << " ms after the start");
            Running running{start_program(program_path(demo))};
            std::this_thread::sleep_for(after);
            kill(running.program.pid, stop);
            EXPECT_EQ(wait_for_exit(running.program, SIGNAL_SECONDS), std::optional<int>(-1))
                << "the program did not end on " << strsignal(stop) << " sent " << after_ms
                << " ms after it started";
            EXPECT_EQ(running.program.end_signal, stop);
            EXPECT_EQ(program_output(running.program), "");
        }
    }
}

// Ctrl+\ must end the program by the signal, as it ends other programs.
TEST(HostileConditions, SigquitEndsARunningProgram) {
    for (const DemoProgram& demo : PROGRAMS) {
        for (int run = 0; run < SIGNAL_RUNS; ++run) {
            SCOPED_TRACE(testing::Message() << demo.name << ", run " << run + 1);
            Running running;
            const Window window = start_with_window(demo, running);
            ASSERT_NE(window, 0u);
            wait_for_title(window, demo.caption, START_SECONDS);
            // Let it draw a good many frames first.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            kill(running.program.pid, SIGQUIT);
            EXPECT_EQ(wait_for_exit(running.program, SIGNAL_SECONDS), std::optional<int>(-1))
                << "the program did not die of SIGQUIT";
            EXPECT_EQ(running.program.end_signal, SIGQUIT);
        }
    }
}

// The program is stopped while the pointer sweeps over its window and a key
// is pressed; once continued, it must still see the key.
TEST(HostileConditions, KeyPressBehindAMotionBacklogEndsTheProgram) {
    for (const DemoProgram& demo : PROGRAMS) {
        SCOPED_TRACE(demo.name);
        Running running;
        const Window window = start_with_window(demo, running);
        ASSERT_NE(window, 0u);
        wait_for_title(window, demo.caption, START_SECONDS);
        const std::string id = std::to_string(window);
        ASSERT_TRUE(run_command("timeout 10 xdotool windowfocus --sync " + id +
                                " mousemove --window " + id + " 100 100"));

        kill(running.program.pid, SIGSTOP);
        std::string sweep = "timeout 30 xdotool";
        for (int motion = 0; motion < BACKLOG_MOTIONS; ++motion) {
            sweep += " mousemove --window " + id + " " + std::to_string(100 + motion % 2) + " 100";
        }
        EXPECT_TRUE(run_command(sweep));
        EXPECT_TRUE(run_command("timeout 10 xdotool key a"));
        kill(running.program.pid, SIGCONT);

        EXPECT_EQ(wait_for_exit(running.program, EXIT_SECONDS), std::optional<int>(0));
    }
}

}  // namespace
