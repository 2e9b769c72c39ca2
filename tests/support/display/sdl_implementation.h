// Which SDL 1.2 implementation a process has loaded, so that a test run
// meant for one of them proves that it really ran on it, and is skipped
// where the machine does not have it.
#pragma once

#include <sys/types.h>

#include <string>

// "compat" for sdl12-compat, "classic" for the classic library, "none".
std::string loaded_sdl_implementation(pid_t pid);

// The implementation this test run is meant for (GLDEMOS_SDL_IMPL), or ""
// when the run does not say.
std::string expected_sdl_implementation();

// The exit status that tells ctest a test was skipped.
constexpr int SKIP_STATUS = 77;

// SKIP_STATUS, after saying why, when this run is meant for the classic
// library but the system's libSDL-1.2, which this process has loaded, is
// sdl12-compat; else 0.
int skip_unless_intended_sdl_implementation();
