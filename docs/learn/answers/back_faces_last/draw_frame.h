// The scene of answer_back_faces_last.
#pragma once

#include "spin.h"

// Where gl_rotating_cube has its cube.
constexpr SpinPlacement CUBE_PLACEMENT = {0.0f, 0.0f, -10.0f, 1.0f};

// Runs once per frame: draws the cube at this frame's angle.
void draw_frame();
