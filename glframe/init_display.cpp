// Display set-up: SDL, the OpenGL window and the fixed rendering state.
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>

#include <cstdlib>

#include "display.h"
#include "frame.h"

// On desktop Linux the set-up chooses SDL's drivers from the environment,
// and keeps SIGINT and SIGTERM as the process had them.
#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
#include <signal.h>

namespace {

// Both SDL 1.2 implementations turn SIGINT and SIGTERM into a quit event,
// which the programs ignore like any event but a key press: neither Ctrl+C
// nor the system (timeout, a logout, a service manager) could stop them.
// The set-up gives both signals back the actions they had before SDL
// started, as any program has them: by default they end the process.
// While SDL holds them, the two are blocked, so that one that comes then
// (a script that starts and stops a program at once) waits and takes the
// restored action when they are unblocked, rather than becoming a quit
// event that nothing reads.
constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM};
struct sigaction stop_actions[2];
sigset_t mask_before;

void hold_stop_signals() {
    sigset_t stops;
    sigemptyset(&stops);
    for (int i = 0; i < 2; ++i) {
        sigaction(STOP_SIGNALS[i], nullptr, &stop_actions[i]);
        sigaddset(&stops, STOP_SIGNALS[i]);
    }
    pthread_sigmask(SIG_BLOCK, &stops, &mask_before);
}

void restore_stop_signals() {
    for (int i = 0; i < 2; ++i) {
        sigaction(STOP_SIGNALS[i], &stop_actions[i], nullptr);
    }
}

// Delivers a stop signal that came while they were held.
void release_stop_signals() {
    restore_stop_signals();
    pthread_sigmask(SIG_SETMASK, &mask_before, nullptr);
}

// A variable that is unset or empty: the user has made no choice.
bool not_chosen(const char* variable) {
    const char* value = std::getenv(variable);
    return value == nullptr || *value == '\0';
}

}  // namespace
#endif

// Runs once, before the first frame; returns only when everything is set.
void init_display(const char* caption, SDL_Surface** screen_location) {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
    // Left to choose, both SDL 1.2 implementations may fall back to a driver
    // that shows no window. Unless the user names a driver, the programs ask
    // for X11, or, where there is a Wayland display and no X display, for
    // SDL's Wayland driver (sdl12-compat opens a native window there; the
    // classic library has none and ends with status 1). An empty name counts
    // as none: the classic library would look for a driver called "".
    if (not_chosen("SDL_VIDEODRIVER")) {
        const bool wayland_only = not_chosen("DISPLAY") && !not_chosen("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", wayland_only ? "wayland" : "x11", 1);
    }
    // The programs play no sound. SDL_INIT_EVERYTHING still starts the audio
    // subsystem, whose real drivers probe the sound cards and, on a machine
    // without one, let ALSA print its complaints; the dummy driver probes
    // nothing. A driver the user names is kept.
    if (not_chosen("SDL_AUDIODRIVER")) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // sdl12-compat would draw into a framebuffer of its own and copy it to
    // the window at every swap, so as to be able to scale; this window never
    // scales, and the copy halves the frame rate under software rendering.
    // A choice the user made is kept, and the classic library ignores it.
    setenv("SDL12COMPAT_OPENGL_SCALING", "0", 0);
    hold_stop_signals();
#endif
    // No parachute: a fatal signal then takes its default action, where SDL's
    // own handler would shut SDL down inside the signal and can deadlock.
    if (SDL_Init(SDL_INIT_EVERYTHING | SDL_INIT_NOPARACHUTE) != 0) {
        end_program(1);
    }
#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
    restore_stop_signals();
#endif
    // SDL asks for a 16-bit depth buffer by default. GLX gives 24 bits all
    // the same, but some Windows drivers and SDL 2's Wayland driver give
    // exactly 16, and then the cube's hidden faces show through in many
    // frames.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    *screen_location = SDL_SetVideoMode(VIDEO_WIDTH, VIDEO_HEIGHT, VIDEO_BPP, VIDEO_FLAGS);
    if (*screen_location == nullptr) {
        SDL_Quit();
        end_program(1);
    }
#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
    // SDL took SIGINT and SIGTERM as it started (and may again with the
    // window): they are given back before the window gets its caption, so
    // that a titled window always ends on them, and one that came meanwhile
    // takes effect now.
    release_stop_signals();
#endif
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
