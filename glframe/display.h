// The window, the OpenGL context and the one fixed rendering state in which
// every scene draws.
#pragma once

#include <SDL.h>

#include <cstdint>

constexpr int VIDEO_WIDTH = 640;
constexpr int VIDEO_HEIGHT = 480;
constexpr int VIDEO_BPP = 32;
constexpr uint32_t VIDEO_FLAGS = SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_OPENGL;

constexpr double PROJECTION_FOVY = 40.0;
// The double nearest to 1.333333333333333 (bits 0x3FF5555555555554): one unit
// in the last place below 640.0 / 480.0, kept as written rather than divided.
constexpr double PROJECTION_ASPECT = 1.333333333333333;
constexpr double PROJECTION_NEAR = 1.0;
constexpr double PROJECTION_FAR = 200.0;
static_assert(PROJECTION_ASPECT - double(VIDEO_WIDTH) / VIDEO_HEIGHT < 1e-14 &&
                  double(VIDEO_WIDTH) / VIDEO_HEIGHT - PROJECTION_ASPECT < 1e-14,
              "the projection's aspect is the window's width over its height");

// The video surface; owned by SDL and released by SDL_Quit.
extern SDL_Surface* screen;

// Opens the window and sets the rendering state; ends the process with
// status 1 when SDL or the video mode cannot be had.
void init_display(const char* caption, SDL_Surface** screen_location);
