// The real programs as the window tests start them.
#include "demo_programs.h"

#include <signal.h>
#include <string.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "../stopped_frame.h"
#include "hooked_run.h"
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

Window start_with_window(const DemoProgram& demo, Running& running) {
    // Under the frame hook, which names how a scene ended the program (a
    // crash, an exit, an exception nothing caught) in what it prints.
    running.program = start_program(program_path(demo), frame_hook_environment());
    const Window window = wait_for_window(running.program.pid, START_SECONDS);
    if (window == 0) {
        // Why: how it ended, if it did, and what it printed. A crash is
        // said as the frame hook says one, so that it reads as one fault
        // with the hook's and the stand-ins' words for it.
        const std::optional<int> status = wait_for_exit(running.program, 0.5);
        const int signal_number = running.program.end_signal;
        // (Where it printed, the frame hook said how it ended.)
        const bool crashed =
            status == -1 && program_output(running.program).empty() &&
            (signal_number == SIGSEGV || signal_number == SIGBUS || signal_number == SIGFPE ||
             signal_number == SIGILL || signal_number == SIGABRT);
        char killed[512];
        std::snprintf(killed, sizeof killed, KILLED_WORDS, demo.name);
        const std::string ended =
            status == -1 && signal_number == SIGKILL ? std::string(killed + std::strlen(demo.name))
            : crashed ? std::string(" crashed (SIG") + sigabbrev_np(signal_number) +
                            ") before its window was seen"
            : !status.has_value() ? " opened no window: it is still running"
            : *status == -1
                ? std::string(" opened no window: SIG") + sigabbrev_np(signal_number) + " ended it"
                : " opened no window: it ended with status " + std::to_string(*status);
        ADD_FAILURE() << demo.name << ended << "; it printed: \"" << program_output(running.program)
                      << "\"";
    }
    const std::string expected = expected_sdl_implementation();
    const std::string loaded = loaded_sdl_implementation(running.program.pid);
    if (window != 0 && !expected.empty() && loaded == "none") {
        // Ended already: how is the fault, not the library.
        const std::optional<int> status = wait_for_exit(running.program, 0.5);
        ADD_FAILURE() << demo.name << " ended as its window showed ("
                      << (status == -1
                              ? std::string("SIG") + sigabbrev_np(running.program.end_signal)
                          : status ? "status " + std::to_string(*status)
                                   : std::string("still running"))
                      << "); it printed: \"" << program_output(running.program) << "\"";
    } else if (window != 0 && !expected.empty()) {
        EXPECT_EQ(loaded, expected);
    }
    return window;
}
