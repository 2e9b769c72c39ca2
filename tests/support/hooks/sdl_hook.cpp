// The Windows frame hook, a test-only stand-in for SDL.dll: it exports what
// the programs import from SDL, forwards all of it to the real library
// (renamed SDL_real.dll beside the program) and wraps SDL_GL_SwapBuffers to
// count the presented frames, save chosen ones and post a key press after a
// number of them, as the Linux hook does. Its settings come from GLDEMOS_HOOK
// (see README.md beside this file). Its report adds, beside the frames, the
// depth buffer size the program asked for ("depth_requested N", 0 if it did
// not ask) and the one it got ("depth_bits N").
//
// The report is written from SDL_Quit, on the program's own thread while
// everything still runs, and not from an exit handler: an exit handler of a
// DLL runs while Windows detaches the DLL, as the process ends, and under
// wine a 32-bit program's report was now and then lost there.
#include <GL/gl.h>
#include <SDL.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hook_frames.h"

namespace {

struct Hook {
    bool ready = false;
    HookSettings settings;
    long frames = 0;
    int depth_requested = 0;
    GLint depth_bits = 0;
};

Hook hook;

std::string setting(const char* name) {
    char value[1024];
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// The real library's routine `name`, to be cast to its own type.
using Routine = void (*)();
Routine real(const char* name) {
    static HMODULE library = LoadLibraryA("SDL_real.dll");
    return reinterpret_cast<Routine>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

void write_report() {
    FILE* out = std::fopen(hook.settings.report.c_str(), "w");
    if (out != nullptr) {
        std::fprintf(out, "frames %ld\ndepth_requested %d\ndepth_bits %d\n", hook.frames,
                     hook.depth_requested, static_cast<int>(hook.depth_bits));
        std::fclose(out);
    }
}

void set_up() {
    hook.ready = true;
    hook.settings = parse_hook_settings(setting("GLDEMOS_HOOK").c_str());
}

}  // namespace

extern "C" void SDL_GL_SwapBuffers() {
    using Swap = void (*)();
    static Swap real_swap = reinterpret_cast<Swap>(real("SDL_GL_SwapBuffers"));
    if (!hook.ready) {
        set_up();
        glGetIntegerv(GL_DEPTH_BITS, &hook.depth_bits);
    }
    if (chosen(hook.settings, hook.frames)) {
        save_frame(hook.settings.dir, hook.frames);
    }
    real_swap();
    hook.frames += 1;
    if (hook.frames == hook.settings.quit_after) {
        using Push = int (*)(SDL_Event*);
        static Push push = reinterpret_cast<Push>(real("SDL_PushEvent"));
        SDL_Event key = key_press();
        push(&key);
    }
}

extern "C" int SDL_GL_SetAttribute(SDL_GLattr attribute, int value) {
    using SetAttribute = int (*)(SDL_GLattr, int);
    static SetAttribute real_set = reinterpret_cast<SetAttribute>(real("SDL_GL_SetAttribute"));
    if (attribute == SDL_GL_DEPTH_SIZE) {
        hook.depth_requested = value;
    }
    return real_set(attribute, value);
}

extern "C" void SDL_Quit() {
    using Quit = void (*)();
    static Quit real_quit = reinterpret_cast<Quit>(real("SDL_Quit"));
    if (hook.ready && !hook.settings.report.empty()) {
        write_report();
    }
    real_quit();
}
