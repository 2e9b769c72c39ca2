// The scene of gl_rotating_cube.
#pragma once

#include "spin.h"

// Straight ahead, ten units in front of the viewer, at model size.
constexpr SpinPlacement CUBE_PLACEMENT = {0.0f, 0.0f, -10.0f, 1.0f};

// Runs once per frame: draws the cube at this frame's angle.
void draw_frame();
