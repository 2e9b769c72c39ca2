// The scene of answer_fill_window.
#pragma once

// Runs once per frame: covers the window with one dark blue quad.
void draw_frame();
