// The frame entry: set-up, the frame loop and shutdown.
#include <SDL.h>

#include "display.h"
#include "frame.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// A browser shows a frame only once the page's code returns to it: each pass
// waits there for the next animation frame. That is the web's buffer swap,
// not a frame pacer. The program ends with exit(), which Emscripten carries
// out by throwing an ExitStatus out of the resumed pass: that is its normal
// end, taken here, where the pass resumes, so that no browser reports it.
EM_JS(void, present_to_browser, (), {
    Asyncify.handleSleep(function(wake_up) {
        requestAnimationFrame(function() {
            try {
                wake_up();
            } catch (thrown) {
                if (!(thrown instanceof ExitStatus)) {
                    throw thrown;
                }
            }
        });
    });
});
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
