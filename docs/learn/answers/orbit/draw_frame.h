// The scene of answer_orbit.
#pragma once

// Runs once per frame: draws the triangle at this frame's place on its circle.
void draw_frame();
