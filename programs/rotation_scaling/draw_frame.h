// The scene of gl_rotation_scaling.
#pragma once

#include "spin.h"

// Left of and below the centre of the view, 2.5 times the model size.
constexpr SpinPlacement TRIANGLE_PLACEMENT = {-0.9f, -1.5f, -10.0f, 2.5f};

// Runs once per frame: draws the triangle at this frame's angle.
void draw_frame();
