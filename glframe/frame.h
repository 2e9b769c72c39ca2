// The frame loop shared by every demo program: start-up, event polling, the
// quit flag and the single way out of the process.
#pragma once

// Where the platform needs an entry of its own, SDL.h renames each
// program's main to SDL_main.
#include <SDL.h>

#include <cstdint>

// A program's scene routine: clears, draws one frame and flushes.
using DrawFrame = void (*)();

// 0 while the program runs; -1 once a key has been pressed.
extern int32_t quit_requested;

// Runs the whole program around `draw_frame`; ends the process itself.
[[noreturn]] void run_app(const char* caption, DrawFrame draw_frame);

// Puts the floating-point unit into a known state: 64-bit x87 precision,
// round to nearest, every exception masked.
void init_fpu();

// Drains SDL's event queue; any key press stores -1 into `quit_flag`.
void poll_events(int32_t* quit_flag);

// Ends the process with `status`; does no clean-up of its own.
[[noreturn]] void end_program(int32_t status);
