// The scene of answer_farther.
#pragma once

// Runs once per frame: draws the triangle twenty units in front of the viewer.
void draw_frame();
