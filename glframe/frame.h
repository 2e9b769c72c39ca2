// The frame loop shared by every demo program: start-up, event polling, the
// quit flag and the single way out of the process.
#pragma once

// Where the platform needs an entry of its own, SDL.h renames each
// program's main to SDL_main.
#include <SDL.h>

#include <cstdint>

// A program's scene routine, called once per frame between the event poll
// and the buffer swap. The frame (init_display) has set the rendering state
// once; a scene draws in it and hands it back as it found it:
//   - its first call clears the colour and depth buffers,
//     glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT), and its last is
//     glFlush();
//   - it changes none of the state the frame set: no glMatrixMode (the
//     frame selects GL_MODELVIEW), no glEnable or glDisable, no viewport,
//     projection, shade model, clear values, depth function or hint;
//   - every glPushMatrix is matched by a glPopMatrix in the same call, and
//     the modelview matrix is changed only between them, so that it ends
//     each frame as it began (brackets may nest, one for each part of a
//     model);
//   - the spinning placement (spin.h) is opened and closed once per frame.
// tools/test checks these rules for every program, against recording
// stand-ins and in real windows; docs/frame.md explains them.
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
