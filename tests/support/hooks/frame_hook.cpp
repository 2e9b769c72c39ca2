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
//
// It also watches the scene, from the window's caption on (the end of the
// frame's set-up) to SDL_Quit: a frame that has not reached its swap within
// FRAME_SECONDS (times GLDEMOS_TIME_FACTOR, under an emulator) ends the
// program with status 124, and a crash, an exit called by the scene and an
// exception that nothing caught are named as the program ends, each in one
// sentence on the standard error:
//   gl_my_house's frame 0 did not end within 10 s: draw_frame never returned
//   (an endless loop?)
//   gl_my_house crashed in frame 0 (SIGSEGV)
//   gl_my_house's scene called exit(3) in frame 0
//   gl_my_house's scene threw std::runtime_error in frame 0, and nothing
//   caught it: what() is "boom"
// With `ending=FILE` in GLDEMOS_HOOK, the sentence goes to FILE as well, so
// that a tool that said it need not add its own.
#include <GL/gl.h>
#include <SDL.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "../scene_ends.h"
#include "../stopped_frame.h"
#include "gl_state.h"
#include "hook_frames.h"
#include "sdl_implementation.h"

namespace {

struct Hook {
    bool ready = false;
    HookSettings settings;
    std::atomic<long> frames{0};  // read by the watch's thread too
    int64_t first_frame_ns = 0;
    int64_t last_frame_ns = 0;
    std::vector<std::string> extra_lines;  // resident memory and allocation counts
    unsigned long long all_at_from = 0;
    unsigned long long own_at_from = 0;
};

Hook hook;

// When the frame being drawn (hook.frames) began; 0 until the window has
// its caption.
std::atomic<int64_t> frame_began_ns{0};
// The frame has called SDL_Quit: what ends the program now is the frame's.
std::atomic<bool> quitting{false};
// The program's own process (not a child that a library forked).
pid_t program_pid = 0;

// The frame being drawn, or -1 before the caption and after SDL_Quit.
long scene_frame() {
    return frame_began_ns.load() != 0 && !quitting.load() && getpid() == program_pid
               ? hook.frames.load()
               : -1;
}

// Ends the process at once with `status`, as _exit does: the hook's own ends
// are not the scene's (this library's _exit is the scene's, below).
[[noreturn]] void end_now(int status) {
    syscall(SYS_exit_group, status);
    __builtin_unreachable();
}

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
    std::fprintf(out, "frames %ld\nfirst_frame_ns %lld\nlast_frame_ns %lld\n", hook.frames.load(),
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
    if (!hook.settings.ending.empty()) {
        also_said_to =
            open(hook.settings.ending.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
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

void crashed(int number) {
    say_crashed(program_invocation_short_name, hook.frames.load(), number);
    say("\n");
    end_by_signal(number);
}

void* watch_frames(void*) {
    const char* factor_text = std::getenv("GLDEMOS_TIME_FACTOR");
    const long factor =
        factor_text != nullptr && parse_long(factor_text) > 0 ? parse_long(factor_text) : 1;
    const int64_t limit_ns = static_cast<int64_t>(FRAME_SECONDS) * factor * 1000000000;
    // With a report asked for, the frames presented so far are kept in
    // REPORT.frames too, for a test that gives up on a slow program.
    const std::string progress =
        hook.settings.report.empty() ? "" : hook.settings.report + ".frames";
    long noted = -1;
    // How long the frame being drawn has run, counted step by step: a step
    // counts at most twice its pause, so that a program stopped meanwhile
    // (SIGSTOP, Ctrl+Z) is not taken for a frame that never ends.
    constexpr int64_t STEP_NS = 100000000;
    int64_t last = now_ns();
    int64_t counted_began = 0;
    int64_t frame_ns = 0;
    for (;;) {
        timespec pause{0, STEP_NS};
        nanosleep(&pause, nullptr);
        const int64_t now = now_ns();
        const int64_t step = std::min(now - last, 2 * STEP_NS);
        last = now;
        const long frames = hook.frames.load();
        if (!progress.empty() && frames != noted) {
            noted = frames;
            const std::string text = std::to_string(frames) + "\n";
            const int file = open(progress.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (file >= 0) {
                ssize_t ignored = write(file, text.data(), text.size());
                (void)ignored;
                close(file);
            }
        }
        const int64_t began = frame_began_ns.load();
        if (began != counted_began) {
            counted_began = began;
            frame_ns = std::min(now - began, step);
        } else if (began != 0) {
            frame_ns += step;
        }
        if (began != 0 && frame_ns > limit_ns) {
            say_frame_too_long(program_invocation_short_name, hook.frames.load(),
                               FRAME_SECONDS * factor);
            say("\n");
            end_now(FRAME_STOPPED_STATUS);
        }
    }
    return nullptr;
}

// From the first frame on: the crash handlers and the watch's thread.
void start_watch() {
    program_pid = getpid();
    catch_crashes(crashed);
    watch_scene_ends(program_invocation_short_name, scene_frame);
    // The thread takes no signal meant for the program.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_t thread;
    if (pthread_create(&thread, nullptr, watch_frames, nullptr) == 0) {
        pthread_detach(thread);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

// The frame gives the window its caption at the end of its set-up: frame 0
// begins.
extern "C" void SDL_WM_SetCaption(const char* title, const char* icon) {
    using SetCaption = void (*)(const char*, const char*);
    static SetCaption real_set_caption =
        reinterpret_cast<SetCaption>(dlsym(RTLD_NEXT, "SDL_WM_SetCaption"));
    real_set_caption(title, icon);
    if (!hook.ready) {
        set_up();
    }
    if (frame_began_ns.load() == 0) {
        start_watch();
    }
    frame_began_ns = now_ns();
}

// After SDL_Quit the frame ends the program itself.
extern "C" void SDL_Quit() {
    using Quit = void (*)();
    static Quit real_quit = reinterpret_cast<Quit>(dlsym(RTLD_NEXT, "SDL_Quit"));
    quitting = true;
    real_quit();
}

// A scene that ends the process with _exit or _Exit, which bypass on_exit.
namespace {
[[noreturn]] void scene_ended_now(const char* routine, int status) {
    const long frame = scene_frame();
    if (frame >= 0) {
        say_scene_exit(program_invocation_short_name, routine, status, frame);
        say("\n");
    }
    end_now(status);
}
}  // namespace

extern "C" void _exit(int status) {
    scene_ended_now("_exit", status);
}

extern "C" void _Exit(int status) {
    scene_ended_now("_Exit", status);
}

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
    frame_began_ns = now_ns();
    if (listed(hook.settings.rss_at, hook.frames)) {
        hook.extra_lines.push_back("rss_kib_at " + std::to_string(hook.frames.load()) + " " +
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
