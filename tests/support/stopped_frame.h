// A frame of a learner's scene that does not end, or that crashes, as the
// tools stop it and name it: the stand-ins' runs (tools/calls, the rule
// checks: recording/frame_watch.cpp) and the real programs under the frame
// hook (tools/run, tools/make-pictures, the tests of real windows:
// hooks/frame_hook.cpp) alike, in the same words. Everything here may be
// called from a signal handler: text goes out with write(2).
#pragma once

#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <cstdio>

// How long one frame may take before it is stopped. A frame takes
// milliseconds; ten seconds is far beyond any scene on a loaded machine,
// and short enough that a scene stuck in an endless loop is named at once.
constexpr int FRAME_SECONDS = 10;
// The status of a program whose frame was stopped, as timeout(1) gives it.
constexpr int FRAME_STOPPED_STATUS = 124;

// The words that name a frame that did not end, as printf formats them
// (the program, the frame, the limit in seconds), then where its last OpenGL
// call was (the file and the line), or that it made none. The web editor
// says the same (tools/make-web-site reads them from here).
constexpr const char* FRAME_TOO_LONG_WORDS =
    "%s's frame %ld did not end within %ld s: draw_frame never returned (an endless loop?)";
constexpr const char* LAST_CALL_WORDS = "; its last OpenGL call in the frame was at %s:%d";
constexpr const char* NO_CALL_WORDS = "; it made no OpenGL call in the frame before that";

// The words for a scene that ends the program itself, in frame N: with
// exit(3) (or std::exit, _exit, _Exit: the routine, its status), and with an
// exception that nothing caught (its type, then its what()).
constexpr const char* SCENE_EXIT_WORDS = "%s's scene called %s(%d) in frame %ld";
constexpr const char* UNCAUGHT_WORDS = "%s's scene threw %s in frame %ld, and nothing caught it";
constexpr const char* WHAT_WORDS = ": what() is \"%s\"";
// The words for a program ended by SIGKILL, which nothing inside it can
// catch or name (the tools say it from the status, tools/ending-lib.sh).
constexpr const char* KILLED_WORDS =
    "%s was killed by SIGKILL, which no program can catch: the system ends a program so when it "
    "runs out of memory";

// A file that takes the sentences too, where one is open (the frame hook's
// `ending`), so that a tool can tell that the program's end was named.
inline int also_said_to = -1;

inline void say(const char* text) {
    ssize_t ignored = write(STDERR_FILENO, text, strlen(text));
    if (also_said_to >= 0) {
        ignored = write(also_said_to, text, strlen(text));
    }
    (void)ignored;
}

// "gl_x's frame 0 did not end within 10 s: draw_frame never returned (an
// endless loop?)", without a line end.
inline void say_frame_too_long(const char* program, long frame, long seconds) {
    char sentence[256];
    std::snprintf(sentence, sizeof sentence, FRAME_TOO_LONG_WORDS, program, frame, seconds);
    say(sentence);
}

// "gl_x crashed in frame 0 (SIGSEGV)", without a line end.
inline void say_crashed(const char* program, long frame, int number) {
    char sentence[256];
    std::snprintf(sentence, sizeof sentence, "%s crashed in frame %ld (SIG%s)", program, frame,
                  sigabbrev_np(number));
    say(sentence);
}

// "gl_x's scene called exit(3) in frame 0", without a line end.
inline void say_scene_exit(const char* program, const char* routine, int status, long frame) {
    char sentence[256];
    std::snprintf(sentence, sizeof sentence, SCENE_EXIT_WORDS, program, routine, status, frame);
    say(sentence);
}

// "gl_x's scene threw std::runtime_error in frame 0, and nothing caught it:
// what() is "boom"", without a line end; `what` may be null.
inline void say_uncaught(const char* program, const char* type, long frame, const char* what) {
    char sentence[1024];
    std::snprintf(sentence, sizeof sentence, UNCAUGHT_WORDS, program, type, frame);
    say(sentence);
    if (what != nullptr) {
        std::snprintf(sentence, sizeof sentence, WHAT_WORDS, what);
        say(sentence);
    }
}

// Runs `handler` on each signal of a crash, on a stack of its own, so that
// a stack overflow is named too.
inline void catch_crashes(void (*handler)(int)) {
    static char handler_stack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = handler_stack;
    stack.ss_size = sizeof handler_stack;
    sigaltstack(&stack, nullptr);
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_ONSTACK | SA_NODEFER;
    for (const int number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        sigaction(number, &action, nullptr);
    }
}

// Ends the process by the crash's own signal, as the crash would have.
inline void end_by_signal(int number) {
    signal(number, SIG_DFL);
    raise(number);
}
