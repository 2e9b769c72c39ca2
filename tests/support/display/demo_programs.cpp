// The real programs as the window tests start them.
#include "demo_programs.h"

#include <cstdio>
#include <optional>
#include <string>

#include "sdl_implementation.h"

// Builds a demo's path, starts it and waits for its window, while Running owns the process: its
// destructor kills the program and then deletes its output file, so a test that returns early
// leaves neither behind.
std::string program_path(const DemoProgram& program) {
    return std::string(DEMO_BIN_DIR) + "/" + program.name;
}

Running::~Running() {
    kill_program(program);
    std::remove(program.output_path.c_str());
}

// The caller must check for 0, since the failure recorded here does not stop the calling test.
// `running` takes over the program before the wait, so its destructor ends it even when no window
// comes.
Window start_with_window(const DemoProgram& demo, Running& running) {
    running.program = start_program(program_path(demo));
    const Window window = wait_for_window(running.program.pid, START_SECONDS);
    if (window == 0) {
        // Why: how it ended, if it did, and what it printed.
        const std::optional<int> status = wait_for_exit(running.program, 0.5);
        const std::string ended =
            !status.has_value() ? "it is still running"
            : *status == -1
                ? "a signal ended it (" + std::to_string(running.program.end_signal) + ")"
                : "it ended with status " + std::to_string(*status);
        ADD_FAILURE() << demo.name << " opened no window: " << ended << "; it printed: \""
                      << program_output(running.program) << "\"";
    }
    const std::string expected = expected_sdl_implementation();
    if (window != 0 && !expected.empty()) {
        EXPECT_EQ(loaded_sdl_implementation(running.program.pid), expected);
    }
    return window;
}
