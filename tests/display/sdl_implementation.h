// Which SDL 1.2 implementation a process has loaded, so that a test run
// meant for one of them proves that it really ran on it.
#pragma once

#include <sys/types.h>

#include <string>

// "compat" for sdl12-compat, "classic" for the classic library, "none".
std::string loaded_sdl_implementation(pid_t pid);

// The implementation this test run is meant for (GLDEMOS_SDL_IMPL), or ""
// when the run does not say.
std::string expected_sdl_implementation();
