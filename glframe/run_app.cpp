// The frame entry: set-up, the frame loop and shutdown.
#include <SDL.h>

#include "display.h"
#include "frame.h"

int32_t quit_requested = 0;
SDL_Surface* screen = nullptr;

// Owns the process from start to exit; every pass that begins is finished.
void run_app(const char* caption, DrawFrame draw_frame) {
    init_fpu();
    init_display(caption, &screen);
    quit_requested = 0;
    do {
        poll_events(&quit_requested);
        draw_frame();
        SDL_GL_SwapBuffers();
        SDL_PumpEvents();
    } while (quit_requested == 0);
    SDL_Quit();
    end_program(0);
}
