// The scene of answer_grey_square.
#pragma once

// Runs once per frame: draws the grey square ten units in front of the eye.
void draw_frame();
