// The frame entry: set-up, the frame loop and shutdown.
#include <SDL.h>

#include "display.h"
#include "frame.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// A browser shows a frame only once the page's code returns to it: each pass
// waits there for the next animation frame. That is the web's buffer swap,
// not a frame pacer.
EM_ASYNC_JS(void, present_to_browser, (), { await new Promise(requestAnimationFrame); });
#endif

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
#if defined(__EMSCRIPTEN__)
        present_to_browser();
#endif
    } while (quit_requested == 0);
    SDL_Quit();
    end_program(0);
}
