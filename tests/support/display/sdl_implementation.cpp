// Reads the loaded SDL 1.2 library off a process's memory map.
#include "sdl_implementation.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Whether a line of a memory map maps a file whose name begins with `prefix`.
bool maps_library(const std::string& line, const std::string& prefix) {
    const std::size_t slash = line.rfind('/');
    return slash != std::string::npos && line.compare(slash + 1, prefix.size(), prefix) == 0;
}

}  // namespace

std::string loaded_sdl_implementation(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    bool sdl12 = false;
    bool sdl2 = false;
    while (std::getline(maps, line)) {
        sdl12 = sdl12 || maps_library(line, "libSDL-1.2.so");
        sdl2 = sdl2 || maps_library(line, "libSDL2-2.0.so");
    }
    if (!sdl12) {
        return "none";
    }
    // sdl12-compat loads SDL 2 as soon as it is itself loaded; the classic
    // library never does. Where the file lives and what it is called say
    // nothing: on some systems the system's libSDL-1.2 is sdl12-compat.
    return sdl2 ? "compat" : "classic";
}

std::string expected_sdl_implementation() {
    const char* value = std::getenv("GLDEMOS_SDL_IMPL");
    return value == nullptr ? "" : value;
}

int skip_unless_intended_sdl_implementation() {
    // A test that only starts the programs need not link SDL itself; loading
    // it here finds the library that the programs it starts will load.
    dlopen("libSDL-1.2.so.0", RTLD_NOW | RTLD_LOCAL);
    const std::string expected = expected_sdl_implementation();
    if (expected == "classic" && loaded_sdl_implementation(getpid()) == "compat") {
        std::printf(
            "Skipped: this system's libSDL-1.2 is sdl12-compat; the classic SDL 1.2 "
            "library is not installed.\n");
        return SKIP_STATUS;
    }
    return 0;
}
