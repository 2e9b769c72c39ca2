// The scene of answer_small_cube.
#pragma once

#include "spin.h"

// Two units right of and one above the centre of the view, at half size.
constexpr SpinPlacement SMALL_CUBE_PLACEMENT = {2.0f, 1.0f, -10.0f, 0.5f};

// Runs once per frame: draws the cube at this frame's angle.
void draw_frame();
