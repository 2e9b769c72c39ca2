// Display set-up: SDL, the OpenGL window and the fixed rendering state.
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include <cstdlib>

#include "display.h"
#include "frame.h"

// Runs once, before the first frame; returns only when everything is set.
void init_display(const char* caption, SDL_Surface** screen_location) {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
    // Without an X display both SDL 1.2 implementations would fall back to a
    // driver that shows no window; both read SDL_VIDEODRIVER, so an unset one
    // becomes X11 while a driver the user names is kept.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    // sdl12-compat would draw into a framebuffer of its own and copy it to
    // the window at every swap, so as to be able to scale; this window never
    // scales, and the copy halves the frame rate under software rendering.
    // A choice the user made is kept, and the classic library ignores it.
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 0);
#endif
    // No parachute: a fatal signal then takes its default action, where SDL's
    // own handler would shut SDL down inside the signal and can deadlock.
    if (SDL_Init(SDL_INIT_EVERYTHING | SDL_INIT_NOPARACHUTE) != 0) {
        end_program(1);
    }
#if defined(_WIN32)
    // SDL asks for a 16-bit depth buffer by default; some Windows drivers
    // give exactly that, and then faces that meet at an edge win the depth
    // test in the wrong order. 24 bits is what GLX gives on Linux.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#endif
    *screen_location = SDL_SetVideoMode(VIDEO_WIDTH, VIDEO_HEIGHT, VIDEO_BPP, VIDEO_FLAGS);
    if (*screen_location == nullptr) {
        SDL_Quit();
        end_program(1);
    }
    SDL_WM_SetCaption(caption, "");
#if !defined(__EMSCRIPTEN__)
    // Mouse motion does nothing here; kept out of SDL's queue, it cannot fill
    // the queue and crowd out a key press while the program is held up. (The
    // browser's SDL has no such call, and no limit to its queue.)
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
#endif

    glViewport(0, 0, VIDEO_WIDTH, VIDEO_HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(PROJECTION_FOVY, PROJECTION_ASPECT, PROJECTION_NEAR, PROJECTION_FAR);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // The shade model and clear values equal OpenGL's initial ones; they are
    // set anyway so that the state does not rest on a driver's defaults.
#if !defined(__EMSCRIPTEN__)
    // The browser's emulation always shades smoothly and only warns here.
    glShadeModel(GL_SMOOTH);
#endif
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_COLOR_MATERIAL);
#if !defined(__EMSCRIPTEN__)
    // WebGL knows no perspective-correction hint and rejects the call.
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
#endif
}
