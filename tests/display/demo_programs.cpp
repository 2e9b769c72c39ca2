// The real programs as the window tests start them.
#include "demo_programs.h"

#include <cstdio>

#include "sdl_implementation.h"

// Starts a demo from DEMO_BIN_DIR and waits for its window; the caller's Running holds the
// process, so leaving its scope kills the program and deletes its output file.
std::string program_path(const DemoProgram& program) {
    return std::string(DEMO_BIN_DIR) + "/" + program.name;
}

Running::~Running() {
    kill_program(program);
    std::remove(program.output_path.c_str());
}

Window start_with_window(const DemoProgram& demo, Running& running) {
    running.program = start_program(program_path(demo));
    const Window window = wait_for_window(running.program.pid, START_SECONDS);
    EXPECT_NE(window, 0u) << demo.name << " opened no window";
    const std::string expected = expected_sdl_implementation();
    // Without a window, or with no implementation named, there is nothing to compare.
    if (window != 0 && !expected.empty()) {
        EXPECT_EQ(loaded_sdl_implementation(running.program.pid), expected);
    }
    return window;
}
