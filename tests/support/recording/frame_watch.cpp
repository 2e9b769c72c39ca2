// The watch over the stand-ins' frames: an alarm for the frame's time limit
// and handlers for the signals of a crash, which write their sentence with
// write(2) from text made ready before the frame began.
#include "frame_watch.h"

#include "../frame_limit.h"
#include "recording.h"

#if !defined(__EMSCRIPTEN__)
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <cstdio>

namespace {

const char* watched_program = "";
long watched_frame = 0;
// A stack of its own for the handlers, so that a stack overflow is named too.
alignas(16) char handler_stack[64 * 1024];

constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void say(const char* text) {
    ssize_t ignored = write(STDERR_FILENO, text, strlen(text));
    (void)ignored;
}

// "; its last OpenGL call in the frame was at FILE:LINE", or that it made none.
void say_last_call() {
    const char* file = last_noted_file();
    if (file == nullptr) {
        say("; it made no OpenGL call in the frame before that\n");
        return;
    }
    char line[32];
    std::snprintf(line, sizeof line, ":%d\n", last_noted_line());
    say("; its last OpenGL call in the frame was at ");
    say(file);
    say(line);
}

void frame_too_long(int) {
    char head[256];
    std::snprintf(head, sizeof head,
                  "%s's frame %ld did not end within %d s: draw_frame never returned (an endless "
                  "loop?)",
                  watched_program, watched_frame, FRAME_SECONDS);
    say(head);
    say_last_call();
    _exit(124);
}

void crashed(int number) {
    char head[256];
    std::snprintf(head, sizeof head, "%s crashed in frame %ld (SIG%s)", watched_program,
                  watched_frame, sigabbrev_np(number));
    say(head);
    say_last_call();
    // Ended by its own signal, as the crash would have ended it.
    signal(number, SIG_DFL);
    raise(number);
}

void install() {
    stack_t stack{};
    stack.ss_sp = handler_stack;
    stack.ss_size = sizeof handler_stack;
    sigaltstack(&stack, nullptr);
    struct sigaction action = {};
    action.sa_handler = crashed;
    action.sa_flags = SA_ONSTACK | SA_NODEFER;
    for (const int number : CRASH_SIGNALS) {
        sigaction(number, &action, nullptr);
    }
    action.sa_handler = frame_too_long;
    sigaction(SIGALRM, &action, nullptr);
}

}  // namespace

void watch_frame(const char* program, long frame) {
    static const bool installed = (install(), true);
    (void)installed;
    watched_program = program;
    watched_frame = frame;
    alarm(FRAME_SECONDS);
}

void end_frame_watch() {
    alarm(0);
}

#else

void watch_frame(const char*, long) {}
void end_frame_watch() {}

#endif
