// Reading back what OpenGL drew in the current context.
#pragma once

#include "pixels.h"

// The back buffer of the current 640x480 window, as OpenGL drew it.
Image read_back_buffer();
