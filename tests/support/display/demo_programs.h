// The real programs as the window tests start them, and a running program
// that is killed when a test leaves early.
#pragma once

#include <string>

#include "process.h"
#include "program_list.h"
#include "x_window.h"

// Generous bounds for a loaded machine; a healthy run takes a fraction.
inline const double START_SECONDS = emulated_seconds(20.0);
inline const double EXIT_SECONDS = emulated_seconds(20.0);

// The built binary of `program`.
std::string program_path(const DemoProgram& program);

// Kills the program when a test leaves early, and removes its output file.
struct Running {
    Program program;
    ~Running();
};

// Starts the program and waits for its window, checking that it runs on the
// SDL implementation that this test run is meant for; 0 if no window came.
Window start_with_window(const DemoProgram& demo, Running& running);
