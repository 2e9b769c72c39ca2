// The Linux frame hook, a test-only preload library for the real programs
// (LD_PRELOAD): it wraps SDL_GL_SwapBuffers to count the presented frames,
// and on request saves chosen frames as pictures, posts a key press after a
// number of frames, and reports timings and resident memory when the
// program ends. Its settings come from GLDEMOS_HOOK (see README.md beside
// this file). Its report says, beside the frames, when the first and the
// last were presented (first_frame_ns, last_frame_ns), whether the process
// has SDL 2 loaded ("sdl2_loaded 1"), as sdl12-compat does, and what
// rss_at and allocations asked for, and the rendering state after the
// frames that state_after names (gl_state.h).
#include <GL/gl.h>
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "gl_state.h"
#include "hook_frames.h"
#include "sdl_implementation.h"

namespace {

struct Hook {
    bool ready = false;
    HookSettings settings;
    long frames = 0;
    int64_t first_frame_ns = 0;
    int64_t last_frame_ns = 0;
    std::vector<std::string> extra_lines;  // resident memory and allocation counts
    unsigned long long all_at_from = 0;
    unsigned long long own_at_from = 0;
};

Hook hook;

int64_t now_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

long resident_kib() {
    FILE* status = std::fopen("/proc/self/status", "r");
    long kib = -1;
    char line[256];
    while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kib = parse_long(line + 6);
        }
    }
    if (status != nullptr) {
        std::fclose(status);
    }
    return kib;
}

void write_report() {
    FILE* out = std::fopen(hook.settings.report.c_str(), "w");
    if (out == nullptr) {
        return;
    }
    std::fprintf(out, "frames %ld\nfirst_frame_ns %lld\nlast_frame_ns %lld\n", hook.frames,
                 static_cast<long long>(hook.first_frame_ns),
                 static_cast<long long>(hook.last_frame_ns));
    for (const std::string& line : hook.extra_lines) {
        std::fprintf(out, "%s\n", line.c_str());
    }
    std::fclose(out);
}

void set_up() {
    hook.ready = true;
    hook.settings = parse_hook_settings(std::getenv("GLDEMOS_HOOK"));
    if (!hook.settings.report.empty()) {
        const bool compat = loaded_sdl_implementation(getpid()) == "compat";
        hook.extra_lines.push_back(std::string("sdl2_loaded ") + (compat ? "1" : "0"));
        std::atexit(write_report);
    }
}

// Notes the allocation counts at the first frame given and reports the
// difference at the second.
void count_allocations(long frames) {
    const std::vector<long>& allocations = hook.settings.allocations;
    if (allocations.size() != 2) {
        return;
    }
    using Counts = void (*)(unsigned long long*, unsigned long long*);
    static Counts counts = reinterpret_cast<Counts>(dlsym(RTLD_DEFAULT, "gldemos_alloc_counts"));
    if (counts == nullptr) {
        return;
    }
    unsigned long long all = 0;
    unsigned long long own = 0;
    counts(&all, &own);
    if (frames == allocations[0]) {
        hook.all_at_from = all;
        hook.own_at_from = own;
    } else if (frames == allocations[1]) {
        hook.extra_lines.push_back("allocations_all " + std::to_string(all - hook.all_at_from));
        hook.extra_lines.push_back("allocations_own " + std::to_string(own - hook.own_at_from));
    }
}

}  // namespace

extern "C" void SDL_GL_SwapBuffers() {
    using Swap = void (*)();
    static Swap real_swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers"));
    if (!hook.ready) {
        set_up();
    }
    const long frame = hook.frames;
    if (chosen(hook.settings, frame)) {
        save_frame(hook.settings.dir, frame);
    }
    if (frame + 1 == hook.settings.state_after) {
        for (const std::string& line : gl_state_lines()) {
            hook.extra_lines.push_back(line);
        }
    }
    real_swap();
    hook.last_frame_ns = now_ns();
    if (frame == 0) {
        hook.first_frame_ns = hook.last_frame_ns;
    }
    hook.frames = frame + 1;
    if (listed(hook.settings.rss_at, hook.frames)) {
        hook.extra_lines.push_back("rss_kib_at " + std::to_string(hook.frames) + " " +
                                   std::to_string(resident_kib()));
    }
    count_allocations(hook.frames);
    if (hook.frames == hook.settings.quit_after) {
        using Push = int (*)(SDL_Event*);
        static Push push = reinterpret_cast<Push>(dlsym(RTLD_DEFAULT, "SDL_PushEvent"));
        SDL_Event key = key_press();
        push(&key);
    }
}
