// The scene of answer_wheel.
#pragma once

// Runs once per frame: draws the triangle at this frame's angle about z.
void draw_frame();
