// The watch over the stand-ins' frames: an alarm for the frame's time limit
// and handlers for the signals of a crash, which say so in the words of
// ../stopped_frame.h and add where the scene's last OpenGL call was, and
// the names of an exit and an uncaught exception (../scene_ends.h).
#include "frame_watch.h"

#include "recording.h"

#if !defined(__EMSCRIPTEN__)
#include <cstdio>

#include "../scene_ends.h"
#include "../stopped_frame.h"

namespace {

const char* watched_program = "";
long watched_frame = 0;
bool watching = false;

long scene_frame() {
    return watching ? watched_frame : -1;
}

// "; its last OpenGL call in the frame was at FILE:LINE", or that it made none.
void say_last_call() {
    const char* file = last_noted_file();
    if (file == nullptr) {
        say(NO_CALL_WORDS);
    } else {
        char words[1024];
        std::snprintf(words, sizeof words, LAST_CALL_WORDS, file, last_noted_line());
        say(words);
    }
    say("\n");
}

void frame_too_long(int) {
    say_frame_too_long(watched_program, watched_frame, FRAME_SECONDS);
    say_last_call();
    _exit(FRAME_STOPPED_STATUS);
}

void crashed(int number) {
    say_crashed(watched_program, watched_frame, number);
    say_last_call();
    end_by_signal(number);
}

void install(const char* program) {
    catch_crashes(crashed);
    watch_scene_ends(program, scene_frame);
    struct sigaction action = {};
    action.sa_handler = frame_too_long;
    sigaction(SIGALRM, &action, nullptr);
}

}  // namespace

void watch_frame(const char* program, long frame) {
    static const bool installed = (install(program), true);
    (void)installed;
    watched_program = program;
    scene_ends::program = program;
    watched_frame = frame;
    watching = true;
    alarm(FRAME_SECONDS);
}

void end_frame_watch() {
    alarm(0);
    watching = false;
}

#else

void watch_frame(const char*, long) {}
void end_frame_watch() {}

#endif
