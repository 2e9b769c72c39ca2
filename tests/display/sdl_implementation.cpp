// Reads the loaded SDL 1.2 library off a process's memory map.
#include "sdl_implementation.h"

#include <cstdlib>
#include <fstream>

// Searches the process's memory map line by line. A compat path settles the answer at once;
// another match stays provisional until the last line. An unreadable map gives "none".
std::string loaded_sdl_implementation(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    std::string found = "none";
    while (std::getline(maps, line)) {
        if (line.find("libSDL-1.2.so") == std::string::npos) {
            continue;
        }
        if (line.find("/sdl12-compat/") != std::string::npos) {
            return "compat";
        }
        found = "classic";
    }
    return found;
}

std::string expected_sdl_implementation() {
    const char* value = std::getenv("GLDEMOS_SDL_IMPL");
    // A std::string must not be built from a null pointer.
    return value == nullptr ? "" : value;
}
