// Event handling: any key press asks the program to quit.
#include <SDL.h>

#include "frame.h"

// Runs at the start of every pass: empties the queue, acting only on keys.
void poll_events(int32_t* quit_flag) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_KEYDOWN:
                *quit_flag = -1;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Recognised, and on purpose left without an action.
                break;
            default:
                // Key releases, mouse motion, the close request and the rest
                // are consumed and ignored.
                break;
        }
    }
}
