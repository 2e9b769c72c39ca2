// The scene of answer_point_up.
#pragma once

// Runs once per frame: draws the triangle pointing up, ten units in front of the viewer.
void draw_frame();
