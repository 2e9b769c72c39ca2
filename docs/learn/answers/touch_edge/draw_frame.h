// The scene of answer_touch_edge.
#pragma once

// Runs once per frame: draws the triangle with its right corner on the window's right edge.
void draw_frame();
