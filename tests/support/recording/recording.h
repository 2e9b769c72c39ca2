// Recording stand-ins for the SDL, GL and GLU entry points that the frame and
// the scenes call. Each call is kept as one line of text, such as
// "glTranslatef(-0.899999976, -1.5, -10)": floats with 9 significant digits
// (whole numbers in full) and doubles with 17, so that every value is shown
// bit for bit.
//
// The lines live in memory shared with child processes, so a test can run a
// program's frame in a child, let it exit, and read what it called.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Appends one call line: `name(arg, arg, ...)`, placed where the call was
// made (note_call_site), if that is known.
void record_call(const char* name, std::initializer_list<std::string> args);
// Appends a line as it stands.
void record_line(const std::string& line);

// Call sites. A scene compiled with call_sites.h (written from gl_calls.txt)
// notes the file and line of each OpenGL, GLU and spinning-placement call
// just before it makes it, so that every line it records is placed at the
// scene's own source line. The calls that a routine of the frame makes for
// the scene (begin_spin, end_spin) are placed at the line that called the
// routine, with the routine and its file named after it.
void note_call_site(const char* file, int line);
void note_caller(const char* routine, const char* routine_file, const char* file, int line);
void end_caller();
// Where the last call noted since the reset was made (the scene's file, as
// a literal of the scene's, and line); null before the first.
const char* last_noted_file();
int last_noted_line();

// The lines recorded since the last reset.
std::vector<std::string> recorded_calls();
// Where each of those lines was made, in the same order: "FILE:LINE", or
// "FILE:LINE (begin_spin, glframe/spin.cpp)" for a call of a frame
// routine's, or "" where nothing placed it.
std::vector<std::string> recorded_sites();
// Forgets every line and restores the default script.
void reset_recording();

std::string arg(float value);
std::string arg(double value);
std::string arg(int value);
std::string hex(uint32_t value);
std::string text(const char* value);

// What the SDL stand-ins do; reset_recording() restores these defaults.
struct FakeSdlScript {
    int init_result = 0;            // returned by SDL_Init
    bool video_mode_fails = false;  // SDL_SetVideoMode returns null
    int key_at_swap = 0;            // if > 0, that swap queues a key press
    int swap_limit = 0;             // if > 0, that swap ends the process
};
extern FakeSdlScript fake_sdl;

// The status with which the process ends at the swap limit.
constexpr int SWAP_LIMIT_STATUS = 42;

// The surface that a successful SDL_SetVideoMode returns.
extern SDL_Surface fake_surface;

// Appends an event of `type` to the stand-in's queue (a type wide enough for
// Emscripten's SDL headers too, whose event types are not SDL 1.2's bytes).
void queue_event(uint32_t type);
// Restores the default script and empties the queue.
void reset_fake_sdl();
// Events left in the stand-in's queue.
int queued_events();

// What a child process did: its exit status (or -1 if it did not exit) and
// the lines it recorded.
struct ChildRun {
    int status;
    std::vector<std::string> calls;
};

// Runs `body` in a child process with the recording as it stands, and waits
// for it. The child's exit processing is recorded as "exit processing".
ChildRun run_in_child(const std::function<void()>& body);
